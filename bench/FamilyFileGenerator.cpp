/*
 * Builds synthetic device tables from a seed, either as Windows-1252 CSV bytes or as rows of
 * decoded strings. Generate fixes the columns, then fills one reused row of cells per record and
 * passes it to a callback that either formats a text line or decodes the cells. One random stream
 * feeds all the cells in turn, so the number and order of draws are part of the result: an added,
 * removed or reordered draw changes the values that follow it. Nothing is kept between calls, so
 * equal arguments repeat the same table.
 */
#include "FamilyFileGenerator.h"

#include "CodePage1252.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace FamilyFileGenerator {
namespace {

// splitmix64: small, fast and the same everywhere (the standard distributions are not).
class TRandom {
public:
  // The seed is the whole state, so two generators built from the same seed give the same
  // sequence.
  explicit TRandom(uint64_t seed) : FState(seed) {}
  uint64_t Next() {
    // Unsigned arithmetic wraps modulo 2^64, so overflow in this addition and in the two
    // multiplications below is well defined and part of the algorithm.
    uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int Below(int n) { return int(((Next() >> 32) * uint64_t(n)) >> 32); }
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them into 0 up to but not
  // including 1.
  double Unit() { return double(Next() >> 11) * 0x1.0p-53; }
  // Because Unit() stays below 1, a p of 0 is never true and a p of 1 always is. A number is drawn
  // in both cases, so the stream advances all the same.
  bool Chance(double p) { return Unit() < p; }
  // Items are equally likely, so repeating one gives it weight: {"Yes", "No", "No"} yields "No"
  // two times in three. The list must not be empty. The returned view outlives the list only
  // because the callers pass string literals.
  std::string_view Pick(std::initializer_list<std::string_view> items) {
    return items.begin()[Below(int(items.size()))];
  }

private:
  uint64_t FState;
};

// What a column's cells look like.
enum class TKind {
  // MakeCell has one case per kind and no default, so a kind added here without a case there would
  // leave its cells empty.
  Device,
  Status,
  Documents,
  Price,
  Architecture,
  TemperatureRange,
  MemoryType,
  CodeGuard,
  YesNo,
  Codec,
  Tool,
  Compiler,
  VoltageRange,
  Mips,
  Eeprom,
  ProgramKBytes,
  ProgramKWords,
  InternalOscillator,
  Ram,
  Pins,
  SmallCount,
  AnalogList,
  CommunicationList,
  CaptureCompare,
  ParallelPort,
  AdBits,
  Mhz,
  MgmtList,
  Timers,
  Usb,
  Packages,
  SleepCurrent,
  Remarks,
  SupplyCurrent,
  Extra
};

struct TColumn {
  // Not owned: it points to a literal in kColumns or into the string given to ColumnAt.
  const char *Title;
  TKind Kind;
};

// The device name first; then titles the loader drops, long titles it shortens and titles it
// keeps, interleaved so that a prefix of the list has some of each.
constexpr std::array<TColumn, 45> kColumns = {{
    {"Device", TKind::Device},
    {"Status", TKind::Status},
    {"Program Memory KBytes", TKind::ProgramKBytes},
    {"RAM", TKind::Ram},
    {"I/O Pins", TKind::Pins},
    {"Operation Voltage Range", TKind::VoltageRange},
    {"Documents", TKind::Documents},
    {"CPU Speed MIPS", TKind::Mips},
    {"Pin Count", TKind::Pins},
    {"Packages", TKind::Packages},
    {"EEPROM Data Memory", TKind::Eeprom},
    {"Volume Pricing", TKind::Price},
    {"Digital Communication", TKind::CommunicationList},
    {"Timers", TKind::Timers},
    {"Analog Peripherals", TKind::AnalogList},
    {"Architecture", TKind::Architecture},
    {"# of A/D Ch.", TKind::SmallCount},
    {"Max A/D Resolution (bits)", TKind::AdBits},
    {"USB", TKind::Usb},
    {"Temperature Range", TKind::TemperatureRange},
    {"Comparators", TKind::SmallCount},
    {"Internal Oscillator", TKind::InternalOscillator},
    {"Memory Type", TKind::MemoryType},
    {"Sleep Current", TKind::SleepCurrent},
    {"Capture/Compare/PWM Peripherals", TKind::CaptureCompare},
    {"Max. CPU Speed MHz", TKind::Mhz},
    {"Code-Guard Security", TKind::CodeGuard},
    {"Hardware RTCC", TKind::YesNo},
    {"Remarks", TKind::Remarks},
    {"nanoWatt", TKind::YesNo},
    {"Program Memory KWords", TKind::ProgramKWords},
    {"DMA Channel", TKind::SmallCount},
    {"ECAN", TKind::SmallCount},
    {"CODEC Interface (I2S, AC97)", TKind::Codec},
    {"Peripheral Pin Select (PPS) Crossbar", TKind::YesNo},
    {"Motor Control PWM Channels", TKind::SmallCount},
    {"LIN", TKind::YesNo},
    {"Recomended Tool", TKind::Tool},
    {"Quadrature Encoder Interface (QEI)", TKind::SmallCount},
    {"Parallel Port", TKind::ParallelPort},
    {"IrDA", TKind::YesNo},
    {"Recommended Compiler", TKind::Compiler},
    {"Cap Touch Channels", TKind::SmallCount},
    {"System Mgmt Features", TKind::MgmtList},
    {"Supply Current", TKind::SupplyCurrent},
}};

// Past the fixed list the title is built in titleStore and the result points into it, so the store
// must outlive the column and stay unchanged while the title is in use. Index 44 is the last fixed
// title and index 45 gives "Extra 1". The index must not be negative.
TColumn ColumnAt(int index, std::string &titleStore) {
  if (index < int(kColumns.size())) return kColumns[size_t(index)];
  titleStore = "Extra " + std::to_string(index - int(kColumns.size()) + 1);
  return {titleStore.c_str(), TKind::Extra};
}

void AppendNumber(std::string &out, int value) { out += std::to_string(value); }

// Joins `count` distinct picks of `items` with ", ".
void AppendList(TRandom &random, std::string &out, std::initializer_list<std::string_view> items, int count) {
  // The picks come out of a copy of the list, and each one is erased once used, so none can
  // repeat. A count above the list's length ends when the pool is empty.
  std::vector<std::string_view> pool(items);
  for (int k = 0; k < count && !pool.empty(); ++k) {
    const int at = random.Below(int(pool.size()));
    if (k > 0) out += ", ";
    out += pool[size_t(at)];
    pool.erase(pool.begin() + at);
  }
}

void MakeDeviceName(TRandom &random, std::string &out) {
  // One name in six has no marker and half are "Active>", by the repeats in the list.
  out += random.Pick({"", "New>", "Active>", "Active>", "Active>", "Mature>"});
  const int family = random.Below(8);
  switch (family) {
  case 0:
    out += "PIC10F";
    AppendNumber(out, 200 + random.Below(23));
    break;
  case 1:
    out += random.Pick({"PIC12F", "PIC12LF"});
    AppendNumber(out, 600 + random.Below(1240));
    break;
  case 2:
    out += random.Pick({"PIC16F", "PIC16LF"});
    AppendNumber(out, 610 + random.Below(1330));
    break;
  case 3:
    out += random.Pick({"PIC18F", "PIC18LF"});
    AppendNumber(out, 13 + random.Below(85));
    out += random.Pick({"K20", "K22", "K80", "J11", "J50", "20", "50"});
    break;
  case 4:
    out += random.Pick({"PIC24FJ", "PIC24HJ", "PIC24EP"});
    // Shifting gives the powers of two 16, 32, 64, 128 and 256.
    AppendNumber(out, 16 << random.Below(5));
    out += random.Pick({"GA0", "GB0", "GP2", "GA1", "MC2"});
    AppendNumber(out, 2 + random.Below(9));
    break;
  case 5:
    out += random.Pick({"dsPIC30F", "dsPIC33FJ", "dsPIC33EP"});
    AppendNumber(out, 2010 + random.Below(4000));
    break;
  case 6:
    out += random.Pick({"dsPIC33FJ", "dsPIC33EP"});
    AppendNumber(out, 32 << random.Below(4));
    out += random.Pick({"GP2", "MC7", "GS6", "MU8"});
    AppendNumber(out, 2 + random.Below(20));
    break;
  // Only 7 gets here, since Below(8) gives 0 to 7.
  default:
    out += "PIC32MX";
    AppendNumber(out, 110 + random.Below(690));
    out += "F";
    AppendNumber(out, 16 << random.Below(6));
    out += random.Pick({"H", "L", "B", "D", ""});
    break;
  }
  // Drawn for each family of names. Nothing here checks that a name is new, so the same one can
  // turn up in several records.
  if (random.Chance(0.05)) out += "-I/SP";  // an ordering code now and then
}

// Appends to `out` without clearing it, so the caller must pass an empty string. The text is the
// plain value; quoting and doubled quotes are left to AppendField.
void MakeCell(TKind kind, TRandom &random, std::string &out) {
  switch (kind) {
  case TKind::Device:
    MakeDeviceName(random, out);
    return;
  case TKind::Status:
    out += random.Pick(
        {"In Production", "In Production", "Future Product", "Not Recommended for new designs", "Obsolete"});
    return;
  case TKind::Documents:
    out += "DS";
    AppendNumber(out, 30000 + random.Below(70000));
    out += char('A' + random.Below(8));
    if (random.Chance(0.3)) {
      out += ", DS80";
      AppendNumber(out, 100 + random.Below(900));
    }
    return;
  case TKind::Price: {
    // 30 to 1229 cents. The last two digits are written one by one to keep leading zeros: 1205
    // gives "12", ".", "0", "5", while AppendNumber(5) would lose the zero.
    const int cents = 30 + random.Below(1200);
    if (random.Chance(0.5)) out += "$";
    AppendNumber(out, cents / 100);
    out += '.';
    out += char('0' + cents / 10 % 10);
    out += char('0' + cents % 10);
    return;
  }
  case TKind::Architecture:
    out += random.Pick({"8-bit", "16-bit", "32-bit"});
    return;
  case TKind::TemperatureRange:
    // The literals are split after the escape because C is a hex digit: "\xB0C" would be read as
    // one oversized escape. The same goes for the A after \xB5 further down. In Windows-1252, B0
    // is the degree sign and B5 the micro sign.
    out +=
        random.Pick({"-40 to 85\xB0"
                     "C",
                     "-40 to 125\xB0"
                     "C",
                     "-40 to 150\xB0"
                     "C",
                     "0 to 70\xB0"
                     "C"});
    return;
  case TKind::MemoryType:
    out += random.Pick({"Flash", "Flash", "OTP", "ROM", "Flash/EEPROM"});
    return;
  case TKind::CodeGuard:
    out += random.Pick({"None", "Basic", "Standard", "Advanced"});
    return;
  case TKind::YesNo:
    out += random.Pick({"Yes", "No", "No"});
    return;
  case TKind::Codec:
    out += random.Pick({"None", "None", "I2S", "I2S, AC97"});
    return;
  case TKind::Tool:
    out += random.Pick({"DM164130-4", "PG164130", "DV164132", "MA180029", "DM240001", "DM320001"});
    return;
  case TKind::Compiler:
    out += random.Pick({"MPLAB XC8", "MPLAB XC16", "MPLAB XC32", "MPLAB C18", "HI-TECH C"});
    return;
  case TKind::VoltageRange:
    out += random.Pick({"1.8", "2.0", "2.3", "2.5", "3.0", "4.5"});
    // The form with " to " contains blanks, so AppendField puts it in quotes; the one with "-"
    // needs none unless " V" follows.
    out += random.Chance(0.9) ? "-" : " to ";
    out += random.Pick({"3.6", "5.5", "5.5"});
    if (random.Chance(0.1)) out += " V";
    return;
  case TKind::Mips:
    out += random.Pick({"1", "2", "4", "5", "8", "10", "12", "16", "30", "40", "60", "70", "80"});
    return;
  case TKind::Eeprom:
    out += random.Pick({"0", "64", "128", "256", "256", "1024", "1 KB"});
    return;
  case TKind::ProgramKBytes:
    out += random.Pick({"0.75", "1.75", "3.5", "7", "14", "28", "32", "64", "128", "256", "512"});
    if (random.Chance(0.15)) out += " KB";
    return;
  case TKind::ProgramKWords:
    out += random.Pick({"0.25", "0.5", "1", "2", "4", "8", "16", "32"});
    return;
  case TKind::InternalOscillator:
    if (random.Chance(0.15)) {
      out += "None";
      return;
    }
    out += random.Pick({"4 MHz", "8 MHz", "16 MHz", "32 MHz", "7.37 MHz"});
    if (random.Chance(0.7)) out += random.Pick({", 31 kHz", ", 32 kHz", ", 512 kHz"});
    return;
  case TKind::Ram:
    out +=
        random.Pick({"16", "24", "64", "128", "256", "368", "768", "1536", "3968", "8192", "16384", "32768", "4 KB"});
    return;
  case TKind::Pins:
    out += random.Pick({"6", "8", "14", "18", "20", "28", "40", "44", "64", "80", "100"});
    return;
  case TKind::SmallCount:
    // The inner draw comes first and sets the range: 0 to 32 in a fifth of the cases, otherwise 0
    // to 8.
    AppendNumber(out, random.Below(random.Chance(0.2) ? 33 : 9));
    return;
  case TKind::AnalogList:
    out += "1-A/D ";
    AppendNumber(out, 4 + random.Below(29));
    out += random.Pick({"x10-bit", "x12-bit", "x8-bit"});
    if (random.Chance(0.6)) {
      out += ", ";
      AppendNumber(out, 1 + random.Below(3));
      out += "-Comparators";
    }
    return;
  case TKind::CommunicationList:
    // The length, 1 to 4, is drawn as an argument and so before the picks made inside AppendList.
    AppendList(
        random, out,
        {"1-UART", "2-UART", "1-A/E/USART", "2-SPI", "1-SPI", "1-I2C", "2-I2C", "1-MSSP(SPI/I2C)", "1-CAN", "1-USB"},
        1 + random.Below(4));
    return;
  case TKind::CaptureCompare:
    if (random.Chance(0.5)) {
      AppendNumber(out, random.Below(9));
      out += '/';
      AppendNumber(out, random.Below(9));
      out += '/';
      AppendNumber(out, random.Below(9));
    } else {
      AppendList(random, out, {"1 CCP", "2 CCP", "1 ECCP", "2 ECCP", "3 ECCP", "5 CCP"}, 1 + random.Below(2));
    }
    return;
  case TKind::ParallelPort:
    out += random.Pick({"None", "None", "PMP", "PSP"});
    return;
  case TKind::AdBits:
    out += random.Pick({"8", "10", "10", "12"});
    return;
  case TKind::Mhz:
    out += random.Pick({"4", "8", "20", "32", "40", "48", "64", "80"});
    return;
  case TKind::MgmtList:
    AppendList(random, out, {"BOR", "LVD", "POR", "WDT", "HLVD", "PBOR", "PWRT"}, 1 + random.Below(5));
    return;
  case TKind::Timers:
    AppendNumber(out, 1 + random.Below(4));
    out += " x 8-bit, ";
    AppendNumber(out, 1 + random.Below(5));
    out += " x 16-bit";
    return;
  case TKind::Usb:
    out += random.Pick({"None", "None", "FS Device", "FS Device/Host/OTG"});
    return;
  case TKind::Packages:
    // Inch marks are written as quotes, which the file doubles.
    AppendList(random, out,
               {"28/SPDIP 0.3\"", "28/SOIC", "28/SSOP", "40/PDIP 0.6\"", "44/TQFP", "44/QFN", "64/TQFP", "8/DFN"},
               1 + random.Below(3));
    return;
  case TKind::SleepCurrent:
    out +=
        random.Pick({"0.02 \xB5"
                     "A",
                     "20 nA", "50 nA",
                     "0.1 \xB5"
                     "A",
                     "1 \xB5"
                     "A"});
    return;
  case TKind::Remarks:
    // Leaves the text empty in 70% of the records. Generate therefore exempts this kind from its
    // own share of empty cells.
    if (random.Chance(0.7)) return;
    out += random.Pick({"Replaces \"PIC16F877A\"", "Pin compatible with PIC18F4520", "See errata", "ECAN \x96 1 module",
                        "\"LF\" part: 1.8-3.6 V"});
    return;
  case TKind::SupplyCurrent:
    AppendNumber(out, 20 + random.Below(400));
    out +=
        " \xB5"
        "A/MHz";
    return;
  case TKind::Extra:
    AppendNumber(out, random.Below(1000));
    return;
  }
}

struct TCell {
  std::string Text;     // Windows-1252 bytes, as the value reads after splitting
  bool Quoted = false;  // written in quotes although it needs none
};

// Makes every record in turn and hands it to `sink(cells, blankAsBlanks)`; the first call
// carries the titles. Both the file writer and the in-memory rows come from here, so they
// hold the same values.
template <class TSink>
void Generate(int records, int fields, double blankFirstFieldShare, unsigned seed, TSink &&sink) {
  // At least one column is made, and a negative record count gives the titles alone.
  fields = std::max(fields, 1);
  records = std::max(records, 0);
  // XOR maps different seeds to different starting states.
  TRandom random(0x5EED0000ull ^ seed);
  std::vector<TColumn> columns;
  // Sized once and not resized, because the columns point into these strings. Growing the vector
  // would move them, and a short string carries its characters inside itself, so the titles would
  // dangle.
  std::vector<std::string> extraTitles(static_cast<size_t>(fields));
  for (int c = 0; c < fields; ++c) columns.push_back(ColumnAt(c, extraTitles[size_t(c)]));

  // One row of cells serves all the records, so a sink must copy what it wants to keep.
  std::vector<TCell> cells(static_cast<size_t>(fields));
  for (int c = 0; c < fields; ++c) cells[size_t(c)].Text = columns[size_t(c)].Title;
  sink(cells, false);

  for (int r = 0; r < records; ++r) {
    bool blankAsBlanks = false;
    // The draws do not depend on `records`, so a shorter table is the beginning of a longer one
    // with the same other arguments. A different `fields` shifts the stream from the second record
    // on.
    for (int c = 0; c < fields; ++c) {
      TCell &cell = cells[size_t(c)];
      cell.Text.clear();
      cell.Quoted = false;
      const TKind kind = columns[size_t(c)].Kind;
      if (c == 0) {
        if (random.Chance(blankFirstFieldShare)) {
          // Half of the records without a name get the blanks, the others a plainly empty field.
          // The cell's text is empty in both.
          blankAsBlanks = random.Chance(0.5);  // written as blanks that reading drops
          continue;
        }
      } else if (kind != TKind::Remarks && random.Chance(0.1)) {
        // The kind is tested first, so a Remarks cell makes no draw here.
        continue;  // an empty cell
      }
      MakeCell(kind, random, cell.Text);
      // Matters only to the file writer, and only for a text that is not empty.
      cell.Quoted = random.Chance(0.1);
    }
    sink(cells, blankAsBlanks);
  }
}

// Appends one value so that splitting the line gives it back: quotes doubled, and the whole
// value in quotes when it holds a blank, a comma or a quote (or when asked to).
void AppendField(std::string &line, std::string_view value, bool quoted) {
  // An empty value writes nothing, not even a pair of quotes, whatever `quoted` says.
  if (value.empty()) return;
  quoted = quoted || value.find_first_of(" \t,\"") != std::string_view::npos;
  if (quoted) line += '"';
  for (char ch : value) {
    // A value holding a quote is already marked as quoted above, so doubled quotes stand only
    // inside a quoted field. The value 28/SPDIP 0.3" is written as "28/SPDIP 0.3""", where the
    // last quote closes the field.
    if (ch == '"') line += '"';
    line += ch;
  }
  if (quoted) line += '"';
}

}  // namespace

QStringList ColumnTitles(int fields) {
  QStringList titles;
  std::string store;
  // The store is overwritten for each extra column, which works because fromLatin1 copies the
  // title before the next call.
  for (int c = 0; c < std::max(fields, 1); ++c) titles.append(QString::fromLatin1(ColumnAt(c, store).Title));
  return titles;
}

QByteArray MakeFamilyFile(int records, int fields, double blankFirstFieldShare, unsigned seed) {
  std::string text;
  // Ten bytes a field is only an estimate that saves regrowth: 65,536 records of 45 fields reserve
  // about 29.5 million bytes. The factors are widened to size_t before multiplying, so the product
  // is not computed in int.
  text.reserve(size_t(std::max(records, 0) + 1) * size_t(std::max(fields, 1)) * 10);
  Generate(records, fields, blankFirstFieldShare, seed, [&](const std::vector<TCell> &cells, bool blankAsBlanks) {
    // The first cell is empty in this case, so the line starts with three blanks and then the
    // comma, if there is a second field.
    if (blankAsBlanks) text += "   ";
    for (size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) text += ',';
      AppendField(text, cells[c].Text, cells[c].Quoted);
    }
    text += "\r\n";
  });
  return QByteArray(text.data(), qsizetype(text.size()));
}

void WriteFamilyFile(const QString &path, int records, int fields, double blankFirstFieldShare, unsigned seed) {
  const QByteArray bytes = MakeFamilyFile(records, fields, blankFirstFieldShare, seed);
  QFile file(path);
  // QFile buffers its writes, so a full disk may show only at the flush; a short write counts as a
  // failure too. When this throws after opening, the old content is already gone and a partial
  // file may remain.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  file.close();
}

QList<QStringList> MakeFamilyRows(int records, int fields, double blankFirstFieldShare, unsigned seed) {
  QList<QStringList> rows;
  rows.reserve(std::max(records, 0) + 1);
  // The blanks flag and the Quoted marks are ignored, since they change only how a value is
  // written, not the value that is read back.
  Generate(records, fields, blankFirstFieldShare, seed, [&](const std::vector<TCell> &cells, bool) {
    QStringList row;
    row.reserve(qsizetype(cells.size()));
    for (const TCell &cell : cells)
      row.append(DecodeWindows1252(QByteArrayView(cell.Text.data(), qsizetype(cell.Text.size()))));
    rows.append(std::move(row));
  });
  return rows;
}

}  // namespace FamilyFileGenerator
