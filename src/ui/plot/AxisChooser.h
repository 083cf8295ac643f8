#pragma once
// The chooser of a plot axis's column. Qt tells a screen reader a combo box's value as its name,
// so that both chooser would be heard as "Pins"; this one is heard by its own name ("X axis")
// with the column chosen as its value.
#include <QComboBox>

class TAxisChooser : public QComboBox {
  Q_OBJECT
public:
  explicit TAxisChooser(QWidget *parent = nullptr);
};
