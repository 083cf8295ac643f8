#pragma once
// Helpers for driving real windows from a test. A modal window runs its own event loop, so
// what a test does in it runs from inside that loop, once the window is the active modal one.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Highlights the shown row of the device `name` with a click on its name, the row's first cell.
inline void ClickDeviceName(QTableView *grid, const QString &name) {
  QHeaderView *header = grid->verticalHeader();
  for (int row = 0; row < grid->model()->rowCount(); ++row)
    if (grid->model()->headerData(row, Qt::Vertical).toString() == name) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(4, header->sectionViewportPosition(row) + header->sectionSize(row) / 2));
      return;
    }
  ADD_FAILURE() << "no row " << name.toStdString();
}

// How many WhenModal actions wait for their window.
inline int &PendingModalActions() {
  static int pending = 0;
  return pending;
}

// Runs `action` on the modal window named `name` as soon as it is shown. If it never shows,
// the test fails and whatever modal window is up is closed, so that the test cannot hang.
inline void WhenModal(const QString &name, std::function<void(QWidget *)> action, int attempts = 500) {
  if (attempts == 500) ++PendingModalActions();
  QTimer::singleShot(attempts == 500 ? 0 : 10, qApp, [name, action = std::move(action), attempts]() mutable {
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == name && modal->isVisible()) {
      --PendingModalActions();
      action(modal);
    } else if (attempts > 0) {
      WhenModal(name, std::move(action), attempts - 1);
    } else {
      --PendingModalActions();
      ADD_FAILURE() << "the modal window " << name.toStdString() << " never showed";
      if (auto *dialog = qobject_cast<QDialog *>(modal)) dialog->done(0);
    }
  });
}

// A test that leaves a modal window up with nothing planned for it would wait forever: this
// fails such a test and closes the window.
class TModalWatchdog {
public:
  TModalWatchdog() {
    FTimer.setInterval(1000);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal || PendingModalActions() > 0) {
        FIdleTicks = 0;
        return;
      }
      if (++FIdleTicks < 3) return;
      FIdleTicks = 0;
      ADD_FAILURE() << "the modal window " << modal->objectName().toStdString() << " was left unanswered";
      if (auto *dialog = qobject_cast<QDialog *>(modal)) dialog->done(0);
    });
    FTimer.start();
  }

private:
  QTimer FTimer;
  int FIdleTicks = 0;
};

// What the error box said, once it has shown.
struct TErrorBox {
  QString Text, Title;
  bool Seen = false;
};

// Answers the next error box with OK and records what it said. The record is shared, so a box
// that comes late never writes into a finished test.
inline std::shared_ptr<const TErrorBox> WatchErrorBox() {
  auto box = std::make_shared<TErrorBox>();
  WhenModal(QStringLiteral("ErrorBox"), [box](QWidget *modal) {
    auto *messageBox = qobject_cast<QMessageBox *>(modal);
    if (!messageBox) {
      ADD_FAILURE() << "the error box is no message box";
      modal->close();
      return;
    }
    box->Seen = true;
    box->Text = messageBox->text();
    box->Title = messageBox->windowTitle();
    messageBox->accept();
  });
  return box;
}

// Picks a menu's command by its text (without the "&" of its key) with the keys, once the menu
// is up; `seen` gets every command's text, with " (off)" after those turned off, and `shortcuts`
// (when given) the text and the key shown beside it of every command that shows one.
inline void WhenMenuAppears(const QString &command, QStringList *seen, QStringList *shortcuts = nullptr) {
  auto *timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, command, seen, shortcuts] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) return;
    timer->stop();
    timer->deleteLater();
    for (QAction *action : menu->actions()) {
      const QString text = QString(action->text()).remove(u'&');
      if (!text.isEmpty()) *seen << text + (action->isEnabled() ? "" : " (off)");
      if (shortcuts && !action->shortcut().isEmpty())
        *shortcuts << text + u'\t' + action->shortcut().toString(QKeySequence::PortableText);
      if (text == command) menu->setActiveAction(action);
    }
    QTest::keyClick(menu, Qt::Key_Return);
  });
  timer->start();
}

// A right click at `at` in a widget (a header's viewport, say), and the command picked from the
// menu that opens with the keys; returns what WhenMenuAppears saw.
inline QStringList RightClickAndPick(QWidget *widget, const QPoint &at, const QString &command) {
  QStringList seen;
  WhenMenuAppears(command, &seen);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &click);
  return seen;
}

// Replaces an input's text by typing, as a user does.
inline void TypeReplacing(QLineEdit *input, const QString &text) {
  input->setFocus();
  QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClicks(input, text);
}

template <typename T = QPushButton>
T *Child(QWidget *parent, const char *name) {
  T *child = parent->findChild<T *>(QLatin1StringView(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

inline QPushButton *ButtonWithText(QWidget *parent, const QString &text) {
  for (QPushButton *button : parent->findChildren<QPushButton *>())
    if (button->text() == text) return button;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

// Saves a picture of the widget under the build folder; returns the file name.
inline QString SaveScreenshot(QWidget *widget, const QString &name) {
  const QString dir = QStringLiteral(PARTSCOPE_BUILD_DIR "/screenshots");
  QDir().mkpath(dir);
  const QString file = dir + u'/' + name + QStringLiteral(".png");
  EXPECT_TRUE(widget->grab().save(file)) << file.toStdString();
  return file;
}

// Answers the file dialog named `name` with a file and one of its name filters, as a user picks
// the filter with the keys and types the name; `look` first checks what the dialog offers.
inline void WhenFileDialog(const QString &name, const QString &fileName, const QString &filter,
                           std::function<void(QFileDialog *)> look = nullptr) {
  WhenModal(name, [fileName, filter, look](QWidget *modal) {
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    if (!dialog) {
      ADD_FAILURE() << "no file dialog";
      return;
    }
    if (look) look(dialog);
    auto *types = Child<QComboBox>(dialog, "fileTypeCombo");
    auto *edit = Child<QLineEdit>(dialog, "fileNameEdit");
    if (!types || !edit) return dialog->reject();
    types->setFocus();
    while (types->currentText() != filter && types->currentIndex() + 1 < types->count())
      QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentText(), filter);
    // The folder as if picked in the dialog's list (it opens where the last file went), then the
    // name typed.
    dialog->setDirectory(QFileInfo(fileName).path());
    edit->setFocus();
    QTest::keyClicks(edit, QFileInfo(fileName).fileName());
    QTest::keyClick(edit, Qt::Key_Return);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the file dialog took no file name";
      dialog->reject();
    }
  });
}
