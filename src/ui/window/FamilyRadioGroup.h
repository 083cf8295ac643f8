#pragma once
// The family radio group on screen: one radio button per item, in one column. It behaves as a
// radio group of the desktop does, for the mouse, the keyboard and a screen reader: the items
// are announced as radio buttons, the group is one Tab stop (the marked item, or the first
// when none is marked), and the arrow keys move to the previous or next item and choose it.
// Which item is marked is the logic's to say (ShowSelection); a choice only reports the item.
#include <QGroupBox>

#include <functional>
#include <vector>

class QRadioButton;

class TFamilyRadioGroup : public QGroupBox {
  Q_OBJECT
public:
  // `onChoose` receives the index of the item the user chose by mouse or keyboard.
  TFamilyRadioGroup(const QString &caption, const QStringList &items, std::function<void(int)> onChoose,
                    QWidget *parent);

  QRadioButton *Button(int index) const { return FButtons[size_t(index)]; }
  // Marks the item, or none for -1.
  void ShowSelection(int index);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Choose(int index);

  std::vector<QRadioButton *> FButtons;
  std::function<void(int)> FOnChoose;
};
