// The value list of Packages on the sample families, through the real window: one entry per
// package with the devices that come in it, counted here again from the family file itself, and
// checking an entry with the keys writes the item's "=" form, which the list keeps checked.
#include "FamilyWindow.h"
#include "ValueListPopup.h"
#include "ValueListView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// The fields of one CSV line: "," outside quotes parts them, "" inside quotes is one quote.
QStringList SplitCsvLine(const QString &line) {
  QStringList fields(1);
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == u'"' && quoted && i + 1 < line.size() && line[i + 1] == u'"')
      fields.back() += u'"', ++i;
    else if (c == u'"')
      quoted = !quoted;
    else if (c == u',' && !quoted)
      fields.append(QString());
    else
      fields.back() += c;
  }
  return fields;
}

// By package, upper-cased, the devices whose cleaned name holds `name` and that come in it; the
// empty cells as "(EMPTY)".
QMap<QString, int> PackagesCounted(const QString &file, const QString &name) {
  QFile csv(file);
  EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  const int packages = int(SplitCsvLine(lines[0]).indexOf(QStringLiteral("Packages")));
  EXPECT_GE(packages, 0);
  QMap<QString, int> counts;
  for (const QString &line : lines.mid(1)) {
    const QStringList fields = SplitCsvLine(line);
    const QString device = fields[0].mid(fields[0].indexOf(u'>') + 1).trimmed();
    if (device.isEmpty() || !device.contains(name, Qt::CaseInsensitive)) continue;
    QSet<QString> held;
    for (const QString &package : fields.value(packages).split(u','))
      if (!package.trimmed().isEmpty()) held.insert(package.trimmed().toUpper());
    if (held.isEmpty()) held.insert(QStringLiteral("(EMPTY)"));
    for (const QString &package : held) ++counts[package];
  }
  return counts;
}

// The column of title `title`, as the file holds it, of the devices with a name.
QStringList ColumnInFile(const QString &file, const QString &title) {
  QFile csv(file);
  EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLatin1(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  const int col = int(SplitCsvLine(lines[0]).indexOf(title));
  EXPECT_GE(col, 0);
  QStringList cells;
  for (const QString &line : lines.mid(1)) {
    const QStringList fields = SplitCsvLine(line);
    if (!fields[0].mid(fields[0].indexOf(u'>') + 1).trimmed().isEmpty()) cells << fields.value(col);
  }
  return cells;
}

class PartValueListTest : public TFamilyWindowTest {
protected:
  void SetUp() override {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(PARTSCOPE_SAMPLE_DATA "/", "3"));  // PIC18
    ShowActive();
    for (int col = 1; col < Cells().ColCount(); ++col)
      if (Cells().Cells(col, 0) == "Packages") FPackages = col;
    ASSERT_GT(FPackages, 0);
  }
  void TearDown() override {
    if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
  }
  TValueListPopup *OpenPackages() { return OpenValueList(FPackages); }
  static QStringList Entries(TValueListPopup *popup) { return ValueListEntries(popup); }
  static QMap<QString, int> Counted(const QStringList &entries) {
    QMap<QString, int> counts;
    for (QString entry : entries) {
      if (entry.startsWith(u'+')) entry.remove(0, 1);
      const qsizetype open = entry.lastIndexOf(QStringLiteral(" ("));
      counts[entry.left(open).toUpper()] = entry.mid(open + 2).chopped(1).toInt();
    }
    return counts;
  }
  int ColumnOf(const QString &title) {
    for (int col = 1; col < Cells().ColCount(); ++col)
      if (Cells().Cells(col, 0) == title) return col;
    return -1;
  }
  TValueListPopup *OpenColumn(const QString &title) {
    QLineEdit *input = Input(ColumnOf(title));
    input->setFocus();
    QTest::keyClick(input, Qt::Key_F4);
    return qobject_cast<TValueListPopup *>(QApplication::activePopupWidget());
  }
  int FPackages = -1;
};

// Supply's "2.0-5.5" ranges give their span in volts; UART/SPI/I2C lists EUSART with the devices
// that have one.
TEST_F(PartValueListTest, SupplyGivesItsSpanAndCommunicationItsItemNames) {
  const QString file = PARTSCOPE_SAMPLE_DATA "/PIC18 MCU.csv";
  double low = 1e9, high = -1e9;
  for (const QString &cell : ColumnInFile(file, "Operation Voltage Range"))
    for (const QString &end : cell.split(u'-', Qt::SkipEmptyParts))
      low = std::min(low, end.toDouble()), high = std::max(high, end.toDouble());
  TValueListPopup *popup = OpenColumn("Supply");
  ASSERT_NE(popup, nullptr);
  SaveScreenshot(popup, "supply-value-list");
  EXPECT_EQ(Child<QLabel>(popup, "ValueRange")->text(), QStringLiteral("from %1 V to %2 V").arg(low).arg(high));
  QTest::keyClick(popup->List(), Qt::Key_Escape);

  int eusart = 0;
  for (const QString &cell : ColumnInFile(file, "Digital Communication"))
    eusart += cell.contains(QRegularExpression("(^|, )[1-9]\\d*-EUSART(,|$)")) ? 1 : 0;
  popup = OpenColumn("UART/SPI/I2C");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Entries(popup).contains("+EUSART (" + QString::number(eusart) + ")"))
      << Entries(popup).join(" / ").toStdString();
}

TEST_F(PartValueListTest, PackagesListsEachPackageWithTheDevicesThatComeInIt) {
  const QString file = PARTSCOPE_SAMPLE_DATA "/PIC18 MCU.csv";
  TValueListPopup *popup = OpenPackages();
  ASSERT_NE(popup, nullptr);
  QStringList entries = Entries(popup);
  EXPECT_EQ(Counted(entries), PackagesCounted(file, ""));
  EXPECT_TRUE(entries.contains("+QFN (" + QString::number(PackagesCounted(file, "")["QFN"]) + ")"));
  SaveScreenshot(popup, "package-value-list");
  QTest::keyClick(popup->List(), Qt::Key_Escape);

  // Under the other filters: the devices whose name holds "F4".
  Input(0)->setFocus();
  QTest::keyClicks(Input(0), "f4");
  popup = OpenPackages();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Counted(Entries(popup)), PackagesCounted(file, "F4"));

  // Clear, then the search finds QFN first of those that hold it; Space and Enter write its "=" form.
  QSignalSpy cleared(Child<QPushButton>(popup, "ClearAll"), &QPushButton::clicked);
  QTest::keyClick(popup->List(), Qt::Key_C, Qt::AltModifier);
  ASSERT_TRUE(cleared.wait());  // the button shows the click for a moment
  popup->List()->setFocus();
  QTest::keyClicks(popup->List(), "qfn");
  ASSERT_EQ(popup->SearchField()->text(), "qfn");
  QTest::keyClick(popup->SearchField(), Qt::Key_Down);
  QTest::keyClick(popup->List(), Qt::Key_Home);
  QTest::keyClick(popup->List(), Qt::Key_Space);
  ASSERT_TRUE(Entries(popup).front().startsWith("+QFN (")) << Entries(popup).join(" / ").toStdString();
  QTest::keyClick(popup->List(), Qt::Key_Return);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Input(FPackages)->text(), "=QFN");

  // Opened again, QFN alone is checked.
  popup = OpenPackages();
  ASSERT_NE(popup, nullptr);
  const QStringList checked = Entries(popup).filter(QRegularExpression("^\\+"));
  ASSERT_EQ(checked.size(), 1);
  EXPECT_TRUE(checked.front().startsWith("+QFN ("));
}

}  // namespace
