// The view as one command line through the real window: Ctrl+Shift+C writes the view shown,
// Ctrl+Shift+V in another window opens it, the line run by a shell prints the rows the window
// shows, a start with view options opens the window on that view, and a line that cannot be
// followed is told in the error box and given back to edit.
#include "CommandLine.h"
#include "FamilyWindow.h"
#include "ProgramRun.h"
#include "RowCopy.h"
#include "TwoSmallFamilies.h"

#include <QClipboard>
#include <QFile>
#include <QInputDialog>

#include <memory>

namespace {

class ViewLineWindowTest : public TWindowTest {
public:
  TMainWindow &Main() override { return *Window; }

  // A key of the window, pressed wherever the keyboard is.
  void PressWindowKey(Qt::Key key) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, Qt::ControlModifier | Qt::ShiftModifier);
  }
  // The rows in view as the window's Copy shown rows gives them: titles, then each row's cells.
  int Section(const QString &title) {
    for (int section = 0; section < Grid()->model()->columnCount(); ++section)
      if (Grid()->model()->headerData(section, Qt::Horizontal).toString() == title) return section;
    ADD_FAILURE() << "no title " << title.toStdString();
    return -1;
  }
  // The title row shows the sort's arrow on the title sorted by, pointing its way.
  void ExpectSortArrow(const QString &title, Qt::SortOrder order) {
    const QHeaderView *titles = Grid()->horizontalHeader();
    EXPECT_EQ(titles->sortIndicatorSection(), Section(title)) << title.toStdString();
    EXPECT_EQ(titles->sortIndicatorOrder(), order);
  }
  QString RowsInView() { return TabSeparatedText(GridTable(Cells(), Grid()->ShownRows(), Grid()->ShownColumns())); }
  // A right click on a title in view, and the command picked from its menu.
  void TitleMenu(int section, const QString &command) {
    QHeaderView *header = Grid()->horizontalHeader();
    RightClickAndPick(header->viewport(),
                      QPoint(header->sectionViewportPosition(section) + 4, Grid()->FilterHeader()->TitleHeight() / 2),
                      command);
  }
  // The clipboard's line run by a shell, with --list --format tsv after it, in the work folder.
  TProgramEnd RunClipboardLine(const QStringList &more) {
    const QString bin = Work.File(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile::link(QStringLiteral(PARTSCOPE_EXE), bin + QStringLiteral("/partscope"));
    TProgramStart start{QStringLiteral("sh"),
                        Work.Path(),
                        {QStringLiteral("-c"), QGuiApplication::clipboard()->text() + u' ' + more.join(u' ')}};
    start.Environment.insert(QStringLiteral("PATH"), bin + u':' + start.Environment.value(QStringLiteral("PATH")));
    start.Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return RunProgramToEnd(start);
  }

  std::unique_ptr<TMainWindow> Window = std::make_unique<TMainWindow>();
};

TEST_F(ViewLineWindowTest, CopiedInOneWindowAndOpenedInAnotherTheViewShowsTheSameRowsInTheSameOrder) {
  ShowFamilies({{QStringLiteral("PIC18 MCU"), kPic18}, {QStringLiteral("PIC16 MCU"), kPic16}});
  TypeReplacing(Input(2), QStringLiteral("=28"));  // Pins
  TypeReplacing(Main().AnyColumnFilter(), QStringLiteral("pic18f2"));
  TitleMenu(2, QStringLiteral("Hide column"));                // "USB"
  TitleMenu(2, QStringLiteral("Sort by value, descending"));  // "CAN", now the third title in view
  const QStringList shown = Shown();
  EXPECT_EQ(shown, QStringList({"PIC18F25K80", "PIC18F2580", "PIC18F2550"}));
  const QString rows = RowsInView();
  Input(1)->setFocus();  // the keys work from a filter input as from anywhere
  PressWindowKey(Qt::Key_C);
  const QString line = QGuiApplication::clipboard()->text();
  EXPECT_EQ(line,
            "partscope --family 'PIC18 MCU' --hide USB --filter Pins==28 --words pic18f2 "
            "--sort-by-value CAN,descending");

  // The shell runs the line without a window and prints the rows the window shows.
  const TProgramEnd end = RunClipboardLine({QStringLiteral("--list"), QStringLiteral("--format"), "tsv"});
  EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
  EXPECT_EQ(QString::fromUtf8(end.Output), rows);

  Window->close();
  Window = std::make_unique<TMainWindow>();
  ShowFamilies({}, "2");  // another family at start
  EXPECT_EQ(Shown(), QStringList({"PIC16F877A", "PIC16F84A", "PIC16F1829"}));
  QString offered;
  WhenModal(QStringLiteral("OpenViewDialog"), [&offered](QWidget *dialog) {
    offered = qobject_cast<QInputDialog *>(dialog)->textValue();
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  });
  Grid()->setFocus();
  PressWindowKey(Qt::Key_V);
  EXPECT_EQ(offered, line);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(RowsInView(), rows);
  EXPECT_EQ(Count(), "3 of 6 devices");
  ExpectSortArrow(QStringLiteral("CAN"), Qt::DescendingOrder);
}

TEST_F(ViewLineWindowTest, AStartWithViewOptionsOpensTheWindowOnThatView) {
  WriteFamilies({{QStringLiteral("PIC18 MCU"), kPic18}, {QStringLiteral("PIC16 MCU"), kPic16}}, "2");
  const TCommandLine command = ReadCommandLine(
      {"partscope", "--family", "PIC18 MCU", "--filter", "CAN=>=1", "--sort-by-value", "CAN,descending"},
      QProcessEnvironment());
  ASSERT_FALSE(command.Exit) << command.Errors.toStdString();
  ASSERT_TRUE(command.View);
  Window->OpenViewAtStart(*command.View);
  ShowActive();
  EXPECT_EQ(Shown(), QStringList({"PIC18F25K80", "PIC18F2580"}));
  EXPECT_EQ(Main().Form().RadioGroup1.ItemIndex(), 3);
  ExpectSortArrow(QStringLiteral("CAN"), Qt::DescendingOrder);
  // A title click after it sorts up, and the arrow says so.
  ClickTitle(Section(QStringLiteral("Pins")));
  ExpectSortArrow(QStringLiteral("Pins"), Qt::AscendingOrder);
}

TEST_F(ViewLineWindowTest, ALineThatCannotBeFollowedIsToldAndGivenBackToEdit) {
  ShowFamilies({{QStringLiteral("PIC18 MCU"), kPic18}});
  QGuiApplication::clipboard()->setText(QStringLiteral("partscope --filter 'RAM=>1'\n"));
  std::shared_ptr<const TErrorBox> box;
  QStringList offered;
  WhenModal(QStringLiteral("OpenViewDialog"), [&](QWidget *dialog) {
    offered << qobject_cast<QInputDialog *>(dialog)->textValue();
    box = WatchErrorBox();
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    WhenModal(QStringLiteral("OpenViewDialog"), [&](QWidget *again) {
      offered << qobject_cast<QInputDialog *>(again)->textValue();
      QTest::keyClick(again->focusWidget(), Qt::Key_Escape);
    });
  });
  // From the File menu, where both commands show their keys.
  QStringList seen, shortcuts;
  WhenMenuAppears(QStringLiteral("Open view from clipboard\u2026"), &seen, &shortcuts);
  QTest::keyClick(&Main(), Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return offered.size() == 2; }));
  EXPECT_TRUE(shortcuts.contains("Copy view as command\tCtrl+Shift+C")) << shortcuts.join(", ").toStdString();
  EXPECT_TRUE(shortcuts.contains("Open view from clipboard\u2026\tCtrl+Shift+V"));
  EXPECT_EQ(offered, QStringList({"partscope --filter 'RAM=>1'", "partscope --filter 'RAM=>1'"}));
  ASSERT_TRUE(box && box->Seen);
  EXPECT_TRUE(box->Text.startsWith("--filter 'RAM=>1': no column has that title")) << box->Text.toStdString();
  EXPECT_EQ(Count(), "6 of 6 devices");
}

}  // namespace
