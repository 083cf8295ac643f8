#include "ErrorGuard.h"

#include "ErrorMessage.h"
#include "Exceptions.h"
#include "Paths.h"

#include <QMessageBox>

void ShowErrorBox(QWidget *parent, const QString &message) {
  QMessageBox box(QMessageBox::Critical, ErrorBoxTitle(ProgramFilePath()), ErrorBoxText(message),
                  QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
}

bool Guarded(QWidget *parent, const std::function<void()> &action) {
  try {
    action();
    return true;
  } catch (const Exception &error) {
    ShowErrorBox(parent, error.Message());
  } catch (const std::bad_alloc &) {
    ShowErrorBox(parent, QStringLiteral("Out of memory"));
  } catch (const std::exception &error) {
    ShowErrorBox(parent, QString::fromLocal8Bit(error.what()));
  }
  return false;
}
