// What the reader says a cell states: its items, quantities with every prefix and unit, ranges
// with every joiner, counted items, and hostile texts that state nothing or little.
#include "CellReading.h"
#include "ColumnSort.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

QString UnitName(TUnitKind unit) {
  static const char *names[] = {"", "Hz", "V", "A", "W", "B", "bit", "s", "C", "%", "$", "EUR"};
  return QString::fromLatin1(names[int(unit)]);
}

QString Written(const TQuantity &q) { return QString::number(q.Value, 'g', 15) + UnitName(q.Unit); }

// The reading in one line: "q:" quantities, "r:" ranges, "c:" counted items (name*count), each
// kind left out when empty; items are checked apart.
QString Described(const TCellReading &reading) {
  QStringList parts;
  QStringList quantities, ranges, counted;
  for (const TQuantity &q : reading.Quantities) quantities << Written(q);
  for (const TRange &r : reading.Ranges) ranges << Written(r.Low) + ".." + Written(r.High);
  for (const TCountedItem &c : reading.Counted) counted << c.Name + "*" + QString::number(c.Count);
  if (!quantities.isEmpty()) parts << "q:" + quantities.join(' ');
  if (!ranges.isEmpty()) parts << "r:" + ranges.join(' ');
  if (!counted.isEmpty()) parts << "c:" + counted.join(", ");
  return parts.join(" / ");
}

struct TCase {
  const char *Cell;
  const char *Stated;
};

TEST(CellReading, ReadsWhatCellsState) {
  const TCase cases[] = {
      // Plain numbers, as the sort converts them.
      {"3.3", "q:3.3"},
      {"-5", "q:-5"},
      {"+.5", "q:0.5"},
      {"1e3", "q:1000"},
      {"41.667", "q:41.667"},
      // Every prefix, with and without a blank.
      {"5 pA", "q:5e-12A"},
      {"5nA", "q:5e-09A"},
      {"0.1 \xc2\xb5s", "q:1e-07s"},
      {"0.1 \xce\xbcs", "q:1e-07s"},
      {"100us", "q:0.0001s"},
      {"20 mA", "q:0.02A"},
      {"31 kHz", "q:31000Hz"},
      {"16MHz", "q:16000000Hz"},
      {"2 GHz", "q:2000000000Hz"},
      {"64K", "q:64000"},
      // Every unit.
      {"3.3V", "q:3.3V"},
      {"1 A", "q:1A"},
      {"500 mW", "q:0.5W"},
      {"125\xc2\xb0"
       "C",
       "q:125C"},
      {"125C", "q:125C"},
      {"10%", "q:10%"},
      {"$0.39", "q:0.39$"},
      {"$ 1.35", "q:1.35$"},
      {"0.39$", "q:0.39$"},
      {"\xe2\x82\xac"
       "2",
       "q:2EUR"},
      {"2 s", "q:2s"},
      // Before bytes and bits, K, k, M and G are powers of 1024.
      {"64 KB", "q:65536B"},
      {"2kB", "q:2048B"},
      {"32 MB DDR2", "q:33554432B"},
      {"1 Gbit", "q:1073741824bit"},
      {"16 bytes", "q:16B"},
      {"8 bits", "q:8bit"},
      // Words after a quantity do not change it; a number inside a word is none.
      {"8 MHz FRC", "q:8000000Hz"},
      {"PIC18F242", "c:PIC18F242*1"},
      {"3 Op Amps", "c:Op Amps*3"},
      // Several quantities: "/" shares the unit after the last.
      {"4/8 MHz", "q:4000000Hz 8000000Hz"},
      {"16/48 MHz", "q:16000000Hz 48000000Hz"},
      // Ranges with every joiner; a unit after the second applies to a first without one.
      {"2.0-5.5", "r:2..5.5"},
      {"-40 to 85\xc2\xb0"
       "C",
       "r:-40C..85C"},
      {"31 kHz-8 MHz", "r:31000Hz..8000000Hz"},
      {"1.8V~3.6V", "r:1.8V..3.6V"},
      {"1.8~3.6 V", "r:1.8V..3.6V"},
      {"1..5", "r:1..5"},
      {"1 \xe2\x80\x93 5", "r:1..5"},
      {"1\xe2\x80\xa6"
       "5",
       "r:1..5"},
      {"1-5 MHz", "r:1000000Hz..5000000Hz"},
      {"-40--10", "r:-40..-10"},
      {"-40 to 125\xc2\xb0"
       "C, -40 to 150\xc2\xb0"
       "C",
       "r:-40C..125C -40C..150C"},
      // Counted items and names.
      {"2-UART, 2-SPI, 2-I2C", "c:UART*2, SPI*2, I2C*2"},
      {"1-EUSART, 1-MSSP (SPI/I2C)", "c:EUSART*1, MSSP (SPI/I2C)*1"},
      {"1 x 8-bit, 3 x 16-bit", "c:8-bit*1, 16-bit*3"},
      {"5 IC, 5 OC/PWM", "c:IC*5, OC/PWM*5"},
      {"2 CCP", "c:CCP*2"},
      {"3\xc3\x97UART", "c:UART*3"},
      {"2 x Full Speed OTG", "c:Full Speed OTG*2"},
      {"USB; ECAN", "c:USB*1, ECAN*1"},
      {"DFN (2x3) also available", "c:DFN (2x3) also available*1"},
      // Hostile texts.
      {"", ""},
      {" , ;; ,", ""},
      {"(", "c:(*1"},
      {"1.2.3", "c:1.2.3*1"},
      {"--", "c:--*1"},
      {"$", "c:$*1"},
      {"-", "c:-*1"},
      {"1e", "c:1e*1"},
      {"2x", "c:2x*1"},
      {"0x1F", "c:0x1F*1"},
  };
  for (const TCase &c : cases) {
    const QString cell = QString::fromUtf8(c.Cell);
    EXPECT_EQ(Described(ReadCell(cell)).toStdString(), c.Stated) << c.Cell;
  }
}

TEST(CellReading, ItemsAreThePartsOutsideParentheses) {
  const struct {
    const char *Cell;
    QStringList Items;
  } cases[] = {
      {"PDIP, SOIC, SSOP", {"PDIP", "SOIC", "SSOP"}},
      {"1-MSSP (SPI/I2C)", {"1-MSSP (SPI/I2C)"}},
      {" a ; b,c ", {"a", "b", "c"}},
      {"a (b, (c; d)), e", {"a (b, (c; d))", "e"}},
      {"a (b, c", {"a (b, c"}},
      {"a), b", {"a)", "b"}},
      {",,", {}},
  };
  for (const auto &c : cases) EXPECT_EQ(ReadCell(QString::fromUtf8(c.Cell)).Items, c.Items) << c.Cell;
}

// A plain number is the value the sort gives the cell, to the last bit.
TEST(CellReading, PlainNumbersAreTheSortsValues) {
  for (const char *text : {"3.3", "0.1", "2.35", "41.667", "-0.0", "1e-7", "123456789.123456789", ".5", "5."}) {
    double sorted = 0;
    ASSERT_TRUE(IsNumberCell(QString(text), sorted)) << text;
    const TCellReading reading = ReadCell(QString(text));
    ASSERT_EQ(reading.Quantities.size(), 1u) << text;
    EXPECT_EQ(reading.Quantities[0].Value, sorted) << text;
  }
}

TEST(CellReading, AnOperandIsExactlyOneQuantity) {
  TQuantity q;
  ASSERT_TRUE(ReadQuantity(u" 16MHz ", q));
  EXPECT_EQ(q.Value, 16e6);
  EXPECT_EQ(q.Unit, TUnitKind::Hertz);
  ASSERT_TRUE(ReadQuantity(u"$1", q));
  EXPECT_EQ(q.Unit, TUnitKind::Dollar);
  for (const char16_t *no : {u"", u"abc", u"16 MHz FRC", u"1-5", u"4/8", u"2-UART", u"$"})
    EXPECT_FALSE(ReadQuantity(no, q)) << QString::fromUtf16(no).toStdString();
}

// Long hostile cells are read without trouble; what they state is what their parts state.
TEST(CellReading, LongHostileCellsAreRead) {
  const QString many = QString("1-").repeated(20000) + "UART";
  EXPECT_EQ(ReadCell(many).Ranges.size(), 10000u);
  const QString blanks = "5" + QString(100000, u' ') + "x";
  EXPECT_EQ(Described(ReadCell(blanks)).toStdString(), "c:x*5");
  const QString open = QString(50000, u'(') + "1, 2";
  EXPECT_EQ(ReadCell(open).Items.size(), 1);
  const QString digits = QString(100000, u'9') + "x";
  EXPECT_TRUE(ReadCell(digits).Quantities.empty());
}

}  // namespace
