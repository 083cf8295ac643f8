/*
 * Turns exceptions into message boxes: ErrorOf runs an action and returns its error as text, and
 * Guarded shows that text after the handler has ended.
 */
#include "ErrorGuard.h"

#include "ErrorMessage.h"
#include "Exceptions.h"
#include "Paths.h"

#include <QMessageBox>

#include <optional>

namespace {

// Runs the action; the message of the error it raised, or none.
std::optional<QString> ErrorOf(const std::function<void()> &action) {
  try {
    action();
    return std::nullopt;
  } catch (const Exception &error) {
    return error.Message();
  } catch (const std::bad_alloc &) {
    // bad_alloc derives from std::exception, so this handler has to precede the general one.
    return QStringLiteral("Out of memory");
  } catch (const std::exception &error) {
    return QString::fromLocal8Bit(error.what());
  }
}

}  // namespace

void ShowErrorBox(QWidget *parent, const QString &message) {
  QMessageBox box(QMessageBox::Critical, ErrorBoxTitle(ProgramFilePath()), ErrorBoxText(message), QMessageBox::Ok,
                  parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  // Blocks until the box is dismissed, so two errors appear one after the other.
  box.exec();
}

bool Guarded(QWidget *parent, const std::function<void()> &action, const std::function<void()> &beforeErrorBox) {
  const std::optional<QString> error = ErrorOf(action);
  if (!error) return true;
  const std::optional<QString> laterError = beforeErrorBox ? ErrorOf(beforeErrorBox) : std::nullopt;
  ShowErrorBox(parent, *error);
  if (laterError) ShowErrorBox(parent, *laterError);
  // False even if `beforeErrorBox` succeeded; what the action changed before failing is not undone
  // here.
  return false;
}
