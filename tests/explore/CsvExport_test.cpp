// The CSV (UTF-8) export: its bytes, the guard against formulas, and hostile cells read back by
// Python's csv module, as a spreadsheet or a script would read them.
#include "CsvExport.h"
#include "Export.h"
#include "HostileCells.h"
#include "QtPrinters.h"
#include "TableLines.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace {

TEST(CsvExport, AFormulaGetsAQuoteBeforeItAndANumberDoesNot) {
  struct TCase {
    const char *Cell;
    bool Guarded;
  };
  // "=", "+" and "@" at the start are guarded whatever follows, so even "+1" is. After "-" it
  // depends on the rest: "-40" and "-1.5e3" are numbers and stay, "-A1" and "--1" are guarded.
  // Only the very first character counts, so " =1" stays.
  const TCase cases[] = {
      {"=1+1", true}, {"+1", true},      {"@SUM(A1)", true}, {"-A1", true},   {"--1", true},  {"-.5", true},
      {"-40", false}, {"-1.5e3", false}, {"- 3", false},     {"-\t3", false}, {"-", false},   {"", false},
      {"a=b", false}, {" =1", false},    {"'=1", false},     {"40", false},   {"N/A", false},
  };
  for (const TCase &c : cases) {
    const QString cell = QString::fromUtf8(c.Cell);
    EXPECT_EQ(RunsAsFormula(cell), c.Guarded) << c.Cell;
    EXPECT_EQ(SpreadsheetSafe(cell), c.Guarded ? "'" + cell : cell) << c.Cell;
  }
}

TEST(CsvExport, UnicodeWithAByteOrderMarkCommonQuotingAndCrLf) {
  const QByteArray bytes = CsvUtf8Bytes(TableOfLines({
      {"Name", "Note", "More"},
      {"A", "x,\"y\"", QString::fromUtf8("\u00e9\u03a9")},
      {"=B", "line\nbreak", ""},
      {"=a,b", "", "plain text"},
  }));
  // The guard comes before the quoting: "=a,b" first becomes "'=a,b" and is then put in quotes for
  // its comma. A line break inside a cell stays a bare LF, while the lines end in CR LF.
  EXPECT_EQ(bytes,
            "\xEF\xBB\xBF"
            "Name,Note,More\r\n"
            "A,\"x,\"\"y\"\"\",\xC3\xA9\xCE\xA9\r\n"
            "'=B,\"line\nbreak\",\r\n"
            "\"'=a,b\",,plain text\r\n");
  // A table without lines still gets its byte order mark.
  EXPECT_EQ(CsvUtf8Bytes(TableOfLines({})), "\xEF\xBB\xBF");
}

// The file as Python's csv module reads it: its lines of cells.
std::vector<QStringList> ReadWithPython(const QString &file) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_FALSE(python.isEmpty()) << "python3 is among the packages the build installs";
  QProcess process;
  // newline='' hands the line ends to the csv module untouched, and utf-8-sig takes off the byte
  // order mark, which would otherwise stick to the first cell. json.dump writes plain ASCII, so
  // the console's encoding does not matter.
  process.start(python, {"-c",
                         "import csv, json, sys\n"
                         "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                         "    json.dump(list(csv.reader(f)), sys.stdout)\n",
                         file});
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  std::vector<QStringList> lines;
  for (const QJsonValue &line : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
    QStringList cells;
    for (const QJsonValue &cell : line.toArray()) cells << cell.toString();
    lines.push_back(cells);
  }
  return lines;
}

TEST(CsvExport, HostileCellsReadBackThroughPythonsCsvModule) {
  const std::vector<QStringList> cells = HostileCells();
  TTempDir dir;
  const QString file = dir.File(QStringLiteral("export.csv"));
  WriteExport(file, TableOfLines(cells), TExportFormat::CsvUtf8);
  const std::vector<QStringList> read = ReadWithPython(file);
  // The sizes must agree before the loops index both tables.
  ASSERT_EQ(read.size(), cells.size());
  for (size_t row = 0; row < cells.size(); ++row) {
    ASSERT_EQ(read[row].size(), cells[row].size()) << row;
    for (qsizetype col = 0; col < cells[row].size(); ++col)
      EXPECT_EQ(read[row][col], SpreadsheetSafe(cells[row][col])) << row << ", " << col;
  }
}

}  // namespace
