// The reader of what a cell states, under two kinds of input:
//   any text (Windows-1252, UTF-16 or a dense alphabet) must be read without a crash, into items
//   that are non-empty and trimmed, and no more items than the cell has separators plus one;
//   a cell built from a grammar of items (a quantity with or without prefix and unit, "$" before
//   a number, numbers joined by "/" before one unit, a range with any joiner, a counted item, a
//   name) must read back what was built: its items, and its quantities, ranges and counted items
//   with their values (within rounding), units and counts. The expected values come from the
//   built parts alone: the number's text through strtod, scaled by the prefix's power.
#include "CellReading.h"
#include "FuzzSupport.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char16_t kAlphabet[] = {'0', '1', '5', '9', '.', '-', '+', 'e',  ' ',  ',',  ';',    '(',    ')',    '/',
                              '~', 'x', 'k', 'K', 'M', 'm', 'u', 'H',  'z',  'V',  'A',    'B',    'C',    's',
                              '$', '%', 't', 'o', 'U', 'R', 'T', 0xB0, 0xB5, 0xD7, 0x2013, 0x2026, 0x20AC, '\t'};

// The bytes, consumed one at a time; zeros once they run out.
struct TBytes {
  const uint8_t *Data;
  size_t Size, At = 0;
  unsigned Next(unsigned range) { return At < Size ? Data[At++] % range : 0; }
};

struct TUnitText {
  const char *Text;
  TUnitKind Unit;
};
const TUnitText kUnitTexts[] = {{"Hz", TUnitKind::Hertz},  {"V", TUnitKind::Volt},   {"A", TUnitKind::Ampere},
                                {"W", TUnitKind::Watt},    {"B", TUnitKind::Byte},   {"bytes", TUnitKind::Byte},
                                {"bit", TUnitKind::Bit},   {"s", TUnitKind::Second}, {"\u00B0C", TUnitKind::Celsius},
                                {"C", TUnitKind::Celsius}, {"%", TUnitKind::Percent}};
struct TPrefixText {
  const char *Text;
  int Power;
};
const TPrefixText kPrefixes[] = {{"p", -4}, {"n", -3}, {"\u00B5", -2}, {"u", -2}, {"m", -1},
                                 {"k", 1},  {"K", 1},  {"M", 2},       {"G", 3}};
const char *kNames[] = {"UART", "EUSART", "IC", "CCP", "MSSP (SPI/I2C)", "Op Amps", "OC/PWM", "SENT"};
const char *kAnyNames[] = {"8-bit", "16-bit PWM", "10/12-bit ADC", "Full Speed OTG"};
const char *kJoiners[] = {"-", " - ", "\u2013", " to ", "~", "..", "\u2026"};

struct TExpected {
  double Value;
  TUnitKind Unit;
};

std::string Number(TBytes &bytes, bool sign) {
  std::string text = sign && bytes.Next(3) == 0 ? "-" : "";
  text += std::to_string(bytes.Next(1000));
  if (bytes.Next(2)) text += "." + std::to_string(bytes.Next(100));
  return text;
}

double Scale(int power, TUnitKind unit) {
  const bool binary = power > 0 && (unit == TUnitKind::Byte || unit == TUnitKind::Bit);
  return std::pow(binary ? 1024.0 : 1000.0, power);
}

// A quantity's text and what it states; `unit` false leaves the unit (and prefix) out.
std::string Quantity(TBytes &bytes, bool sign, bool unit, TExpected &expected, int &power) {
  const std::string number = Number(bytes, sign);
  const double value = std::strtod(number.c_str(), nullptr);
  power = 0;
  expected = {value, TUnitKind::None};
  if (!unit) return number;
  const std::string blank = bytes.Next(2) ? " " : "";
  const TUnitText &u = kUnitTexts[bytes.Next(std::size(kUnitTexts))];
  std::string prefix;
  if (u.Unit != TUnitKind::Percent && bytes.Next(2)) {
    const TPrefixText &p = kPrefixes[bytes.Next(std::size(kPrefixes))];
    prefix = p.Text;
    power = p.Power;
  }
  expected = {value * Scale(power, u.Unit), u.Unit};
  return number + blank + prefix + u.Text;
}

struct TBuilt {
  QStringList Items;
  std::vector<TExpected> Quantities;
  std::vector<std::pair<TExpected, TExpected>> Ranges;
  std::vector<std::pair<QString, int>> Counted;
};

void BuildItem(TBytes &bytes, TBuilt &built) {
  std::string text;
  TExpected a{}, b{};
  int powerA = 0, powerB = 0;
  switch (bytes.Next(6)) {
  case 0:
    text = Quantity(bytes, true, true, a, powerA);
    built.Quantities.push_back(a);
    break;
  case 1: {  // "$0.39"
    const std::string number = Number(bytes, false);
    text = "$" + std::string(bytes.Next(2) ? " " : "") + number;
    built.Quantities.push_back({std::strtod(number.c_str(), nullptr), TUnitKind::Dollar});
    break;
  }
  case 2: {  // "4/8 MHz": the unit after the last is every one's
    const unsigned count = 2 + bytes.Next(2);
    std::vector<double> numbers;
    for (unsigned i = 0; i + 1 < count; ++i) {
      const std::string number = Number(bytes, false);
      text += number + "/";
      numbers.push_back(std::strtod(number.c_str(), nullptr));
    }
    text += Quantity(bytes, false, true, b, powerB);
    for (const double number : numbers) built.Quantities.push_back({number * Scale(powerB, b.Unit), b.Unit});
    built.Quantities.push_back(b);
    break;
  }
  case 3: {  // a range; a first end without unit takes the second's
    const bool firstUnit = bytes.Next(2);
    text = Quantity(bytes, true, firstUnit, a, powerA);
    text += kJoiners[bytes.Next(std::size(kJoiners))];
    text += Quantity(bytes, true, true, b, powerB);
    if (!firstUnit) a = {a.Value * Scale(powerB, b.Unit), b.Unit};
    built.Ranges.push_back({a, b});
    break;
  }
  case 4: {  // a counted item
    const unsigned count = bytes.Next(100);
    if (bytes.Next(2)) {
      const char *name = kAnyNames[bytes.Next(std::size(kAnyNames))];
      text = std::to_string(count) + (bytes.Next(2) ? " x " : "\u00D7") + name;
      built.Counted.push_back({QString::fromUtf8(name), int(count)});
    } else {
      const char *name = kNames[bytes.Next(std::size(kNames))];
      text = std::to_string(count) + (bytes.Next(2) ? "-" : " ") + name;
      built.Counted.push_back({QString::fromUtf8(name), int(count)});
    }
    break;
  }
  default: {  // a name alone
    const char *name = kNames[bytes.Next(std::size(kNames))];
    text = name;
    built.Counted.push_back({QString::fromUtf8(name), 1});
    break;
  }
  }
  built.Items << QString::fromUtf8(text);
}

bool Near(double a, double b) { return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); }

bool Same(const TQuantity &q, const TExpected &e) { return q.Unit == e.Unit && Near(q.Value, e.Value); }

void CheckGrammar(TBytes &bytes) {
  TBuilt built;
  const unsigned items = 1 + bytes.Next(4);
  QString cell;
  for (unsigned i = 0; i < items; ++i) {
    BuildItem(bytes, built);
    if (i + 1 < items)
      cell += built.Items.back() + (bytes.Next(2) ? ", " : ";");
    else
      cell += built.Items.back();
  }
  const TCellReading reading = ReadCell(cell);
  FUZZ_CHECK(reading.Items == built.Items, "cell %s: items %s", fuzz::Dump(cell).c_str(),
             fuzz::Dump(reading.Items).c_str());
  FUZZ_CHECK(reading.Quantities.size() == built.Quantities.size(), "cell %s: %zu quantities, built %zu",
             fuzz::Dump(cell).c_str(), reading.Quantities.size(), built.Quantities.size());
  for (size_t i = 0; i < built.Quantities.size(); ++i)
    FUZZ_CHECK(Same(reading.Quantities[i], built.Quantities[i]),
               "cell %s: quantity %zu is %.17g (unit %d), built %.17g", fuzz::Dump(cell).c_str(), i,
               reading.Quantities[i].Value, int(reading.Quantities[i].Unit), built.Quantities[i].Value);
  FUZZ_CHECK(reading.Ranges.size() == built.Ranges.size(), "cell %s: %zu ranges, built %zu", fuzz::Dump(cell).c_str(),
             reading.Ranges.size(), built.Ranges.size());
  for (size_t i = 0; i < built.Ranges.size(); ++i)
    FUZZ_CHECK(
        Same(reading.Ranges[i].Low, built.Ranges[i].first) && Same(reading.Ranges[i].High, built.Ranges[i].second),
        "cell %s: range %zu is %.17g..%.17g", fuzz::Dump(cell).c_str(), i, reading.Ranges[i].Low.Value,
        reading.Ranges[i].High.Value);
  FUZZ_CHECK(reading.Counted.size() == built.Counted.size(), "cell %s: %zu counted, built %zu",
             fuzz::Dump(cell).c_str(), reading.Counted.size(), built.Counted.size());
  for (size_t i = 0; i < built.Counted.size(); ++i)
    FUZZ_CHECK(reading.Counted[i].Name == built.Counted[i].first && reading.Counted[i].Count == built.Counted[i].second,
               "cell %s: counted %zu is %s*%d", fuzz::Dump(cell).c_str(), i,
               fuzz::Dump(reading.Counted[i].Name).c_str(), reading.Counted[i].Count);
}

void CheckAnyText(const QString &cell) {
  const TCellReading reading = ReadCell(cell);
  const qsizetype separators = cell.count(u',') + cell.count(u';');
  FUZZ_CHECK(reading.Items.size() <= separators + 1, "cell %s: %lld items", fuzz::Dump(cell).c_str(),
             static_cast<long long>(reading.Items.size()));
  for (const QString &item : reading.Items)
    FUZZ_CHECK(!item.isEmpty() && fuzz::TrimmedView(item).size() == item.size(), "cell %s: item %s",
               fuzz::Dump(cell).c_str(), fuzz::Dump(item).c_str());
  TQuantity quantity;
  ReadQuantity(cell, quantity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    TBytes bytes{data + 1, size - 1};
    CheckGrammar(bytes);
  } else {
    CheckAnyText(fuzz::TextFromInput(data + 1, size - 1, QStringView(kAlphabet, std::size(kAlphabet))));
  }
  return 0;
}
