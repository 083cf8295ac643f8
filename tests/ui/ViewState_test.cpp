// The view kept from one run to the next, through the real window: columns hidden from the
// title's menu and the "Columns…" list, filters, the window's size; closed and started again;
// "Reset view"; a settings file that cannot be written at close; and [View] sections written
// by hand with garbage, in the window and in the real program.
#include "AllFamiliesControls.h"
#include "FamilyWindow.h"
#include "FilterHeader.h"
#include "GridTableModel.h"
#include "GridView.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "OtherUser.h"
#include "ProgramRun.h"
#include "QtPrinters.h"
#include "SettingsBytes.h"
#include "ShortlistControls.h"
#include "TwoSmallFamilies.h"
#include "UiSupport.h"
#include "ViewSection.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

class ViewStateTest : public TWindowTest {
protected:
  void SetUp() override { WriteFamilies({{"PIC18 MCU", kPic18}, {"PIC16 MCU", kPic16}}); }
  TMainWindow &Main() override { return *Window; }

  void Start() {
    Window = std::make_unique<TMainWindow>();
    Window->show();
    ASSERT_EQ(Window->Form().StringGrid1.RowCount(), 7) << "the stored family is shown";
  }

  // A right click on a column's title, and the command picked from its menu with the keys.
  QStringList TitleMenu(int section, const QString &command) {
    QHeaderView *header = Grid()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + 4, Grid()->FilterHeader()->TitleHeight() / 2);
    return RightClickAndPick(header->viewport(), at, command);
  }

  // A command of the View menu, opened with Alt+V.
  void ViewMenu(const QString &command) {
    QStringList seen;
    WhenMenuAppears(command, &seen);
    QApplication::setActiveWindow(Window.get());
    QTest::keyClick(Window.get(), Qt::Key_V, Qt::AltModifier);
    // A menu of the menu bar does not hold the caller as a context menu does.
    EXPECT_TRUE(QTest::qWaitFor([&seen] { return !seen.isEmpty(); }));
    EXPECT_TRUE(seen.contains(command)) << seen.join(", ").toStdString();
  }

  // Ctrl+Shift+A, a shortcut of the window, which takes it while it is the active one.
  void ToggleAllFamilies() {
    QApplication::setActiveWindow(Window.get());
    QTest::keyClick(Grid(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    WaitForReading();
  }

  // The grid's titles that have no column in the view.
  QStringList HiddenTitles() {
    const auto *model = static_cast<const TGridTableModel *>(Grid()->model());
    const TStringGrid &grid = Cells();
    QStringList titles;
    for (int col = 1; col < grid.ColCount(); ++col)
      if (model->ViewColumn(col) < 0) titles << grid.Cells(col, 0);
    return titles;
  }

  // What a screen reader finds from the window down: the column titles and the filter inputs.
  QStringList Announced() {
    QStringList heard;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
      if (!node || !node->isValid()) return;
      const QString name = node->text(QAccessible::Name);
      if (node->role() == QAccessible::ColumnHeader && !name.isEmpty()) heard << "title " + name;
      if (node->role() == QAccessible::EditableText && name.startsWith("Filter: ") && !node->state().invisible)
        heard << name;
      for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(Window.get()));
    return heard;
  }

  // The text of a column's input; none for a column out of sight, which has no input.
  QString InputText(int col) {
    const QLineEdit *input = Input(col);
    return input ? input->text() : QStringLiteral("<no input>");
  }

  std::unique_ptr<TMainWindow> Window;
};

TEST_F(ViewStateTest, HiddenColumnsFiltersAndTheSizeComeBackAfterARestart) {
  Start();
  const QByteArray programSection = Settings();
  const QSize defaultSize = Window->size();

  EXPECT_EQ(TitleMenu(0, "Hide column"),
            QStringList({"Copy row (off)", "Copy shown rows", "Sort by this column", "Filter this column",
                         "Clear filters", "Sort by value, ascending", "Sort by value, descending", "Hide column",
                         "Columns…", "Show all columns (off)", "Add to comparison (off)",
                         "Remove from comparison (off)", "Export shown rows…", "Alternatives… (off)"}));
  TitleMenu(1, "Hide column");  // "USB", now the second title in view
  EXPECT_EQ(HiddenTitles(), QStringList({"Progr (Kb)", "USB"}));
  TypeReplacing(Input(2), "=28");
  TypeReplacing(Input(4), "<2");
  TypeReplacing(Window->AnyColumnFilter(), "pic18f25");
  EXPECT_EQ(Count(), "2 of 6 devices");
  Window->resize(640, 420);
  Window->move(30, 40);
  Window->close();
  EXPECT_EQ(Settings(), programSection +
                            "[View]\r\n"
                            "Geometry=30,40,640,420\r\n"
                            "HiddenColumns=Progr (Kb),USB\r\n"
                            "Filter.Pins==28\r\n"
                            "Filter.CAN=<2\r\n"
                            "AnyColumnFilter=pic18f25\r\n");

  Start();
  EXPECT_EQ(HiddenTitles(), QStringList({"Progr (Kb)", "USB"}));
  EXPECT_EQ(Input(2)->text(), "=28");
  EXPECT_EQ(Input(4)->text(), "<2");
  EXPECT_EQ(Window->AnyColumnFilter()->text(), "pic18f25");
  EXPECT_EQ(Count(), "2 of 6 devices");
  EXPECT_EQ(Window->pos(), QPoint(30, 40));
  EXPECT_EQ(Window->size(), QSize(640, 420));

  ViewMenu("Reset view");
  EXPECT_TRUE(HiddenTitles().isEmpty());
  EXPECT_TRUE(InputText(2).isEmpty());
  EXPECT_TRUE(InputText(4).isEmpty());
  EXPECT_TRUE(Window->AnyColumnFilter()->text().isEmpty());
  EXPECT_EQ(Count(), "6 of 6 devices");
  EXPECT_EQ(Window->size(), defaultSize);
  EXPECT_EQ(Settings(), programSection) << "the section is forgotten";
  Window->close();
  EXPECT_EQ(Settings(), programSection) << "nothing changed since, so nothing is written";
}

TEST_F(ViewStateTest, AllFamiliesAndTheComparedDevicesComeBackAfterARestart) {
  Start();
  QApplication::setActiveWindow(Window.get());  // for the window's keys
  const QByteArray programSection = Settings();
  ClickDeviceName(Grid(), "PIC18F4550");
  QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
  ToggleAllFamilies();
  ASSERT_EQ(Window->Views().Kind(), TGridViewKind::AllFamilies);
  ClickDeviceName(Grid(), "PIC16F84A");
  QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_EQ(Window->Shortlist()->CompareButton()->text(), "Compare (2)");
  Window->close();
  EXPECT_EQ(Settings(), programSection +
                            "[View]\r\n"
                            "AllFamilies=1\r\n"
                            "Compare=PIC18 MCU,PIC18F4550,PIC16 MCU,PIC16F84A\r\n")
      << "\"Selection\" stays as it was";

  // PIC16F84A's file has changed since: the comparison shows the file as it is now.
  Work.Write(QStringLiteral("PIC16 MCU.csv"), "Product,Pin Count,RAM\r\nB>PIC16F84A,18,99\r\n");
  Window = std::make_unique<TMainWindow>();
  Window->show();
  QApplication::setActiveWindow(Window.get());
  EXPECT_EQ(Window->Views().Kind(), TGridViewKind::AllFamilies);
  EXPECT_TRUE(Window->AllFamilies()->CheckBox()->isChecked());
  EXPECT_EQ(Window->Form().RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(Count(), "7 of 7 devices");
  const std::vector<TDevice> &devices = Window->State().Shortlist().Devices();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].Key, (TDeviceKey{"PIC18 MCU", "PIC18F4550"}));
  EXPECT_EQ(devices[1].Key, (TDeviceKey{"PIC16 MCU", "PIC16F84A"}));
  EXPECT_EQ(devices[1].Parameters.back().Value, "99");
  EXPECT_EQ(Window->Shortlist()->CompareButton()->text(), "Compare (2)");

  // Back to the families, nothing marked for comparison: the section goes.
  ToggleAllFamilies();
  ClickDeviceName(Grid(), "PIC18F4550");
  QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier);
  Window->Run([this] { Window->State().UnmarkDevice({"PIC16 MCU", "PIC16F84A"}); });
  Window->close();
  EXPECT_EQ(Settings(), programSection);
}

TEST_F(ViewStateTest, AFileNamedAtStartIsShownOverAllFamiliesLeftLastTime) {
  Work.Write(QStringLiteral("Partscope.ini"),
             SettingsFileBytes(Work.Path() + "/", "3") + "[View]\r\nAllFamilies=1\r\nFilter.Pins==40\r\n");
  const QString file = Work.Write(QStringLiteral("vendor.csv"), kPic16);
  Window = std::make_unique<TMainWindow>();
  Window->OpenAtStart(file);
  Window->show();
  EXPECT_EQ(Window->Views().Kind(), TGridViewKind::File);
  EXPECT_FALSE(Window->AllFamilies()->CheckBox()->isChecked());
  EXPECT_EQ(Count(), "1 of 3 devices") << "the filter still applies to the file's column of that title";
}

TEST_F(ViewStateTest, WithTheViewLeftAsItCameNothingIsWritten) {
  Start();
  const QByteArray programSection = Settings();
  Window->close();
  EXPECT_EQ(Settings(), programSection);
}

TEST_F(ViewStateTest, HidingAFilteredColumnClearsItsFilterAndATitleStaysHiddenInEveryFamily) {
  Start();
  TypeReplacing(Input(2), "=28");
  ASSERT_EQ(Count(), "3 of 6 devices");
  TitleMenu(1, "Hide column");  // "Pins"
  EXPECT_EQ(Count(), "6 of 6 devices");
  EXPECT_EQ(HiddenTitles(), QStringList({"Pins"}));
  EXPECT_EQ(Input(2), nullptr) << "no input for a column out of sight";
  EXPECT_EQ(Announced(), QStringList({"title Product", "title Progr (Kb)", "title USB", "title CAN", "Filter: Product",
                                      "Filter: Progr (Kb)", "Filter: USB", "Filter: CAN"}))
      << "a screen reader meets neither its title nor its input";

  QRadioButton *pic16 = Window->FamilyButton(2);
  QTest::mouseClick(pic16, Qt::LeftButton, {}, QPoint(8, pic16->height() / 2));
  EXPECT_EQ(HiddenTitles(), QStringList({"Pins"}));
  EXPECT_TRUE(TitleMenu(1, "Show all columns").contains("Show all columns")) << "turned on";
  EXPECT_TRUE(HiddenTitles().isEmpty());
}

// A copy leaves hidden columns out; Tab passes over their inputs; the words for any column do
// not look into them.
TEST_F(ViewStateTest, AHiddenColumnIsOutOfCopiesTabAndSearch) {
  Start();
  TitleMenu(2, "Hide column");  // "USB"
  ASSERT_EQ(HiddenTitles(), QStringList({"USB"}));
  Window->Grid()->setFocus();
  QTest::mouseClick(Grid()->verticalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(4, Grid()->verticalHeader()->sectionViewportPosition(2) + 4));
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Product\tProgr (Kb)\tPins\tCAN\nPIC18F2580\t32\t28\t1\n");

  Input(2)->setFocus();
  QTest::keyClick(Input(2), Qt::Key_Tab);
  EXPECT_EQ(Window->focusWidget(), Input(4));
  QTest::keyClick(Input(4), Qt::Key_Backtab);
  EXPECT_EQ(Window->focusWidget(), Input(2));

  TypeReplacing(Window->AnyColumnFilter(), "speed");
  EXPECT_EQ(Count(), "0 of 6 devices");
}

// The list of titles: searched, ticked and unticked with the keys, as a screen reader hears it.
TEST_F(ViewStateTest, TheColumnsListHidesAndShowsTitles) {
  Start();
  TypeReplacing(Input(2), "=28");
  QStringList announced;
  WhenModal(QStringLiteral("ColumnsDialog"), [&announced](QWidget *dialog) {
    auto *search = dialog->findChild<QLineEdit *>(QStringLiteral("ColumnSearch"));
    auto *list = dialog->findChild<QListView *>(QStringLiteral("ColumnList"));
    EXPECT_EQ(dialog->focusWidget(), search);
    QTest::keyClicks(search, "p");  // "Progr (Kb)" and "Pins"
    // What a screen reader finds under the dialog: the list, its items with their boxes.
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(dialog);
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
      for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child) continue;
        if (child->role() == QAccessible::ListItem)
          announced << child->text(QAccessible::Name) + (child->state().checked ? " [x]" : " [ ]");
        else if (child->role() == QAccessible::EditableText)
          announced << "edit: " + child->text(QAccessible::Name);
        walk(child);
      }
    };
    walk(root);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);   // to "Pins"
    QTest::keyClick(list, Qt::Key_Space);  // out
    QTest::keyClick(list, Qt::Key_Return);
  });
  TitleMenu(0, "Columns…");
  EXPECT_EQ(announced, QStringList({"edit: Search titles", "Progr (Kb) [x]", "Pins [x]"}));
  EXPECT_EQ(HiddenTitles(), QStringList({"Pins"}));
  EXPECT_EQ(Count(), "6 of 6 devices") << "the hidden column's filter is cleared";

  WhenModal(QStringLiteral("ColumnsDialog"), [](QWidget *dialog) {
    auto *list = dialog->findChild<QListView *>(QStringLiteral("ColumnList"));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);   // "Pins" back
    QTest::keyClick(list, Qt::Key_Escape);  // but cancelled
  });
  ViewMenu("Columns…");
  EXPECT_EQ(HiddenTitles(), QStringList({"Pins"}));
}

// The keyboard alone in the Columns list: typed letters search, Down goes from the search into the
// list, Space there ticks the entry found, as in a column's value list.
TEST_F(ViewStateTest, DownGoesFromTheColumnsSearchIntoTheListWhereSpaceTicks) {
  Start();
  WhenModal(QStringLiteral("ColumnsDialog"), [](QWidget *dialog) {
    auto *search = dialog->findChild<QLineEdit *>(QStringLiteral("ColumnSearch"));
    auto *list = dialog->findChild<QListView *>(QStringLiteral("ColumnList"));
    ASSERT_EQ(dialog->focusWidget(), search);
    QTest::keyClicks(search, "pi");  // "Pins"
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(dialog->focusWidget(), list);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(search->text(), "pi");
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  });
  ViewMenu("Columns…");
  EXPECT_EQ(HiddenTitles(), QStringList({"Pins"}));
}

// A settings folder named at start-up holds the view too; the current directory gets nothing.
TEST_F(ViewStateTest, TheViewFollowsTheSettingsFolder) {
  QDir(Work.Path()).mkdir(QStringLiteral("settings"));
  const QString folder = Work.File(QStringLiteral("settings"));
  const QByteArray program = SettingsFileBytes(Work.Path() + "/", "3");
  Work.Write(QStringLiteral("settings/Partscope.ini"), program + "[View]\r\nHiddenColumns=USB\r\n");
  QFile::remove(Work.File(QStringLiteral("Partscope.ini")));
  SetSettingsFolder(folder);
  Start();
  EXPECT_EQ(HiddenTitles(), QStringList({"USB"}));
  TitleMenu(0, "Hide column");
  Window->close();
  EXPECT_EQ(SettingsFileIn(folder), program + "[View]\r\nHiddenColumns=USB,Progr (Kb)\r\n");
  EXPECT_FALSE(QFile::exists(Work.File(QStringLiteral("Partscope.ini"))));
}

TEST_F(ViewStateTest, AMaximisedWindowComesBackMaximised) {
  Start();
  Window->setWindowState(Qt::WindowMaximized);
  Window->close();
  EXPECT_TRUE(Settings().contains(",maximized\r\n")) << Settings().toStdString();
  Start();
  EXPECT_TRUE(Window->isMaximized());
}

// Counts the error boxes that show and answers each with OK.
class TErrorBoxCounter : public QObject {
public:
  TErrorBoxCounter() { qApp->installEventFilter(this); }
  ~TErrorBoxCounter() override { qApp->removeEventFilter(this); }
  int Count = 0;
  QString Text;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (box && event->type() == QEvent::Show && box->objectName() == "ErrorBox") {
      ++Count;
      Text = box->text();
      QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
    }
    return false;
  }
};

// The window still closes; the failure is told once; the file stays as it was.
TEST_F(ViewStateTest, ASettingsFileThatCannotBeWrittenAtCloseIsReportedOnce) {
  Start();
  const QByteArray before = Settings();
  const QString file = Work.File(QStringLiteral("Partscope.ini"));
  SetMode(file, 0444);
  TitleMenu(1, "Hide column");
  TErrorBoxCounter boxes;
  Window->close();
  QApplication::processEvents();
  EXPECT_EQ(boxes.Count, 1);
  EXPECT_EQ(boxes.Text, "Unable to write to " + file + ".");
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(Settings(), before);
}

// Hand-written garbage: the stored family still shows, what makes sense is taken, and the
// section is written cleanly at the next close; the program's own section keeps its bytes.
TEST_F(ViewStateTest, AHostileSectionIsReadAsFarAsItGoesAndRewrittenCleanly) {
  QByteArray thousands;
  for (int i = 0; i < 10000; ++i) thousands += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
  const struct {
    const char *what;
    QByteArray section;
    QStringList hidden;
    QString pinsInput;
  } cases[] = {
      {"garbage keys and values",
       "[View]\r\nnonsense\r\n=\r\nGeometry=-99999,-99999,-5,-5\r\nFilter.%ZZ=1\r\n"
       "HiddenColumns=%,USB\r\nFilter.Pins=>=28\r\n",
       {"USB"},
       ">=28"},
      {"a list that hides everything",
       "[View]\r\nHiddenColumns=Product,Progr (Kb),Pins,USB,CAN\r\n",
       {"Progr (Kb)", "Pins", "USB", "CAN"},
       "<no input>"},
      {"titles no family has", "[View]\r\nHiddenColumns=Nothing,\"\"\r\nFilter.None=1\r\n", {}, ""},
      {"a filter of 10,000 characters",
       "[View]\r\nFilter.Pins=" + QByteArray(10000, '9') + "\r\n",
       {},
       QString(10000, u'9')},
      {"10,000 keys", "[View]\r\n" + thousands + "Filter.Pins=<30\r\n", {}, "<30"},
      {"bytes that are no text",
       "[View]\r\n" + QByteArrayLiteral("\x00\xFF\xFE\x81=\x9D\r\nFilter.Pins=\x01\xFF\r\n"),
       {},
       QString(QChar(0xFF))},  // the INI reader trims what is 32 or less
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray program = SettingsFileBytes(Work.Path() + "/", "3");
    Work.Write(QStringLiteral("Partscope.ini"), program + c.section);
    Start();
    EXPECT_EQ(HiddenTitles(), c.hidden);
    EXPECT_EQ(InputText(2), c.pinsInput);
    Window->close();
    const QByteArray after = Settings();
    EXPECT_TRUE(after.startsWith(program)) << "the program's section keeps its bytes";
    const TIniFile settings(Work.File(QStringLiteral("Partscope.ini")));
    EXPECT_EQ(settings.ReadSectionValues(ViewSectionName), ViewSectionKeys(ReadStoredView(settings)))
        << "only what the program writes is left";
  }
}

// The real program with hostile [View] sections: it starts and shows the stored family, which
// it writes back (stored in hexadecimal, written back in decimal) once it is loaded.
TEST(ViewStateProgram, StartsWithHostileSectionsAndShowsTheStoredFamily) {
  QByteArray thousands;
  for (int i = 0; i < 10000; ++i)
    thousands += "Filter.T" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
  const QByteArray sections[] = {
      "[View]\r\nGeometry=-99999,-99999,-5,-5\r\nHiddenColumns=%,,\"\r\nFilter.%=\r\n",
      "[View]\r\nHiddenColumns=Product,Progr (Kb),Pins,Supply,MIPS,EEPROM,RAM (B),USB,CAN\r\n"
      "Geometry=0,0,1,1,maximized\r\n",
      "[View]\r\nFilter.Pins=" + QByteArray(10000, 'x') + "\r\nAnyColumnFilter=" + QByteArray(10000, '"') + "\r\n",
      "[View]\r\n" + thousands,
      "[VIEW]\r\n" + QByteArrayLiteral("\x00\xFF\xFE\x81\r\r\n\x1A=\x9D\xEF\xBB\xBF\r\n"),
  };
  for (const QByteArray &section : sections) {
    TTempDir work;
    work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, "0x3") + section);
    const QByteArray settings = RunProgramUntil(QStringLiteral(PARTSCOPE_EXE), work.Path(),
                                                [](const QByteArray &s) { return s.contains("Selection=3\r\n"); });
    EXPECT_TRUE(settings.startsWith(SettingsFileBytes(PARTSCOPE_SAMPLE_DATA, "3"))) << section.left(60).toStdString();
  }
}

}  // namespace
