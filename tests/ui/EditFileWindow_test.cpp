// The edit-file dialog's window, driven end to end with real key and mouse events.
#include "EditFileWindow.h"
#include "AccessibleTree.h"
#include "Exceptions.h"
#include "SettingsBytes.h"
#include "TempDir.h"
#include "UiSupport.h"
#include "YncWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

namespace {

// Plays scripted user sessions against the real edit dialog and then checks the text, the buttons,
// the result code and the bytes on disk. Run queues a session and calls Execute, which is modal,
// so the session's lambda runs inside that call and has to close the window for Execute to return.
// Questions, search queries and error boxes opened by the session are modal too, so their answers
// are queued with WhenModal before the key or click that opens them. The dialog is reached both
// through the fixture's Window and through the global EditFileForm, which lives only as long as
// Window. Closing gives mrOk if a save succeeded during that showing and mrCancel otherwise.
struct TEditFileWindowFixture : ::testing::Test {
  TModalWatchdog Watchdog;
  // Members are destroyed in reverse order, so this and the watchdog are still there while Window
  // is torn down.
  TYncWindowInstallation Questions;
  // Also sets the global EditFileForm that Run calls through, so no test may reset Window and then
  // use Run.
  std::unique_ptr<TEditFileWindow> Window = CreateEditFileForm();
  TTempDir Dir;

  TEditFileTextBox *Memo() const { return Window->Memo1(); }
  QPushButton *Button(const char *name) const { return Child(Window.get(), name); }
  // Execute, with the user's session played once the dialog shows.
  int Run(const QString &file, std::function<void(QWidget *)> session, const QString &title = "Setup") {
    // Has to come before Execute: nothing after that call runs until the dialog has closed.
    WhenModal("EditFileForm", std::move(session));
    // With true as the last argument, Execute throws for a file that cannot be created instead of
    // showing the dialog; the failing-save test passes false to get past that.
    return EditFileForm->Execute("Directories for PIC Data", title, file, true);
  }
};

TEST_F(TEditFileWindowFixture, CreateEditFileFormSetsTheOneDialog) {
  EXPECT_EQ(EditFileForm, &Window->Form());
  EXPECT_FALSE(Window->isVisible());
  // Destroying the window must also clear the global, or EditFileForm would be left pointing at a
  // dead object.
  Window.reset();
  EXPECT_EQ(EditFileForm, nullptr);
}

TEST_F(TEditFileWindowFixture, LooksAsDesigned) {
  // The file needs some text, because Print is hidden when there is no line to print.
  const QString file = Dir.Write("Partscope.ini", SettingsFileBytes("/data/"));
  Run(file, [&](QWidget *) {
    EXPECT_EQ(Window->windowTitle(), "Directories for PIC Data");
    EXPECT_EQ(Window->size(), QSize(611, 415));
    EXPECT_EQ(Window->Title()->text(), "Setup");
    EXPECT_EQ(Window->Title()->geometry(), QRect(0, 0, 611, 17));
    // The text box starts under the 17 pixel title and leaves 41 pixels for the buttons: 415 - 17
    // - 41 = 357.
    EXPECT_EQ(Memo()->geometry(), QRect(0, 17, 611, 357));
    EXPECT_EQ(Window->focusWidget(), Memo()) << "the text box has the focus first";
    EXPECT_EQ(Memo()->font().family(), "Courier New");
    EXPECT_EQ(Memo()->font().pixelSize(), 11);
    // QFont gives back the family that was asked for, QFontInfo the one really matched, so this
    // check depends on the fonts installed on the machine.
    EXPECT_EQ(QFontInfo(Memo()->font()).family(), "Liberation Mono") << "what fontconfig gives";
    struct TButton {
      const char *Name;
      QString Caption;
      QRect Geometry;
      bool Visible, Enabled;
    };
    // Geometry is relative to each button's parent, not the window. Save starts hidden yet
    // enabled, since it is shown only once the text has changed, while Find Next is both hidden
    // and disabled.
    const TButton buttons[] = {
        {"FindButton", "&Find", {24, 8, 81, 25}, true, true},
        {"FindNextButton", "Find &Next", {112, 8, 81, 25}, false, false},  // no search text yet
        {"PrintButton", "&Print", {272, 8, 89, 25}, true, true},
        {"BewaarButton", "&Save", {408, 8, 89, 25}, false, true},
        {"SluitenButton", "&Close", {512, 8, 89, 25}, true, true},
    };
    for (const TButton &b : buttons) {
      QPushButton *button = Button(b.Name);
      EXPECT_EQ(button->text(), b.Caption) << b.Name;
      EXPECT_EQ(button->geometry(), b.Geometry) << b.Name;
      EXPECT_EQ(button->isVisible(), b.Visible) << b.Name;
      EXPECT_EQ(button->isEnabled(), b.Enabled) << b.Name;
      EXPECT_EQ(button->font().family(), "Times New Roman") << b.Name;
    }
    // The tab order: the text box, Close, Save, Print, Find, Find Next.
    QWidget *next = Memo();
    QStringList order;
    for (int i = 0; i < 5; ++i) {
      // The focus chain also holds widgets that take no focus and the window itself, which has no
      // parent; the loop below skips both. Hidden and disabled buttons are not skipped, so Save
      // and Find Next are still counted in the order.
      next = next->nextInFocusChain();
      while (next->focusPolicy() == Qt::NoFocus || next->parentWidget() == nullptr) next = next->nextInFocusChain();
      order << next->objectName();
    }
    EXPECT_EQ(order, (QStringList{"SluitenButton", "BewaarButton", "PrintButton", "FindButton", "FindNextButton"}));

    QTest::keyClick(Memo(), Qt::Key_End);
    // The change makes Save visible, so the screenshot shows that button as well.
    QTest::keyClicks(Memo(), "x");
    SaveScreenshot(Window.get(), "EditFileWindow");
    Window->resize(811, 500);  // buttons keep their distance from the right edge
    // The window grew by 200 pixels, so the buttons move by 200: 512 becomes 712 and 24 becomes
    // 224. The text box takes the whole gain in height: 500 - 17 - 41 = 442.
    EXPECT_EQ(Button("SluitenButton")->geometry(), QRect(712, 8, 89, 25));
    EXPECT_EQ(Button("FindButton")->geometry(), QRect(224, 8, 81, 25));
    EXPECT_EQ(Memo()->geometry(), QRect(0, 17, 811, 442));
    QTest::keyClick(Memo(), Qt::Key_Backspace);
    // BitBtn2 is No. Deleting the typed letter does not reset the modified state, so without this
    // answer the close below would wait on the question.
    WhenModal("YNCForm", [](QWidget *question) { QTest::mouseClick(Child(question, "BitBtn2"), Qt::LeftButton); });
    Window->close();  // the close box: modified ("x" then backspace), so it asks
  });
}

TEST_F(TEditFileWindowFixture, AnEmptyTitleHidesThePanelAndTheTextBoxMovesUp) {
  struct TCase {
    QString Title;
    // Without the title the text box gains its 17 pixels: it starts at 0 and is 357 + 17 = 374
    // high.
    QRect Memo;
  };
  // One window shown again and again: the title comes and goes between showings.
  const TCase cases[] = {{"   ", {0, 0, 611, 374}}, {"Setup", {0, 17, 611, 357}}, {"", {0, 0, 611, 374}}};
  for (const TCase &c : cases) {
    Run(
        Dir.File("t.ini"),
        [&](QWidget *) {
          // A title of blanks only counts as empty, hence the trimming.
          EXPECT_EQ(Window->Title()->isVisible(), !c.Title.trimmed().isEmpty());
          EXPECT_EQ(Memo()->geometry(), c.Memo) << c.Title.toStdString();
          // Nothing was typed, so this closes without a question.
          Window->close();
        },
        c.Title);
  }
}

// Typing, Ctrl+S and Close: the file on disk and the result.
TEST_F(TEditFileWindowFixture, TypeSaveWithCtrlSAndClose) {
  const QString file = Dir.File("Partscope.ini");
  const int result = Run(file, [&](QWidget *) {
    EXPECT_FALSE(Button("BewaarButton")->isVisible());
    EXPECT_FALSE(Button("PrintButton")->isVisible()) << "an empty file has no line to print";
    QTest::keyClicks(Memo(), "[Partscope]");
    QTest::keyClick(Memo(), Qt::Key_Return);
    QTest::keyClicks(Memo(), "Selection=3");
    EXPECT_TRUE(Button("BewaarButton")->isVisible());
    EXPECT_TRUE(Button("PrintButton")->isVisible());
    // The key goes to the text box itself, which must pass it on as a command and not insert a
    // letter.
    QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Button("BewaarButton")->isVisible());
    // Text gives line ends as CR LF, though Enter was a single key, and adds none after the last
    // line. The same bytes are expected on disk below.
    EXPECT_EQ(Memo()->Text(), "[Partscope]\r\nSelection=3") << "Ctrl+S typed nothing";
    QTest::mouseClick(Button("SluitenButton"), Qt::LeftButton);
  });
  // The Close button itself does not decide the result: the save during this showing turns it into
  // mrOk.
  EXPECT_EQ(result, mrOk);
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(TTempDir::Read(file), "[Partscope]\r\nSelection=3");
  const int again = Run(file, [&](QWidget *) {
    EXPECT_EQ(Memo()->Text(), "[Partscope]\r\nSelection=3");
    QTest::mouseClick(Button("SluitenButton"), Qt::LeftButton);
  });
  EXPECT_EQ(again, mrCancel) << "a new showing: Close gives Cancel again";
}

// The question window answered by clicks: Cancel keeps the dialog, No leaves the file alone,
// Yes saves.
TEST_F(TEditFileWindowFixture, TheCloseQuestionAnsweredWithTheMouse) {
  const QString file = Dir.Write("q.ini", "old");
  std::vector<int> results;
  int questions = 0;
  // Prepares the answer to one question only, so it is called again before each action that asks.
  // The button name is captured by value because the lambda runs after this call has returned.
  const auto answer = [&](const char *button) {
    WhenModal("YNCForm", [&questions, button](QWidget *question) {
      ++questions;
      EXPECT_EQ(Child<QLabel>(question, "Mededeling")->text(), "File changed. Save?");
      if (questions == 1) SaveScreenshot(question, "YncWindow");
      QTest::mouseClick(Child(question, button), Qt::LeftButton);
    });
  };
  results.push_back(Run(file, [&](QWidget *) {
    // The cursor starts before the first character, so the typed text lands in front: "new " and
    // "old" give "new old".
    QTest::keyClicks(Memo(), "new ");
    answer("BitBtn3");  // Cancel
    QTest::mouseClick(Button("SluitenButton"), Qt::LeftButton);
    // Cancel has to leave everything as it was: the window open, the edit kept and Save still
    // offered.
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Memo()->Text(), "new old");
    EXPECT_TRUE(Button("BewaarButton")->isVisible());
    answer("BitBtn2");  // No
    Window->close();    // the close box
  }));
  EXPECT_EQ(TTempDir::Read(file), "old");
  results.push_back(Run(file, [&](QWidget *) {
    // The text refused with No is gone, because a new showing reads the file again.
    EXPECT_EQ(Memo()->Text(), "old");
    QTest::keyClicks(Memo(), "yes ");
    answer("BitBtn1");  // Yes
    QTest::mouseClick(Button("SluitenButton"), Qt::LeftButton);
  }));
  // The first showing ended with No and no save, hence mrCancel; in the second, the save made by
  // Yes gives mrOk.
  EXPECT_EQ(results, (std::vector<int>{mrCancel, mrOk}));
  EXPECT_EQ(questions, 3);
  EXPECT_EQ(TTempDir::Read(file), "yes old");
}

TEST_F(TEditFileWindowFixture, AMaximizedDialogIsRestoredBeforeTheQuestion) {
  // Guards against a silent pass: if the question never came, the check inside its lambda would
  // not run at all.
  bool asked = false;
  Run(Dir.File("m.ini"), [&](QWidget *) {
    Window->showMaximized();
    EXPECT_TRUE(Window->isMaximized());
    QTest::keyClicks(Memo(), "x");
    WhenModal("YNCForm", [&](QWidget *question) {
      asked = true;
      // Looked at from inside the question, since the window must already be restored by the time
      // it shows.
      EXPECT_FALSE(Window->isMaximized());
      QTest::mouseClick(Child(question, "BitBtn2"), Qt::LeftButton);
    });
    QTest::mouseClick(Button("SluitenButton"), Qt::LeftButton);
  });
  EXPECT_TRUE(asked);
}

TEST_F(TEditFileWindowFixture, EscDoesNotCloseAndTheCloseBoxAfterASaveGivesOk) {
  const int result = Run(Dir.File("e.ini"), [&](QWidget *) {
    QTest::keyClick(Memo(), Qt::Key_Escape);
    // Tried from a button as well, because a key that a widget ignores travels up to its parents
    // and could reach the window from there.
    QTest::keyClick(Button("FindButton"), Qt::Key_Escape);
    EXPECT_TRUE(Window->isVisible());
    QTest::keyClicks(Memo(), "v");
    // Qt derives this shortcut from the ampersand in the caption "&Save", so changing the caption
    // changes the key.
    EXPECT_EQ(Button("BewaarButton")->shortcut(), QKeySequence("Alt+S")) << "the Alt letter";
    QTest::mouseClick(Button("BewaarButton"), Qt::LeftButton);
    EXPECT_FALSE(Button("BewaarButton")->isVisible());
    // The text was just saved, so no question comes, and the close box gives the same mrOk as the
    // Close button would.
    Window->close();
  });
  EXPECT_EQ(result, mrOk);
}

TEST_F(TEditFileWindowFixture, FindThroughTheInputQuery) {
  Run(Dir.Write("f.ini", "one\r\nxABCx abc"), [&](QWidget *) {
    WhenModal("InputQuery", [](QWidget *query) {
      EXPECT_EQ(query->windowTitle(), "Search");
      auto *value = Child<QLineEdit>(query, "Value");
      EXPECT_EQ(value->maxLength(), 255);
      EXPECT_EQ(value->text(), "");
      QTest::keyClicks(value, "abc");
      QTest::keyClick(value, Qt::Key_Return);
    });
    // Sends the key that opens the query; it returns only after the query is answered and the
    // search is done.
    QTest::keyClick(Memo(), Qt::Key_F, Qt::ControlModifier);
    // Offsets count CR LF as two characters: "one" is 0 to 2, the line end 3 and 4, "x" 5, so the
    // match starts at 6. It is "ABC" for the search text "abc", as case is ignored.
    EXPECT_EQ(Memo()->SelStart(), 6);
    EXPECT_EQ(Memo()->SelLength(), 3);
    EXPECT_EQ(Memo()->textCursor().selectedText(), "ABC");
    EXPECT_TRUE(Button("FindNextButton")->isVisible());
    EXPECT_TRUE(Button("FindNextButton")->isEnabled());
    EXPECT_EQ(Window->focusWidget(), Memo());

    QTest::mouseClick(Button("FindNextButton"), Qt::LeftButton);
    EXPECT_EQ(Memo()->textCursor().selectedText(), "abc");
    QTest::keyClick(Memo(), Qt::Key_N, Qt::ControlModifier);
    // The third search finds nothing: it does not wrap around, but drops the selection and
    // disables Find Next.
    EXPECT_FALSE(Button("FindNextButton")->isEnabled());
    EXPECT_FALSE(Memo()->textCursor().hasSelection());

    WhenModal("InputQuery", [](QWidget *query) {
      auto *value = Child<QLineEdit>(query, "Value");
      EXPECT_EQ(value->selectedText(), "abc") << "the last search text, selected";
      QTest::keyClicks(value, "ignored");
      QTest::mouseClick(ButtonWithText(query, "Cancel"), Qt::LeftButton);
    });
    QTest::mouseClick(Button("FindButton"), Qt::LeftButton);
    // Cancel discards the typed "ignored" but still searches for the previous text, from the
    // start, so the first match is selected again.
    EXPECT_EQ(EditFileForm->SearchText(), "abc");
    EXPECT_EQ(Memo()->textCursor().selectedText(), "ABC") << "searched again from the start";
    // Searching and selecting are no edits, which is why the close below asks nothing.
    EXPECT_FALSE(Memo()->Modified());
    Window->close();
  });
}

// The keyboard alone: Enter presses the focused button (the text box still takes Enter as a
// line break), and Save, which hides itself, hands the focus back to the text box rather than
// to Print, where the next Space would print.
TEST_F(TEditFileWindowFixture, EnterPressesTheFocusedButtonAndSaveReturnsTheFocusToTheText) {
  const QString file = Dir.Write("k.ini", "old");
  const int result = Run(file, [&](QWidget *) {
    QTest::keyClick(Memo(), Qt::Key_End);
    QTest::keyClick(Memo(), Qt::Key_Return);
    QTest::keyClicks(Memo(), "new");
    EXPECT_EQ(Memo()->Text(), "old\r\nnew") << "Enter in the text box is a line break";

    // The first round saves "old\r\nnew" and the second "old\r\nnew!". The "!" typed after each
    // save makes Save visible again for the next round, and the last one stays unsaved.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
      const QByteArray text = Memo()->Text().toUtf8();
      Button("BewaarButton")->setFocus(Qt::TabFocusReason);
      // Qt reports the Enter key of the number pad as Key_Enter with the keypad modifier, a
      // different key from Return, so both are tried.
      QTest::keyClick(Button("BewaarButton"), enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_EQ(TTempDir::Read(file), text);
      EXPECT_FALSE(Button("BewaarButton")->isVisible());
      EXPECT_EQ(Window->focusWidget(), Memo()) << "the focus is back in the text, not on Print";
      QTest::keyClicks(Memo(), "!");
    }
    EXPECT_EQ(Memo()->Text(), "old\r\nnew!!");

    bool asked = false;
    WhenModal("InputQuery", [&](QWidget *query) {
      asked = true;
      QTest::keyClick(Child<QLineEdit>(query, "Value"), Qt::Key_Escape);
    });
    Button("FindButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button("FindButton"), Qt::Key_Return);
    EXPECT_TRUE(asked) << "Enter on Find opens the search";

    // No to the unsaved second "!", which is why the file ends with one "!" while the text box
    // held two.
    WhenModal("YNCForm", [](QWidget *question) { QTest::mouseClick(Child(question, "BitBtn2"), Qt::LeftButton); });
    Button("SluitenButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button("SluitenButton"), Qt::Key_Return);
  });
  EXPECT_EQ(result, mrOk) << "Enter on Close closed the dialog, after a save";
  EXPECT_EQ(TTempDir::Read(file), "old\r\nnew!");
}

// A file holding U+2029, U+FDD0 and U+FDD1 comes back byte for byte, and Find selects what
// follows them at the right place.
TEST_F(TEditFileWindowFixture, SeparatorsThatAreNoLineEndsSurviveLoadSaveAndFind) {
  // Qt's text document uses U+2029 for its own paragraph ends and U+FDD0 and U+FDD1 as frame
  // marks, so text put in unchanged would lose them. The leading three bytes are the UTF-8 byte
  // order mark, which must survive too.
  const QByteArray utf8 = "\xEF\xBB\xBF" + QStringLiteral("a\u2029b\uFDD0\r\nc\uFDD1 abc").toUtf8();
  // Seven UTF-16 units make the 14 bytes. They are taken in the machine's own byte order, which
  // fits the FF FE mark on a little-endian machine.
  const QByteArray utf16 =
      QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"\u2029\uFDD0x abc"), 14);
  for (const QByteArray &bytes : {utf8, utf16}) {
    const QString file = Dir.Write("s.txt", bytes);
    Run(file, [&](QWidget *) {
      WhenModal("InputQuery", [](QWidget *query) {
        auto *value = Child<QLineEdit>(query, "Value");
        // The query offers the last search text, so on the second file it already holds "ABC";
        // selecting all makes the typing replace it.
        value->selectAll();
        QTest::keyClicks(value, "ABC");
        QTest::keyClick(value, Qt::Key_Return);
      });
      QTest::keyClick(Memo(), Qt::Key_F, Qt::ControlModifier);
      EXPECT_EQ(Memo()->textCursor().selectedText(), "abc");
      if (bytes == utf8) SaveScreenshot(Window.get(), "EditFileHeldCharacters");
      // Makes the file count as changed, so that Ctrl+S really writes it. A selection even one
      // character off would show up as different bytes below.
      QTest::keyClicks(Memo(), "abc");  // typed over the selection: a change, the same text
      QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
      Window->close();
    });
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(TTempDir::Read(file).toHex(' '), bytes.toHex(' '));
  }
}

TEST_F(TEditFileWindowFixture, AFailingSaveIsShownAndTheDialogStaysOpen) {
  const QString file = Dir.Write("plain", "x") + "/cannot.ini";  // never creatable, even by root
  EXPECT_THROW(EditFileForm->Execute("c", "t", file, true), EInOutError);
  EXPECT_FALSE(Window->isVisible());

  QString error;
  // Queued directly instead of through Run, which passes true and would throw as above. The
  // session is played by the Execute call further down.
  WhenModal("EditFileForm", [&](QWidget *) {
    QTest::keyClicks(Memo(), "text");
    WhenModal("ErrorBox", [&](QWidget *box) {
      error = static_cast<QMessageBox *>(box)->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
    // After the failed save nothing may be lost: the dialog, the text, its modified state and the
    // Save button all stay, so the user can try again.
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Button("BewaarButton")->isVisible());
    EXPECT_TRUE(Memo()->Modified());
    EXPECT_EQ(Memo()->Text(), "text");
    WhenModal("YNCForm", [](QWidget *question) { QTest::keyClick(question, Qt::Key_Escape); });  // Cancel
    Window->close();
    EXPECT_TRUE(Window->isVisible());
    WhenModal("YNCForm", [](QWidget *question) { QTest::mouseClick(Child(question, "BitBtn2"), Qt::LeftButton); });
    QTest::mouseClick(Button("SluitenButton"), Qt::LeftButton);
  });
  // No save succeeded and the last question was answered with No, so the result is mrCancel.
  EXPECT_EQ(EditFileForm->Execute("c", "t", file, false), mrCancel);
  EXPECT_TRUE(error.startsWith("Cannot create file \"" + file + "\"")) << error.toStdString();
  EXPECT_TRUE(error.endsWith('.'));
}

// What a screen reader hears of the editor and of its search query: every control has a name,
// the text area says what text it holds, and the window says which file it edits.
TEST_F(TEditFileWindowFixture, AScreenReaderCanNameEveryControl) {
  const QString file = Dir.Write("Partscope.ini", "[Partscope]\r\n");
  // Collects the role numbers of nodes without a name, leaving out scroll bars and the container
  // and border roles. An empty list means every other node has a name.
  const auto unnamed = [](QWidget *window) {
    QStringList roles;
    for (const TAccessibleNode &node : AccessibleTreeOf(window))
      if (node.Name.isEmpty() && !QList{QAccessible::ScrollBar, QAccessible::Grouping, QAccessible::Client,
                                        QAccessible::Pane, QAccessible::Border}
                                      .contains(node.Role))
        roles << QString::number(node.Role);
    return roles;
  };
  const auto named = [](QWidget *window, QAccessible::Role role) {
    QStringList names;
    for (const TAccessibleNode &node : AccessibleTreeOf(window))
      if (node.Role == role) names << node.Name;
    return names;
  };
  Run(file, [&](QWidget *editor) {
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(editor);
    EXPECT_EQ(window->text(QAccessible::Name), "Directories for PIC Data");
    EXPECT_EQ(window->text(QAccessible::Description),
              "The settings file Partscope.ini in " + QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    EXPECT_EQ(named(editor, QAccessible::EditableText), QStringList({"Settings text"}));
    EXPECT_EQ(unnamed(editor), QStringList());
    WhenModal("InputQuery", [&](QWidget *query) {
      EXPECT_EQ(named(query, QAccessible::EditableText), QStringList({"Search"}));
      EXPECT_EQ(unnamed(query), QStringList()) << "no empty label above the input";
      QTest::mouseClick(ButtonWithText(query, "Cancel"), Qt::LeftButton);
    });
    QTest::keyClick(Memo(), Qt::Key_F, Qt::ControlModifier);
    // Neither the search query nor its Cancel changed the text, so this closes without a question.
    Window->close();
  });
}

// An Alt key the editor has no use for types nothing, as in any editor: Alt+V is the main
// window's View menu, which the modal editor keeps from the keyboard. The editor's own Alt keys
// still press their buttons.
TEST_F(TEditFileWindowFixture, AnAltKeyWithoutUseTypesNothing) {
  Run(Dir.Write("f.ini", "ab"), [&](QWidget *editor) {
    editor->activateWindow();  // the offscreen platform activates no window itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    // Letters and a digit that belong to none of the buttons, each also with Shift.
    for (const Qt::Key key : {Qt::Key_V, Qt::Key_Q, Qt::Key_1}) {
      QTest::keyClick(Memo(), key, Qt::AltModifier);
      QTest::keyClick(Memo(), key, Qt::AltModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(Memo()->Text(), "ab");
    EXPECT_FALSE(Memo()->Modified());
    EXPECT_FALSE(Button("BewaarButton")->isVisible());
    // Shows that the text box does take plain keys, so the silence above was due to Alt. The
    // change also makes Save visible, which the Alt+S below needs.
    QTest::keyClicks(Memo(), "v");
    EXPECT_EQ(Memo()->Text(), "vab");
    // A button's Alt key presses it as a click shown on the screen, which ends a moment later.
    const auto pressWithAlt = [&](Qt::Key key, const char *button) {
      // The spy is set up before the key is sent, and wait runs the event loop until the delayed
      // click arrives. It returns false if none comes in time.
      QSignalSpy clicked(Button(button), &QPushButton::clicked);
      QTest::keyClick(Memo(), key, Qt::AltModifier);
      return clicked.wait();
    };
    // An assertion, because Alt+C on unsaved text would open a question that nothing here answers.
    ASSERT_TRUE(pressWithAlt(Qt::Key_S, "BewaarButton"));
    EXPECT_FALSE(Memo()->Modified());
    EXPECT_TRUE(pressWithAlt(Qt::Key_C, "SluitenButton"));
    EXPECT_FALSE(Window->isVisible());
  });
}

}  // namespace
