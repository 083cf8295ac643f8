/*
 * Gives the axis choosers their own accessible interface, which answers a request for the value
 * with the current text and leaves the other texts to Qt. The constructor installs the factory and
 * announces each change of the index.
 */
#include "AxisChooser.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class TAxisChooserAccessible : public QAccessibleWidget {
public:
  explicit TAxisChooserAccessible(QComboBox *chooser) : QAccessibleWidget(chooser, QAccessible::ComboBox) {}
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return static_cast<QComboBox *>(widget())->currentText();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface *Factory(const QString &, QObject *object) {
  // Null for another kind of object leaves it to Qt's other factories.
  auto *chooser = qobject_cast<TAxisChooser *>(object);
  return chooser ? new TAxisChooserAccessible(chooser) : nullptr;
}

}  // namespace

TAxisChooser::TAxisChooser(QWidget *parent) : QComboBox(parent) {
  // The static initializer runs once, so a second chooser does not install the factory again.
  static const bool installed = (QAccessible::installFactory(&Factory), true);
  Q_UNUSED(installed);
  // A screen reader hears the new column as the chooser's value.
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    QAccessibleValueChangeEvent changed(this, currentText());
    QAccessible::updateAccessibility(&changed);
  });
}
