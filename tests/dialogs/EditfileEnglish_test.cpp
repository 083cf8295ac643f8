// The edit-file dialog's rules, over fakes of the window and its controls.
#include "EditFileFakes.h"
#include "ErrorMatchers.h"
#include "OtherUser.h"
#include "TempDir.h"

#include <QFile>
#include <QFileInfo>

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Runs the edit dialog's form on temporary files, with a rig of fakes standing in for its window,
// memo, buttons, question, search query and printer. Run shows the dialog on a file, carries out
// the given steps while it is open and returns the dialog's result; the tests then compare the
// bytes on disk, the control states and the event log. Answers must be queued before the step that
// asks for them. A rig kept over two showings keeps the form's encoding, search text and Find Next
// state, which several tests rely on.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

TEST(EditFileLoad, CreateIfMissingLeavesAnEmptyFileEvenWhenClosedUnsaved) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.File("Partscope.ini");
  bool checked = false;
  const int result = rig.Run("  " + file + "  ", [&] {
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(rig.Memo.Text(), QString());
    EXPECT_FALSE(rig.Save.Visible());
    EXPECT_FALSE(rig.Print.Visible());
    EXPECT_FALSE(rig.FindNext.Visible()) << "no search text has been given yet";
    EXPECT_EQ(rig.Dialog.Caption, "Directories for PIC Data");
    EXPECT_EQ(rig.Form.FileName(), file) << "the name is trimmed";
    // The checks above run only if the dialog really shows. Without this flag a showing that never
    // happened would pass them all unnoticed.
    checked = true;
    EXPECT_EQ(rig.ClickClose(), mrCancel);
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(TTempDir::Read(file), QByteArray()) << "an empty file, zero bytes";
  EXPECT_TRUE(rig.Log.empty()) << "nothing was asked";
}

TEST(EditFileLoad, CreateIfMissingNeverTouchesAnExistingFile) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.Write("a.ini", "[Partscope]\r\nSelection=2\r\n");
  rig.Run(file, [&] {
    EXPECT_EQ(rig.Memo.Text(), "[Partscope]\r\nSelection=2\r\n");
    EXPECT_TRUE(rig.Print.Visible());
    rig.ClickClose();
  });
  EXPECT_EQ(TTempDir::Read(file), "[Partscope]\r\nSelection=2\r\n");
}

TEST(EditFileLoad, WithoutCreateAMissingFileStaysMissingUntilSaved) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.File("new.txt");
  // With createIfMissing false the dialog opens on a name that has no file behind it. The save in
  // the steps is then what creates the file, and it also turns the result into mrOk.
  const int result = rig.Run(
      file,
      [&] {
        EXPECT_FALSE(QFileInfo::exists(file));
        rig.Memo.Type("hello");
        rig.Form.BewaarButtonClick();
        EXPECT_EQ(rig.ClickClose(), mrOk);
      },
      /*createIfMissing=*/false);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(TTempDir::Read(file), "hello");
}

TEST(EditFileLoad, AFileThatCannotBeCreatedEndsExecuteWithoutShowing) {
  TTempDir dir;
  const QString plainFile = dir.Write("plain", "x");
  TEditFileRig rig;
  // Text put in beforehand, so that the empty memo checked below proves a clearing and not just a
  // fresh rig.
  rig.Memo.SetText("left over");
  const QString file = plainFile + "/Partscope.ini";  // a file inside a regular file
  // The steps may be null because the error comes before the dialog shows, so there is no session
  // to run them in. The leading blank shows that the trimmed name is already stored when the error
  // is raised.
  EXPECT_THAT([&] { rig.Run(" " + file, nullptr); }, ThrowsInOutError(HasSubstr(file.toStdString())));
  EXPECT_EQ(rig.Dialog.Shows, 0);
  EXPECT_EQ(rig.Memo.Text(), QString()) << "the memo was cleared first";
  EXPECT_EQ(rig.Form.FileName(), file) << "the name was set before";
}

// The caption and the file name lose their blanks and control characters at both ends.
TEST(EditFileLoad, TheCaptionIsTrimmed) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.Write("c.ini", "x");
  // Execute is called directly here to pass a caption of its own, so the session that closes the
  // dialog has to be set by hand. Only the ends of the caption are trimmed: the two blanks inside
  // it stay.
  rig.Dialog.Session = [&] { rig.ClickClose(); };
  rig.Form.Execute(QStringLiteral(" \t Directories  for PIC Data \r\n"), QStringLiteral("Setup"), "  " + file + "\t",
                   true);
  EXPECT_EQ(rig.Dialog.Caption, QStringLiteral("Directories  for PIC Data"));
  EXPECT_EQ(rig.Form.FileName(), file);
}

// A file that exists but cannot be read ends Execute with the file-open error naming it,
// before the dialog shows.
TEST(EditFileLoad, AnUnreadableFileEndsExecuteWithTheOpenErrorBeforeShowing) {
  TTempDir dir;
  const QString file = dir.Write("locked.ini", "secret");
  SetMode(file, 0);
  // The folder must stay open to other users. Otherwise the other user could not reach the file at
  // all, and the test would no longer be about the file's own mode.
  SetMode(dir.Path(), 0755);
  TEditFileRig rig;
  {
    // Root reads files whatever their mode, so the load runs as another user. The guard sits in
    // its own block so that the first user is back before the mode is restored below.
    TAsOtherUser guard;
    if (!guard.Ok()) {
      GTEST_SKIP() << "cannot drop root rights here, so permissions do not apply";
    }
    EXPECT_THAT([&] { rig.Run(file, nullptr); }, ThrowsMessage<EFOpenError>(HasSubstr(file.toStdString())));
  }
  // The mode has to be given back before the final read, which would otherwise meet the same
  // refusal as the dialog.
  SetMode(file, 0600);
  EXPECT_EQ(rig.Dialog.Shows, 0);
  EXPECT_EQ(TTempDir::Read(file), "secret");
}

TEST(EditFileLoad, AFolderOfTheFileNameIsAnErrorNotAnEmptyFile) {
  TTempDir dir;
  TEditFileRig rig;
  EXPECT_THROW(rig.Run(dir.Path(), nullptr), EInOutError);
  EXPECT_EQ(rig.Dialog.Shows, 0);
}

TEST(EditFileLoad, CreatingTheEmptyFileNeverTruncatesNorReplacesAFolder) {
  TTempDir dir;
  const QString existing = dir.Write("kept.ini", "keep me");
  CreateEmptyFileIfMissing(existing);  // the file may appear after the caller looked
  EXPECT_EQ(TTempDir::Read(existing), "keep me");
  const QString missing = dir.File("new.ini");
  CreateEmptyFileIfMissing(missing);
  EXPECT_EQ(TTempDir::Read(missing), QByteArray());
  // Two names that can never become an empty file: one is a folder, the other lies inside a
  // regular file. Both must raise instead of passing for a file that is already there.
  EXPECT_THROW(CreateEmptyFileIfMissing(dir.Path()), EInOutError);
  EXPECT_THROW(CreateEmptyFileIfMissing(existing + "/inside"), EInOutError);
}

TEST(EditFileLoad, TitlePanelShowsTheTrimmedTitleOrHides) {
  struct TCase {
    QString Title;
    bool Visible;
    QString Text;
  };
  const TCase cases[] = {
      {"Setup", true, "Setup"},
      {" \t Setup \r\n", true, "Setup"},
      {"", false, ""},
      {"  \t ", false, ""},
  };
  TTempDir dir;
  for (const TCase &c : cases) {
    // A new rig for each row, so a title shown by one row cannot linger into the next. The folder
    // is shared: the first row creates t.ini and the later rows open it.
    TEditFileRig rig;
    rig.Run(
        dir.File("t.ini"), [&] { rig.ClickClose(); }, true, c.Title);
    EXPECT_EQ(rig.Title.FVisible, c.Visible) << c.Title.toStdString();
    EXPECT_EQ(rig.Title.FText, c.Text) << c.Title.toStdString();
  }
}

TEST(EditFileSave, SaveAppearsOnAnEditAndDisappearsOnSaving) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.File("s.ini");
  const int result = rig.Run(file, [&] {
    EXPECT_FALSE(rig.Save.Visible());
    rig.Memo.Type("a");
    EXPECT_TRUE(rig.Save.Visible());
    EXPECT_TRUE(rig.Print.Visible());
    EXPECT_TRUE(rig.Key(kCtrlS));
    EXPECT_FALSE(rig.Save.Visible());
    EXPECT_FALSE(rig.Memo.Modified());
    // The save changes the result held by the Close button from mrCancel to mrOk, and the click on
    // Close then hands that result on.
    EXPECT_EQ(rig.Close.ModalResult(), mrOk);
    EXPECT_EQ(rig.ClickClose(), mrOk);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_TRUE(rig.Log.empty()) << "no question after a save";
  EXPECT_EQ(TTempDir::Read(file), "a");
}

TEST(EditFileSave, ShortcutsDoNothingWhileTheirButtonIsHidden) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.Write("k.ini", "abc");
  rig.Run(file, [&] {
    rig.Memo.TypeOverAll("");  // deleting the whole text hides Print
    EXPECT_FALSE(rig.Print.Visible());
    rig.Key(kCtrlP);
    EXPECT_TRUE(rig.Printer.Jobs.empty());
    // This save goes through although the text is empty, and leaves a file of zero bytes. That
    // makes any later write visible, because the text set next is not empty.
    rig.Form.BewaarButtonClick();
    EXPECT_FALSE(rig.Save.Visible());
    rig.Memo.FText = "changed behind the flag's back";  // not a user edit: Save stays hidden
    rig.Key(kCtrlS);
    EXPECT_EQ(TTempDir::Read(file), QByteArray()) << "only the explicit save wrote";
    rig.Key(u'a');
    rig.Key(kCtrlN);  // Find Next hidden, no search text
    EXPECT_TRUE(rig.Query.Shown.empty());
    rig.ClickClose();
  });
}

TEST(EditFileSave, FailingSaveKeepsTheChangesAndTheDialogOpen) {
  TTempDir dir;
  const QString plainFile = dir.Write("plain", "x");
  TEditFileRig rig;
  const QString file = plainFile + "/cannot.ini";  // can never be created, even by root
  // The file must not be created on opening: its parent is a regular file, so creating it would
  // raise before the dialog shows and the failing save would never be reached.
  const int result = rig.Run(
      file,
      [&] {
        rig.Memo.Type("text");
        // Guarded runs the click as the dialog would, giving false and keeping the message in
        // Errors when the click raises. The failed save must leave the text marked as changed,
        // Save visible and the Close result at mrCancel.
        EXPECT_FALSE(rig.Dialog.Guarded([&] { rig.Form.BewaarButtonClick(); }));
        ASSERT_EQ(rig.Dialog.Errors.size(), 1u);
        EXPECT_TRUE(rig.Dialog.Errors[0].contains(file)) << rig.Dialog.Errors[0].toStdString();
        EXPECT_TRUE(rig.Memo.Modified());
        EXPECT_TRUE(rig.Save.Visible());
        EXPECT_EQ(rig.Close.ModalResult(), mrCancel);

        // One answer for each of two closes. Yes starts a save that fails, so the first close
        // gives mrNone and the dialog stays open. No drops the text, and the second close gives
        // mrCancel because nothing was saved in this showing.
        rig.Question.Answers = {mrYes, mrNo};
        EXPECT_EQ(rig.ClickClose(), mrNone) << "the save after Yes failed: the close is abandoned";
        EXPECT_EQ(rig.Dialog.Errors.size(), 2u);
        EXPECT_TRUE(rig.Dialog.IsOpen());
        EXPECT_TRUE(rig.Memo.Modified());
        EXPECT_EQ(rig.Memo.Text(), "text");
        EXPECT_EQ(rig.ClickClose(), mrCancel);
      },
      /*createIfMissing=*/false);
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(EditFileSave, FailingSaveNeverDestroysTheOldFile) {
  TTempDir dir;
  const QString file = dir.Write("keep.ini", "old");
  TEditFileRig rig;
  rig.Run(file, [&] {
    rig.Memo.TypeOverAll("new");
    // The file is swapped for a folder after it was loaded, so the showing starts normally and
    // only the save fails. Unlike a read-only mode, this also stops root.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkdir(file));  // the name now denotes a folder: the write must fail
    EXPECT_FALSE(rig.Dialog.Guarded([&] { rig.Form.BewaarButtonClick(); }));
    EXPECT_TRUE(QFileInfo(file).isDir()) << "the failed save left what was there";
    EXPECT_TRUE(rig.Save.Visible());
    rig.Question.Answers = {mrNo};
    rig.ClickClose();
  });
}

// Each close path: how the dialog is closed, what the user answers, what it returns.
TEST(EditFileClose, EveryPathGivesItsResult) {
  enum class TWay { Button, CloseBox };
  struct TCase {
    const char *Name;
    bool SaveFirst;       // Save runs in this showing before the last edit
    bool EditAfterwards;  // the text is changed (again) before closing
    TWay Way;
    std::deque<int> Answers;
    int Expected;          // the result Execute returns
    QByteArray FileAfter;  // "<missing>": never written
    int Questions;
  };
  // The result tells whether a save succeeded during this showing, not how the last question was
  // answered. In "saved, changed, Close, No" the v1 edit is dropped but v0 is on disk, so the
  // result is mrOk. Rows without a save expect an empty file, because opening the dialog created
  // it.
  const TCase cases[] = {
      {"unchanged, Close", false, false, TWay::Button, {}, mrCancel, "", 0},
      {"unchanged, close box", false, false, TWay::CloseBox, {}, mrCancel, "", 0},
      {"changed, Close, No", false, true, TWay::Button, {mrNo}, mrCancel, "", 1},
      {"changed, Close, Yes", false, true, TWay::Button, {mrYes}, mrOk, "v1", 1},
      {"changed, close box, Yes", false, true, TWay::CloseBox, {mrYes}, mrOk, "v1", 1},
      {"changed, close box, No", false, true, TWay::CloseBox, {mrNo}, mrCancel, "", 1},
      {"changed, Close, Cancel then No", false, true, TWay::Button, {mrCancel, mrNo}, mrCancel, "", 2},
      {"saved, Close", true, false, TWay::Button, {}, mrOk, "v0", 0},
      {"saved, close box", true, false, TWay::CloseBox, {}, mrOk, "v0", 0},
      {"saved, changed, Close, No", true, true, TWay::Button, {mrNo}, mrOk, "v0", 1},
      {"saved, changed, close box, No", true, true, TWay::CloseBox, {mrNo}, mrOk, "v0", 1},
      {"saved, changed, Close, Yes", true, true, TWay::Button, {mrYes}, mrOk, "v1", 1},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    TEditFileRig rig;
    const QString file = dir.File("c.ini");
    rig.Question.Answers = c.Answers;
    const int result = rig.Run(file, [&] {
      if (c.SaveFirst) {
        rig.Memo.TypeOverAll("v0");
        rig.Form.BewaarButtonClick();
      }
      if (c.EditAfterwards) rig.Memo.TypeOverAll("v1");
      int closed = mrNone;
      // Cancel gives mrNone and leaves the dialog open, so the close is tried again. With the
      // answers Cancel and No, the first attempt gives mrNone and the second mrCancel, which makes
      // two questions. The limit of three keeps a dialog that refuses to close from hanging the
      // test.
      for (int attempt = 0; attempt < 3 && closed == mrNone; ++attempt) {
        closed = c.Way == TWay::Button ? rig.ClickClose() : rig.CloseBox();
        if (closed == mrNone) {
          // Cancel: still open with the changed text, the flag and Save as they were.
          EXPECT_TRUE(rig.Memo.Modified());
          EXPECT_TRUE(rig.Save.Visible());
          EXPECT_EQ(rig.Memo.Text(), "v1");
        }
      }
    });
    EXPECT_EQ(result, c.Expected);
    EXPECT_EQ(TTempDir::Read(file), c.FileAfter);
    EXPECT_EQ(std::count(rig.Log.begin(), rig.Log.end(), std::string("ask: File changed. Save?")), c.Questions);
    EXPECT_TRUE(rig.Question.Answers.empty()) << "every planned answer was asked for";
    EXPECT_TRUE(rig.Dialog.Errors.empty());
  }
}

TEST(EditFileClose, AMaximizedDialogIsRestoredAndBroughtToFrontBeforeTheQuestion) {
  TTempDir dir;
  TEditFileRig rig;
  rig.Question.Answers = {mrNo};
  rig.Run(dir.File("m.ini"), [&] {
    rig.Memo.Type("x");
    rig.Dialog.Maximized = true;
    rig.ClickClose();
  });
  // The whole log is compared, so the order counts: the window is restored and in front before Yes
  // gets the focus and the question appears.
  EXPECT_EQ(rig.Log, (TEventLog{"restore", "front", "focus yes", "ask: File changed. Save?"}));
  EXPECT_FALSE(rig.Dialog.Maximized);
}

TEST(EditFileClose, EachShowingStartsWithCloseGivingCancel) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.File("r.ini");
  EXPECT_EQ(rig.Run(file,
                    [&] {
                      rig.Memo.Type("one");
                      rig.Form.BewaarButtonClick();
                      rig.ClickClose();
                    }),
            mrOk);
  // The same form is shown again on the file just saved. The mrOk of the first showing must not
  // survive, or closing this untouched one would report a save that did not take place.
  EXPECT_EQ(rig.Run(file,
                    [&] {
                      EXPECT_EQ(rig.Memo.Text(), "one");
                      EXPECT_FALSE(rig.Memo.Modified());
                      EXPECT_FALSE(rig.Save.Visible());
                      EXPECT_EQ(rig.Close.ModalResult(), mrCancel);
                      rig.CloseBox();
                    }),
            mrCancel);
  EXPECT_EQ(rig.Dialog.Shows, 2);
}

// Bytes on disk before, the user's edit, bytes on disk after a save.
TEST(EditFileEncoding, SavesInTheEncodingItWasReadIn) {
  struct TCase {
    const char *Name;
    QByteArray Before;
    QByteArray After;  // after appending "!" to the text
  };
  // The UTF-16 rows give their length because they hold zero bytes, at which a plain C string
  // would end. The little-endian mark is a literal of its own, since the letter a after \xFE would
  // be read as another hex digit. Appending "!" adds two bytes there, from 6 to 8, and one byte in
  // the 8-bit rows.
  const TCase cases[] = {
      {"UTF-8 with mark", kUtf8Mark + "caf\xC3\xA9\r\nx", kUtf8Mark + "caf\xC3\xA9\r\nx!"},
      {"UTF-16LE with mark",
       QByteArray("\xFF\xFE"
                  "a\0\xE9\0",
                  6),
       QByteArray("\xFF\xFE"
                  "a\0\xE9\0!\0",
                  8)},
      {"UTF-16BE with mark", QByteArray("\xFE\xFF\0a\0\xE9", 6), QByteArray("\xFE\xFF\0a\0\xE9\0!", 8)},
      {"no mark: Windows-1252", "caf\xE9 \x80", "caf\xE9 \x80!"},
      {"LF line ends become CR LF", "a\nb\rc\r\n", "a\r\nb\r\nc\r\n!"},
      {"no line end after the last line", "a\r\nb", "a\r\nb!"},
      {"an empty file", "", "!"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    TEditFileRig rig;
    const QString file = dir.Write("e.txt", c.Before);
    rig.Run(file, [&] {
      rig.Memo.SetSelStart(rig.Memo.Text().size());
      rig.Memo.Type("!");
      rig.Form.BewaarButtonClick();
      rig.ClickClose();
    });
    // Compared as spaced hex, so a failure shows marks, zero bytes and line ends that plain text
    // would hide.
    EXPECT_EQ(TTempDir::Read(file).toHex(' '), c.After.toHex(' '));
  }
}

TEST(EditFileEncoding, TheEncodingCarriesOverToAFileThatWasNotLoaded) {
  TTempDir dir;
  TEditFileRig rig;
  EXPECT_EQ(rig.Form.Encoding(), TTextEncoding::Ansi) << "before any load";
  // This load sets the form's encoding to UTF-8. The next file does not exist and is not created
  // on opening, so nothing is read that could change the encoding again.
  rig.Run(dir.Write("u.txt", kUtf8Mark + "x"), [&] { rig.ClickClose(); });
  const QString fresh = dir.File("fresh.txt");
  rig.Run(
      fresh,
      [&] {
        rig.Memo.Type(QString::fromUtf8("\xE2\x82\xAC"));  // the euro sign
        rig.Form.BewaarButtonClick();
        rig.ClickClose();
      },
      /*createIfMissing=*/false);
  // The euro sign also exists in Windows-1252, as the single byte 80. The mark and the three bytes
  // therefore show that the encoding was carried over, not that the character forced a switch.
  EXPECT_EQ(TTempDir::Read(fresh), kUtf8Mark + "\xE2\x82\xAC");
}

// A text the 8-bit code page cannot hold goes out as UTF-8 with a mark, so nothing is lost;
// that file stays UTF-8 until a file is loaded again. Texts that fit stay 8-bit.
TEST(EditFileEncoding, CharactersOutsideTheCodePageSwitchTheFileToUtf8) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.Write("a.txt", "x");
  const QString omegaEuro = QString::fromUtf8("\xCE\xA9\xE2\x82\xAC");  // omega (not in 1252), euro
  rig.Run(file, [&] {
    rig.Memo.TypeOverAll(omegaEuro);
    rig.Form.BewaarButtonClick();
    EXPECT_EQ(TTempDir::Read(file), kUtf8Mark + omegaEuro.toUtf8());
    rig.Memo.TypeOverAll(QStringLiteral("caf\u00E9"));  // fits the code page, but the file is UTF-8 now
    rig.Form.BewaarButtonClick();
    EXPECT_EQ(TTempDir::Read(file), kUtf8Mark + "caf\xC3\xA9");
    rig.Memo.TypeOverAll(omegaEuro);
    rig.Question.Answers = {mrYes};  // the save of the close question keeps the text too
    rig.ClickClose();
  });
  EXPECT_EQ(TTempDir::Read(file), kUtf8Mark + omegaEuro.toUtf8());

  // The same form goes on with another file. Loading it must end the switch to UTF-8, and both é
  // and the euro sign fit the code page, so the save writes one byte for each.
  const QString plain = dir.Write("b.txt", "x");
  rig.Run(plain, [&] {
    rig.Memo.TypeOverAll(QStringLiteral("caf\u00E9 \u20AC"));
    rig.Form.BewaarButtonClick();
    rig.ClickClose();
  });
  EXPECT_EQ(TTempDir::Read(plain), "caf\xE9 \x80") << "a file loaded without a mark is 8-bit again";
}

// Shows the dialog on a small text with one rig for the whole test, so the search text and the
// state of Find Next pass from one With to the next. With closes the dialog itself after the
// steps, which therefore must not close it.
struct TFindFixture : ::testing::Test {
  TTempDir Dir;
  TEditFileRig Rig;
  // Runs the steps with the dialog shown on a file holding `text`.
  void With(const QByteArray &text, const std::function<void()> &steps) {
    Rig.Run(Dir.Write("f.txt", text), [&] {
      steps();
      Rig.Question.Answers = {mrNo};
      Rig.ClickClose();
    });
  }
  // Queues an accepted answer for the query and then clicks Find, which takes it. The order
  // matters, as the query is answered during the click.
  void Search(const QString &text) {
    Rig.Query.Answers.push_back({true, text});
    Rig.Form.FindButtonClick();
  }
  // Start and length of the selection, counted in characters of the memo's text, where a line end
  // takes two.
  std::pair<qsizetype, qsizetype> Selection() const { return {Rig.Memo.SelStart(), Rig.Memo.SelLength()}; }
};

using TSel = std::pair<qsizetype, qsizetype>;

TEST_F(TFindFixture, FindSelectsTheFirstOccurrenceIgnoringAsciiCase) {
  struct TCase {
    QByteArray Text;
    QString Search;
    TSel Expected;
  };
  // In the second row a and b are at 0 and 1 and the line end at 2 and 3, so "cd" starts at 4 and
  // is found before "CD". A length of 0 marks the text that is not found; its start is not
  // compared.
  const TCase cases[] = {
      {"xABCx", "abc", {1, 3}},
      {"ab\r\ncd\r\nCD", "cD", {4, 2}},                       // a line end counts as two
      {"\xC4xa\xE4", QString::fromUtf8("\xC3\xA4"), {3, 1}},  // only a-z fold: "ä" is not "Ä"
      {"abc", "zz", {0, 0}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    With(c.Text, [&] {
      // A selection away from the start shows that Find ignores it and searches from the
      // beginning: "abc" in "xABCx" is found at 1, before this position. It also gives a miss
      // something to collapse, from (2, 1) to (2, 0).
      Rig.Memo.SetSelStart(2);
      Rig.Memo.SetSelLength(1);
      const int focusBefore = Rig.Memo.Focused;
      Search(c.Search);
      if (c.Expected.second == 0)
        EXPECT_EQ(Selection(), TSel(2, 0)) << "not found: the selection collapses to its start";
      else
        EXPECT_EQ(Selection(), c.Expected);
      EXPECT_EQ(Rig.Memo.Focused, focusBefore + 1);
      EXPECT_TRUE(Rig.FindNext.Visible());
      EXPECT_TRUE(Rig.FindNext.Enabled());
    });
  }
  EXPECT_EQ(Rig.Query.Caption, "Search");
  EXPECT_EQ(Rig.Query.Prompt, "");
}

TEST_F(TFindFixture, FindNextRestartsAfterTheSelectionAndDisablesItselfAtTheEnd) {
  With("aaa", [&] {
    Search("AA");
    EXPECT_EQ(Selection(), TSel(0, 2));
    // The search goes on at 2, behind the selection, where a single "a" is left; the overlapping
    // match at 1 is not taken. The miss puts the caret at 0, which is why Ctrl+N below finds (0,
    // 2) again.
    Rig.Form.FindNextButtonClick();
    EXPECT_EQ(Selection(), TSel(0, 0));
    EXPECT_FALSE(Rig.FindNext.Enabled());
    EXPECT_TRUE(Rig.FindNext.Visible());
    Rig.Key(kCtrlN);  // Ctrl+N runs though the button is disabled: from the caret it finds again
    EXPECT_EQ(Selection(), TSel(0, 2));
    Search("aa");
    EXPECT_TRUE(Rig.FindNext.Enabled()) << "Find enables it again";
  });
}

TEST_F(TFindFixture, FindNextWalksThroughTheOccurrences) {
  With("ab\r\nxab ab", [&] {
    Search("ab");
    std::vector<TSel> found{Selection()};
    for (int i = 0; i < 3; ++i) {
      Rig.Key(kCtrlN);
      found.push_back(Selection());
    }
    // The line end takes 2 and 3 and x is at 4, so the matches start at 5 and 8. The fourth search
    // starts at 10, finds nothing and collapses the last selection to (8, 0).
    EXPECT_EQ(found, (std::vector<TSel>{{0, 2}, {5, 2}, {8, 2}, {8, 0}}));
    Rig.Memo.SetSelStart(3);  // from the caret
    Rig.Form.FindNextButtonClick();
    EXPECT_EQ(Selection(), TSel(5, 2));
  });
}

TEST_F(TFindFixture, CancelInTheQuerySearchesTheEarlierTextFromTheStart) {
  With("ab ab ab", [&] {
    Search("ab");
    Rig.Memo.SetSelStart(5);
    Rig.Memo.SetSelLength(2);
    // The false stands for Cancel, so the text beside it must be dropped. The search still runs
    // with the stored "ab", from the start and not from the selection at 5.
    Rig.Query.Answers.push_back({false, "ignored"});
    Rig.Key(kCtrlF);
    EXPECT_EQ(Rig.Query.Shown.back(), "ab") << "the query offers the last search text";
    EXPECT_EQ(Rig.Form.SearchText(), "ab");
    EXPECT_EQ(Selection(), TSel(0, 2));
  });
}

TEST_F(TFindFixture, ClearingTheQueryTextStopsSearchingAndHidesFindNext) {
  With("abc", [&] {
    Search("b");
    Rig.Memo.SetSelStart(2);
    Rig.Memo.SetSelLength(1);
    const int focus = Rig.Memo.Focused;
    // An accepted empty text is not the same as Cancel: it replaces the stored search text, and no
    // search runs, so selection and focus stay as they were.
    Search("");
    EXPECT_EQ(Rig.Form.SearchText(), "");
    EXPECT_EQ(Selection(), TSel(2, 1)) << "the selection is left alone";
    EXPECT_EQ(Rig.Memo.Focused, focus);
    EXPECT_FALSE(Rig.FindNext.Visible());
    Rig.Key(kCtrlN);
    EXPECT_EQ(Selection(), TSel(2, 1)) << "Ctrl+N does nothing while Find Next is hidden";
  });
}

TEST_F(TFindFixture, TheSearchTextAndFindNextsStateCarryOverToTheNextShowing) {
  With("abc", [&] {
    // A miss by Find leaves Find Next enabled; it takes a miss by Find Next itself to disable it.
    // That disabled state must still hold in the second showing, where Ctrl+N works because it
    // depends on the button being visible, not enabled.
    Search("zz");
    Rig.Form.FindNextButtonClick();
    EXPECT_FALSE(Rig.FindNext.Enabled());
  });
  With("zz", [&] {
    EXPECT_TRUE(Rig.FindNext.Visible());
    EXPECT_FALSE(Rig.FindNext.Enabled());
    Rig.Key(kCtrlN);
    EXPECT_EQ(Selection(), TSel(0, 2));
  });
}

TEST(EditFilePrint, PrintsEveryLineInCourierNew10AndChangesNothing) {
  TTempDir dir;
  TEditFileRig rig;
  const QString file = dir.Write("p.txt", "one\r\n\ttwo\r\n\r\nfour\r\n");
  rig.Run(file, [&] {
    // An edit that is not saved, so the "one!" in the job shows that printing takes the memo's
    // text and not the file. The print must neither save the edit nor clear its mark.
    rig.Memo.SetSelStart(3);
    rig.Memo.Type("!");
    rig.Key(kCtrlP);
    ASSERT_EQ(rig.Printer.Jobs.size(), 1u);
    const TPrintedJob &job = rig.Printer.Jobs[0];
    EXPECT_EQ(job.FontName, "Courier New");
    EXPECT_EQ(job.FontPoints, 10);
    EXPECT_EQ(job.Lines, (QStringList{"one!", "\ttwo", "", "four"}))
        << "no line for the empty line after the final line end";
    EXPECT_TRUE(job.Closed);
    EXPECT_EQ(rig.Memo.Text(), "one!\r\n\ttwo\r\n\r\nfour\r\n");
    EXPECT_TRUE(rig.Memo.Modified());
    EXPECT_TRUE(rig.Save.Visible());
    EXPECT_TRUE(rig.Print.Visible());
    rig.Question.Answers = {mrNo};
    rig.ClickClose();
  });
}

TEST(EditFilePrint, MoreThan65536LinesAreAllPrinted) {
  TTempDir dir;
  TEditFileRig rig;
  QByteArray text;
  // 65540 lines are four more than 16 bits can count, so a line counter of that size would wrap
  // round and stop after 4 lines. Each line holds its own index, which lets the checks below spot
  // a lost or repeated line.
  for (int i = 0; i < 65540; ++i) text += QByteArray::number(i) + "\r\n";
  rig.Run(dir.Write("big.txt", text), [&] {
    rig.Form.PrintButtonClick();
    rig.ClickClose();
  });
  ASSERT_EQ(rig.Printer.Jobs.size(), 1u);
  const QStringList &lines = rig.Printer.Jobs[0].Lines;
  ASSERT_EQ(lines.size(), 65540);
  EXPECT_EQ(lines[65536], "65536");
  EXPECT_EQ(lines.back(), "65539");
}

TEST(EditFilePrint, NoPrinterRaisesThePrinterErrorAndLeavesTheTextAlone) {
  TTempDir dir;
  TEditFileRig rig;
  rig.Printer.Installed = false;
  rig.Run(dir.Write("p.txt", "abc"), [&] {
    // Key gives false when the shortcut's action raised; the message then lands in the dialog's
    // Errors, and the dialog stays open.
    EXPECT_FALSE(rig.Key(kCtrlP));
    ASSERT_EQ(rig.Dialog.Errors.size(), 1u);
    EXPECT_EQ(rig.Dialog.Errors[0], "No printer is installed or selected");
    EXPECT_EQ(rig.Memo.Text(), "abc");
    EXPECT_FALSE(rig.Memo.Modified());
    EXPECT_TRUE(rig.Print.Visible());
    EXPECT_FALSE(rig.Save.Visible());
    rig.ClickClose();
  });
}

}  // namespace
