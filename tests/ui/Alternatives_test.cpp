// The alternatives through the real window over the sample families: Ctrl+Shift+D and the menus
// open the window for the highlighted device, which lists what a plain reading of the nine
// files lists, classed as that reading classes them; from the list Enter shows a device in the
// grid, Ctrl+D marks it, Ctrl+C copies the list; the window follows the highlighted device and
// tells a screen reader each row's class and differences.
#include "AccessibleTree.h"
#include "AllFamiliesControls.h"
#include "AlternativesControls.h"
#include "AlternativesWindow.h"
#include "FamilyWindow.h"
#include "SampleFamilyFile.h"
#include "SettingsBytes.h"
#include "ShortlistControls.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>
#include <tuple>

namespace {

// ---- A plain reading of the sample files

// The numeric titles as the files write them, with the titles the grid shows them by.
const std::map<QString, QString> kNumbers = {
    {"CPU Speed MIPS", "MIPS"},
    {"Program Memory KBytes", "Progr (Kb)"},
    {"Flash (KB)", "Progr (Kb)"},
    {"RAM", "RAM (B)"},
    {"EEPROM Data Memory", "EEPROM"},
    {"I/O Pins", "I/O Pins"},
    {"Direct Memory Access (DMA) Channel", "DMA"},
    {"DMA Channel", "DMA"},
    {"Comparators", "Compars"},
    {"Cap Touch Channels", "C Touch"},
    {"Max. CPU Speed MHz", "MHZ"},
    {"# of A/D Ch.", "A/D Chan."},
    {"Max A/D Resolution (bits)", "A/D bits"},
    {"# of CAN Modules", "CAN"},
    {"Motor Control PWM Channels", "Mot PWM"},
    {"SMPS PWM Channels", "SMPS PWM"},
    {"Quadrature Encoder Interface (QEI)", "QEI"},
};
// Cells under these titles are lists of items with a count, so they are compared item by item and
// not as one number.
const QStringList kCounted = {"Digital Communication", "Capture/Compare/PWM Peripherals", "Timers"};

// The expected side of the comparison, read without the window's own code. Family comes before
// Name, and ReadSampleFamilies fills the two by position, so their order matters. A device without
// a numeric pin count keeps -1.
struct TPlainDevice {
  QString Family, Name;
  double Pins = -1;
  QStringList Packages;
  std::map<QString, double> Numbers;                  // by the grid's title
  std::map<QString, std::map<QString, int>> Counted;  // by list, then item name upper-cased
  std::map<QString, QString> Spelling;                // item names as written
};

// "2-UART", "1 x 8-bit", "5 IC", "USB".
std::map<QString, int> Counts(const QString &cell, std::map<QString, QString> &spelling) {
  std::map<QString, int> counts;
  // The alternatives are tried in order, and " x " has to stand before the single space: "1 x
  // 8-bit" gives 1 of "8-bit", where a space first would give 1 of "x 8-bit".
  static const QRegularExpression counted("^([0-9]+)(?:-| x | )(.+)$");
  for (const QString &item : Items(cell)) {
    const QRegularExpressionMatch m = counted.match(item);
    const QString name = m.hasMatch() ? m.captured(2).trimmed() : item;
    // An item without a number counts as one, so "USB" adds 1. Items that differ only in case
    // share a key and their counts add up.
    counts[name.toUpper()] += m.hasMatch() ? m.captured(1).toInt() : 1;
    // emplace keeps the first spelling met, so a later one in other capitals doesn't change the
    // label of a difference.
    spelling.emplace(name.toUpper(), name);
  }
  return counts;
}

// Devices come out in family order and then in file order. PlainAlternatives uses the position in
// this vector as its last sorting key, so the order is part of the result.
std::vector<TPlainDevice> ReadSampleFamilies() {
  std::vector<TPlainDevice> devices;
  for (const QString &family : FamilyNames) {
    const TFamilyFile file = ReadFamily(family);
    const QStringList &titles = file.Titles;
    for (const QStringList &cells : file.Rows) {
      if (cells[0].trimmed().isEmpty()) continue;
      // The name is what follows the last '>', as in "*>PIC18F2520"; a cell without one is taken
      // whole.
      TPlainDevice device{family, cells[0].section(u'>', -1).trimmed()};
      // A row may have fewer cells than there are titles, so both lengths bound the loop.
      for (qsizetype col = 0; col < titles.size() && col < cells.size(); ++col) {
        const QString &title = titles[col], cell = cells[col].trimmed();
        bool number = false;
        const double value = cell.toDouble(&number);
        if (title == "Pin Count" && number) device.Pins = value;
        if (title == "Packages") device.Packages = Items(cell);
        // Two titles can lead to the same grid title, such as "Program Memory KBytes" and "Flash
        // (KB)". The first with a number wins, and a later one doesn't overwrite it. Testing
        // count() first also keeps at() from throwing for other titles.
        if (kNumbers.count(title) && number && !device.Numbers.count(kNumbers.at(title)))
          device.Numbers[kNumbers.at(title)] = value;
        // An empty list is left out altogether. Stored as empty it would later be compared, and
        // each item of the other device would count as a change from 0.
        if (kCounted.contains(title) && !Items(cell).isEmpty()) device.Counted[title] = Counts(cell, device.Spelling);
      }
      devices.push_back(device);
    }
  }
  return devices;
}

// Here Name comes before Family, the reverse of TPlainDevice. PlainClass fills both by position,
// so swapping them would compile and mix them up.
struct TPlainAlternative {
  QString Name, Family, Class, Packages;
  int Better = 0, Worse = 0;
  size_t Order = 0;
  QStringList Differences;  // "RAM (B) 768 → 1536"
};

// Six significant digits without trailing zeros: 1536 gives "1536" and 0.375 gives "0.375". From a
// million on it would turn to exponents.
QString Number(double value) { return QString::number(value); }

// Judges b from the point of view of a, so swapping the arguments turns an Upgrade into a
// Downgrade. A higher number counts as better for each parameter, and equal ones leave no trace.
TPlainAlternative PlainClass(const TPlainDevice &a, const TPlainDevice &b) {
  TPlainAlternative result{b.Name, b.Family};
  const auto compare = [&](const QString &label, double from, double to) {
    if (from == to) return;
    ++(to > from ? result.Better : result.Worse);
    result.Differences << label + " " + Number(from) + QStringLiteral(" \u2192 ") + Number(to);
  };
  // A number that only one of the devices has says nothing about better or worse and is passed
  // over.
  for (const auto &[title, value] : a.Numbers)
    if (b.Numbers.count(title)) compare(title, value, b.Numbers.at(title));
  for (const auto &[list, counts] : a.Counted) {
    if (!b.Counted.count(list)) continue;
    // The names of both devices together. An item that one of them lacks counts as 0 there: two
    // UARTs against one UART and one SPI is one worse and one better, so Mixed.
    std::map<QString, int> names = counts;
    names.insert(b.Counted.at(list).begin(), b.Counted.at(list).end());
    for (const auto &[name, unused] : names) {
      const auto count = [&](const TPlainDevice &device) {
        const std::map<QString, int> &of = device.Counted.at(list);
        return of.count(name) ? of.at(name) : 0;
      };
      // The spelling of the device asked about is preferred. A name it doesn't have must have come
      // from b, so at() finds it there.
      compare(a.Spelling.count(name) ? a.Spelling.at(name) : b.Spelling.at(name), count(a), count(b));
    }
  }
  // Only whether there are better and worse values decides, not how many: nine better and one
  // worse is still Mixed. With neither it is Same, also when the devices have no parameter in
  // common.
  result.Class = result.Better ? (result.Worse ? "Mixed" : "Upgrade") : (result.Worse ? "Downgrade" : "Same");
  return result;
}

std::vector<TPlainAlternative> PlainAlternatives(const TPlainDevice &device, const std::vector<TPlainDevice> &all) {
  std::vector<TPlainAlternative> found;
  for (size_t k = 0; k < all.size(); ++k) {
    const TPlainDevice &other = all[k];
    // The device itself is recognised by name and family together, so one with the same name in
    // another family stays in the list.
    if (other.Pins != device.Pins || (other.Name == device.Name && other.Family == device.Family)) continue;
    QStringList common;
    // Case is ignored when matching, and the common packages keep the spelling and order of the
    // device asked about.
    for (const QString &package : device.Packages)
      if (other.Packages.contains(package, Qt::CaseInsensitive)) common << package;
    if (common.isEmpty()) continue;
    TPlainAlternative alternative = PlainClass(device, other);
    alternative.Packages = common.join(", ");
    // The position among all devices, not among those found, which keeps the reading order for
    // ties.
    alternative.Order = k;
    found.push_back(alternative);
  }
  const QStringList rank = {"Upgrade", "Same", "Mixed", "Downgrade"};
  std::sort(found.begin(), found.end(), [&](const TPlainAlternative &x, const TPlainAlternative &y) {
    // Class first, then more better values, then fewer worse ones; the minus sign puts 5 better
    // before 3. Order differs for every device, so no two compare equal and std::sort, which isn't
    // stable, can give only one result.
    return std::tuple(rank.indexOf(x.Class), -x.Better, x.Worse, x.Order) <
           std::tuple(rank.indexOf(y.Class), -y.Better, y.Worse, y.Order);
  });
  return found;
}

// ---- The window

class AlternativesTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    // Has to be written before the window is shown, so that it starts with the sample families and
    // PIC18 marked.
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
    ShowActive();
    // The button's text may hold an '&' for its access key, which isn't part of the family's name.
    ASSERT_EQ(Main().FamilyButton(3)->text().remove(u'&'), "PIC18 MCU");
    ASSERT_TRUE(Main().FamilyButton(3)->isChecked());
  }

  // A row of the view, so it changes with sorting and filters; -1 if the device isn't shown.
  int ViewRowOf(const QString &name) { return int(Shown().indexOf(name)); }

  // Highlights a device by a click on its name and presses Ctrl+Shift+D in the grid.
  TAlternativesWindow *OpenFor(const QString &name) {
    // The highlight has to be set first, since the shortcut opens the list for the highlighted
    // device. On return the alternatives window is active, so a test that wants to use the grid's
    // keys again must activate the main window. The result may be null, hence the ASSERT in the
    // callers.
    ClickRowHeader(ViewRowOf(name));
    QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    TAlternativesWindow *window = Main().Alternatives()->Window();
    if (window) Activate(window);
    return window;
  }

  // Keys reach the active window only; offscreen, a window opened does not keep the activation
  // by itself, and nothing activates a window on a click into it.
  static void Activate(QWidget *window) {
    window->activateWindow();
    // activateWindow() only asks for the activation, which may arrive later, so the events are run
    // until it has.
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
  }

  static QStringList Rows(TAlternativesWindow *window) {
    QStringList rows;
    const QAbstractItemModel *model = window->Table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      QStringList cells;
      // The fifth column, the differences, is left out here; the tests look at it separately.
      for (int col = 0; col < 4; ++col) cells << model->index(row, col).data().toString();
      rows << cells.join(" | ");
    }
    return rows;
  }
};

TEST_F(AlternativesTest, ListsWhatAPlainReadingOfTheFilesListsClassedAsItClassesThem) {
  const std::vector<TPlainDevice> all = ReadSampleFamilies();
  int checked = 0;
  std::set<QString> classes, families;
  for (const TPlainDevice &device : all) {
    // One window is opened for each device tried, so the test keeps to a part of the sample that
    // has many alternatives in other families.
    if (device.Family != "PIC18 MCU" || device.Pins != 28) continue;
    TAlternativesWindow *window = OpenFor(device.Name);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Alternatives to " + device.Name);
    QStringList expected;
    const std::vector<TPlainAlternative> plain = PlainAlternatives(device, all);
    for (const TPlainAlternative &a : plain) {
      expected << QStringList{a.Name, a.Family, a.Class, a.Packages}.join(" | ");
      classes.insert(a.Class);
      families.insert(a.Family);
    }
    // The lists are compared in order, so this checks the sorting along with the classes and
    // packages.
    EXPECT_EQ(Rows(window), expected) << device.Name.toStdString();
    // Each difference the plain reading finds is in the row's differences.
    for (int row = 0; row < int(plain.size()) && row < window->Table()->model()->rowCount(); ++row)
      for (const QString &difference : plain[size_t(row)].Differences)
        EXPECT_TRUE(window->Table()->model()->index(row, 4).data().toString().contains(difference))
            << device.Name.toStdString() << " / " << plain[size_t(row)].Name.toStdString() << ": "
            << difference.toStdString();
    // Devices without alternatives would match trivially, so they don't count towards the minimum
    // below.
    checked += plain.empty() ? 0 : 1;
    // The next round's click and shortcut are meant for the grid, and OpenFor has left the other
    // window active.
    Activate(&Main());
  }
  // These minimums keep the test from passing on sample files that give it little or nothing to
  // compare.
  EXPECT_GE(checked, 10);
  EXPECT_GE(classes.size(), 3u);  // Same is rare among real devices
  EXPECT_GE(families.size(), 5u);
}

TEST_F(AlternativesTest, EnterShowsADeviceOfAnotherFamilyInAllFamilies) {
  TAlternativesWindow *window = OpenFor("PIC18F2520");
  ASSERT_TRUE(window);
  const QAbstractItemModel *model = window->Table()->model();
  int target = -1;
  // The loop ends at the first row of another family. That row isn't in the PIC18 grid, so showing
  // it forces the change of view.
  for (int row = 0; row < model->rowCount() && target < 0; ++row)
    if (model->index(row, 1).data().toString() != "PIC18 MCU") target = row;
  ASSERT_GE(target, 0);
  // The list starts with its first row current, so pressing Down as many times as the row's number
  // reaches it.
  for (int row = 0; row < target; ++row) QTest::keyClick(window->Table(), Qt::Key_Down);
  // Read before Enter is pressed, so that the checks below don't depend on the list staying as it
  // was. The key takes the family first and the name second.
  const TDeviceKey key{model->index(target, 1).data().toString(), model->index(target, 0).data().toString()};
  QTest::keyClick(window->Table(), Qt::Key_Return);
  EXPECT_EQ(Main().Views().Kind(), TGridViewKind::AllFamilies);
  EXPECT_TRUE(Main().AllFamilies()->CheckBox()->isChecked());
  EXPECT_EQ(Main().State().DeviceOfRow(Grid()->ShownHighlightedRow()), key);
  // On screen, at the keyboard's cell.
  const QModelIndex current = Grid()->currentIndex();
  EXPECT_EQ(Grid()->model()->headerData(current.row(), Qt::Vertical).toString(), key.Name);
  EXPECT_TRUE(Grid()->selectionModel()->isRowSelected(current.row()));
  EXPECT_TRUE(Grid()->viewport()->rect().intersects(Grid()->visualRect(current)));
  // The list stays the one of the device it was opened for.
  EXPECT_EQ(window->windowTitle(), "Alternatives to PIC18F2520");
  EXPECT_EQ(window->Note()->text(), key.Name + " is highlighted in the grid.");

  // A double click on one of the same family shows it in all families too.
  const QModelIndex first = model->index(0, 0);
  // visualRect() gives a place relative to the viewport, and for a row scrolled out of it the
  // clicks would miss.
  window->Table()->scrollTo(first);
  const QPoint middle = window->Table()->visualRect(first).center();
  QTest::mouseClick(window->Table()->viewport(), Qt::LeftButton, {}, middle);
  QTest::mouseDClick(window->Table()->viewport(), Qt::LeftButton, {}, middle);
  EXPECT_EQ(Main().State().DeviceOfRow(Grid()->ShownHighlightedRow()),
            (TDeviceKey{first.siblingAtColumn(1).data().toString(), first.data().toString()}));
}

TEST_F(AlternativesTest, ADeviceTheFiltersHideIsHighlightedAndTheWindowSaysSo) {
  TypeReplacing(Input(0), "PIC18F2520");
  ASSERT_EQ(Shown(), QStringList({"PIC18F2520"}));
  TAlternativesWindow *window = OpenFor("PIC18F2520");
  ASSERT_TRUE(window);
  const QAbstractItemModel *model = window->Table()->model();
  ASSERT_GT(model->rowCount(), 0);
  // The alternative must be of the family on show, or Enter would switch to all families instead
  // of meeting the filter.
  ASSERT_EQ(model->index(0, 1).data().toString(), "PIC18 MCU");
  const QString name = model->index(0, 0).data().toString();
  // The keypad's Enter, which is another key code than the Return used in the other tests; both
  // have to work.
  QTest::keyClick(window->Table(), Qt::Key_Enter);
  EXPECT_EQ(Main().Views().Kind(), TGridViewKind::Family);
  // The device has no row in the view, so the highlight is read from the cells behind it, where
  // filters don't remove rows.
  EXPECT_EQ(Cells().Cells(0, Cells().Selection().Top), name);
  EXPECT_EQ(window->Note()->text(), name + " is highlighted in the grid, but the filters hide it.");
}

TEST_F(AlternativesTest, CtrlDMarksForComparisonAndCtrlCCopiesTheList) {
  TAlternativesWindow *window = OpenFor("PIC18F2520");
  ASSERT_TRUE(window);
  const QAbstractItemModel *model = window->Table()->model();
  ASSERT_GE(model->rowCount(), 2);
  QTest::keyClick(window->Table(), Qt::Key_Down);
  const TDeviceKey key{model->index(1, 1).data().toString(), model->index(1, 0).data().toString()};
  QTest::keyClick(window->Table(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(Main().State().Shortlist().Contains(key));
  EXPECT_EQ(Main().Shortlist()->CompareButton()->text(), "Compare (1)");
  // The marked device brings its parameters with it, which the comparison needs.
  EXPECT_FALSE(Main().State().Shortlist().Devices()[0].Parameters.empty());
  // The same key takes the mark off again.
  QTest::keyClick(window->Table(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_FALSE(Main().State().Shortlist().Contains(key));

  // Cleared first, so that text from an earlier copy can't satisfy the checks.
  QApplication::clipboard()->clear();
  QTest::keyClick(window->Table(), Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split("\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), model->rowCount() + 1);
  EXPECT_EQ(lines[0], "Device\tFamily\tClass\tPackages in common\tDifferences");
  EXPECT_TRUE(lines[2].startsWith(key.Name + "\t" + key.Family + "\t"));
}

TEST_F(AlternativesTest, OpensFromTheContextMenuAndFollowsTheHighlightedDevice) {
  ClickRowHeader(ViewRowOf("PIC18F2520"));
  QStringList seen, shortcuts;
  // Set up before the key is pressed, because the menu waits for a choice once it is open. The
  // action picks the entry and also notes the texts and shortcuts it saw.
  WhenMenuAppears("Alternatives…", &seen, &shortcuts);
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_Menu);
  EXPECT_TRUE(shortcuts.contains("Alternatives…\tCtrl+Shift+D")) << shortcuts.join(" / ").toStdString();
  TAlternativesWindow *window = Main().Alternatives()->Window();
  ASSERT_TRUE(window && window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Alternatives to PIC18F2520");
  // Beside the main window, or where the screen has no room for that, over its right half.
  const QRect placed = window->frameGeometry(), main = Main().frameGeometry();
  EXPECT_TRUE(!placed.intersects(main) || placed.left() >= main.center().x());
  EXPECT_TRUE(Main().screen()->availableGeometry().contains(placed));
  // Another device highlighted in the main window: the list follows it.
  Activate(&Main());
  ClickRowHeader(ViewRowOf("PIC18F242"));
  EXPECT_EQ(window->windowTitle(), "Alternatives to PIC18F242");
  // The View menu holds the same command, there for a highlighted device only.
  QAction *command = Main().Alternatives()->Action();
  EXPECT_TRUE(Main().AllFamilies()->ViewMenu()->actions().contains(command));
  EXPECT_TRUE(command->isEnabled());
  // With no row left there is no highlighted device, so the command has nothing to work on.
  // Clearing the filter brings both back.
  TypeReplacing(Input(0), "no such device");
  EXPECT_FALSE(command->isEnabled());
  TypeReplacing(Input(0), "");
  EXPECT_TRUE(command->isEnabled());
  // One window at a time.
  QTest::keyClick(Grid(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window, Main().Alternatives()->Window());
  int windows = 0;
  // topLevelWidgets() includes hidden windows too, so a second one that was made but not shown
  // would also be counted.
  for (QWidget *top : QApplication::topLevelWidgets()) windows += qobject_cast<TAlternativesWindow *>(top) ? 1 : 0;
  EXPECT_EQ(windows, 1);
  // Escape closes it; the key opens it again from a filter input as from the grid.
  Activate(window);
  QTest::keyClick(window->Table(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  Activate(&Main());
  Input(1)->setFocus();
  QTest::keyClick(Input(1), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Alternatives to PIC18F242");
}

// A file of the user's, opened at start: its devices are among the alternatives too, and one of
// them is shown in the file view itself.
class AlternativesInAFileTest : public AlternativesTest {
protected:
  // Replaces the base's SetUp instead of calling it: the file has to be opened before the window
  // is first shown, and the base would show it straight away.
  void SetUp() override {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));
    // The quotes keep "SPDIP, SOIC" in one cell. RAM is the only parameter in the file, so it
    // alone decides the class of each alternative.
    Work.Write(QStringLiteral("Mine.csv"),
               "Product,Pin Count,Packages,RAM\r\n"
               "X>MINE1,28,\"SPDIP, SOIC\",768\r\n"
               "X>MINE2,28,SOIC,1536\r\n"
               "X>MINE3,40,SOIC,1536\r\n");
    Main().OpenAtStart(Work.File(QStringLiteral("Mine.csv")));
    ShowActive();
    ASSERT_EQ(Main().Views().Kind(), TGridViewKind::File);
  }
};

TEST_F(AlternativesInAFileTest, ListsTheFilesDevicesWithTheFamiliesAndShowsOneInTheFile) {
  TAlternativesWindow *window = OpenFor("MINE1");
  ASSERT_TRUE(window);
  const QStringList rows = Rows(window);
  // MINE2 has more RAM and nothing less; PIC18F242 (28 pins, "SPDIP, SOIC", 768 bytes) is the same.
  EXPECT_TRUE(rows.contains("MINE2 | Mine | Upgrade | SOIC")) << rows.join("\n").toStdString();
  EXPECT_TRUE(rows.contains("PIC18F242 | PIC18 MCU | Same | SPDIP, SOIC")) << rows.join("\n").toStdString();
  // MINE3 shares the SOIC package but has 40 pins, not 28. MINE1 is the device the list is for.
  EXPECT_FALSE(rows.join("\n").contains("MINE3"));
  EXPECT_FALSE(rows.join("\n").contains("MINE1"));
  // The row's place in the list is the number of times Down is needed from the first row.
  for (int row = 0; row < rows.indexOf("MINE2 | Mine | Upgrade | SOIC"); ++row)
    QTest::keyClick(window->Table(), Qt::Key_Down);
  QTest::keyClick(window->Table(), Qt::Key_Return);
  // The device is in the open file, so the view needn't change. "Mine" comes from the file's name
  // and serves as the family.
  EXPECT_EQ(Main().Views().Kind(), TGridViewKind::File);
  EXPECT_EQ(Main().State().DeviceOfRow(Grid()->ShownHighlightedRow()), (TDeviceKey{"Mine", "MINE2"}));
}

TEST_F(AlternativesTest, AScreenReaderReadsATableWithHeadersAndEachRowsClassAndDifferences) {
  TAlternativesWindow *window = OpenFor("PIC18F2520");
  ASSERT_TRUE(window);
  const QAbstractItemModel *model = window->Table()->model();
  ASSERT_GT(model->rowCount(), 0);
  const std::vector<TAccessibleNode> tree = AccessibleTreeOf(window);
  ASSERT_FALSE(tree.empty());
  // The tree is collected parent first, so node 0 is the window itself.
  EXPECT_EQ(tree[0].Role, QAccessible::Window);
  EXPECT_EQ(tree[0].Name, "Alternatives to PIC18F2520");
  QStringList headers, descriptions, texts;
  bool table = false;
  for (const TAccessibleNode &node : tree) {
    table |= node.Role == QAccessible::Table && node.Name == "Alternatives";
    if (node.Role == QAccessible::ColumnHeader) headers << node.Name;
    if (node.Role == QAccessible::Cell && node.Name == model->index(0, 0).data().toString())
      descriptions << node.Description;
    if (node.Role == QAccessible::StaticText) texts << node.Name;
  }
  EXPECT_TRUE(table);
  // Compared whole and in order, so a missing, extra or misplaced column header fails here.
  EXPECT_EQ(headers, QStringList({"Device", "Family", "Class", "Packages in common", "Differences"}));
  const QString differences = model->index(0, 4).data().toString();
  ASSERT_FALSE(descriptions.isEmpty());
  // The description puts the class first and adds the differences after a colon, as in "Upgrade:
  // RAM (B) 768 → 1536"; without differences it is the class alone.
  EXPECT_EQ(descriptions[0], model->index(0, 2).data().toString() + (differences.isEmpty() ? "" : ": " + differences));
  EXPECT_TRUE(texts.contains("Same pins and a package in common; check the pinout in the data sheet."));
}

}  // namespace
