// Any bytes as the [View] section of a settings file beside the program's own section, read,
// applied to a small table and written back:
//   reading and applying never fail;
//   the view written back reads as the same view, and writing what was read changes no byte
//   (writing is idempotent); so does the view taken from the table it was applied to;
//   the [Partscope] section keeps every byte, and so does everything before the [View] section.
#include "CsvReference.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "ViewSection.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QByteArray kProgramSection = "[Partscope]\r\nMikroProgPath=C:\\PIC data\\\r\nSelection=3\r\n";

int NoWidth(const QString &, const QString &) { return 0; }

// Titles that repeat, differ only in case, hold what settings text escapes, and a numeric one.
TStringGrid SmallTable() {
  const std::vector<QStringList> rows = {
      {"Device", "Pins", "pins", "Pins", "USB", "a,b=c", QString::fromUtf8(" \xC3\xA9%\" ")},
      {"PIC18F2550", "28", "x", "28", "Full Speed", "1", "\xE2\x82\xAC"},
      {"PIC16F84A", "18", "", "N/A", "None", "", "2"},
  };
  TStringGrid grid(int(rows[0].size()), int(rows.size()), &NoWidth);
  for (size_t row = 0; row < rows.size(); ++row) grid.SetRows(int(row), rows[row]);
  return grid;
}

QByteArray Read(const QString &file) {
  QFile in(file);
  FUZZ_CHECK(in.open(QIODevice::ReadOnly), "cannot read %s", qPrintable(file));
  return in.readAll();
}

std::string Dump(const TStoredView &view) {
  std::string out = "hidden " + fuzz::Dump(view.HiddenTitles) + " filters";
  for (const TTitledInputs &filter : view.Filters)
    out += " " + fuzz::Dump(filter.Title) + "=" + fuzz::Dump(filter.Inputs);
  out += " any " + fuzz::Dump(view.AnyColumnFilter) + " all " + std::to_string(view.AllFamilies) + " compare";
  for (const TDeviceKey &key : view.Compare) out += " " + fuzz::Dump(key.Family) + "/" + fuzz::Dump(key.Name);
  if (view.Geometry) {
    const QRect &r = view.Geometry->Normal;
    out += " geometry " + std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) + "," +
           std::to_string(r.height()) + (view.Geometry->Maximized ? " maximized" : "");
  }
  return out;
}

// Writes the view, reads it back and writes that again: the same view, no byte changed.
void CheckWrittenBack(TIniFile &settings, const TStoredView &view, const TIniKeys &programKeys) {
  WriteStoredView(settings, view);
  const QByteArray written = Read(settings.FileName());
  FUZZ_CHECK(written.startsWith(kProgramSection), "the program's section changed: %s",
             written.left(200).toHex().constData());
  FUZZ_CHECK(settings.ReadSectionValues(QStringLiteral("Partscope")) == programKeys, "the program's keys changed");
  const TStoredView back = ReadStoredView(settings);
  FUZZ_CHECK(back == view, "written %s\n  read back %s", Dump(view).c_str(), Dump(back).c_str());
  WriteStoredView(settings, back);
  FUZZ_CHECK(Read(settings.FileName()) == written, "writing the view read back changed the file");
}

// The view applied to the table and taken from it again, with what the window adds to it.
TStoredView AppliedAndTaken(const TStoredView &view, const TStringGrid &grid) {
  TGridFilter filter;
  THiddenColumns hidden;
  ApplyView(view, grid, filter, hidden);
  TStoredView taken = CaptureView(grid, filter, hidden);
  taken.Geometry = view.Geometry;
  taken.AllFamilies = view.AllFamilies;
  taken.Compare = view.Compare;
  return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const QTemporaryDir dir(fuzz::ScratchFolder());
  const QString file = dir.filePath(QStringLiteral("Partscope.ini"));
  fuzz::WriteFile(file,
                  kProgramSection + "[View]\r\n" + QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

  TIniFile settings(file);
  const TIniKeys programKeys = settings.ReadSectionValues(QStringLiteral("Partscope"));
  const TStoredView read = ReadStoredView(settings);

  const TStringGrid grid = SmallTable();
  const TStoredView taken = AppliedAndTaken(read, grid);

  CheckWrittenBack(settings, read, programKeys);
  CheckWrittenBack(settings, taken, programKeys);
  // Applied again, the view taken from the table gives the same table.
  const TStoredView retaken = AppliedAndTaken(taken, grid);
  FUZZ_CHECK(retaken == taken, "taken %s\n  applied and taken again %s", Dump(taken).c_str(), Dump(retaken).c_str());
  return 0;
}
