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

bool Guarded(QWidget *parent, const std::function<void()> &action, const std::function<void()> &beforeErrorBox) {
  QString message;
  try {
    action();
    return true;
  } catch (const Exception &error) {
    message = error.Message();
  } catch (const std::bad_alloc &) {
    message = QStringLiteral("Out of memory");
  } catch (const std::exception &error) {
    message = QString::fromLocal8Bit(error.what());
  }
  if (beforeErrorBox) beforeErrorBox();
  ShowErrorBox(parent, message);
  return false;
}
