// The writers Partscope adds meet the faults every writer of the program meets
// (WriteFaultSuite.h): the export in both formats, and the remembered view, whose settings file
// stays byte for byte as it was. And an export's file name that is a folder is refused with the
// name. (One file: the suite's tests may be defined once per test program.)
#include "Exceptions.h"
#include "Export.h"
#include "TableLines.h"
#include "ViewSection.h"
#include "WriteFaultSuite.h"

namespace {

// 2,000 rows of 12 bytes and more: past the 8 KB the full-disk fault leaves.
TTableSource LargeTable() {
  std::vector<QStringList> lines = {{"Name", "Note"}};
  for (int i = 0; i < 2000; ++i) lines.push_back({QStringLiteral("PIC%1").arg(i), "a b"});
  return TableOfLines(std::move(lines));
}

QString ExportTo(const QString &file, TExportFormat format) {
  try {
    WriteExport(file, LargeTable(), format);
  } catch (const Exception &e) {
    return e.Message();
  }
  return QString();
}

const TWriter kExportWriters[] = {
    {"csv", [](const QString &file) { return ExportTo(file, TExportFormat::CsvUtf8); }},
    {"family_file", [](const QString &file) { return ExportTo(file, TExportFormat::FamilyFile); }},
};

INSTANTIATE_TEST_SUITE_P(Export, WriteFaultTest, ::testing::ValuesIn(kExportWriters),
                         [](const auto &info) { return std::string(info.param.Name); });

const TWriter kViewWriters[] = {
    {"view",
     [](const QString &file) {
       TIniFile settings(file);
       TStoredView view;
       view.HiddenTitles = {"Pins"};
       view.AnyColumnFilter = QString(64 * 1024, u'x');  // past the 8 KB the full-disk fault leaves
       try {
         WriteStoredView(settings, view);
       } catch (const EIniFileException &e) {
         return e.Message();
       }
       return QString();
     }},
};

INSTANTIATE_TEST_SUITE_P(View, WriteFaultTest, ::testing::ValuesIn(kViewWriters),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ExportWriteFaults, AFileNameThatIsAFolderIsRefusedWithItsName) {
  TTempDir dir;
  const QString folder = dir.File(QStringLiteral("chosen.csv"));
  ASSERT_TRUE(QDir().mkdir(folder));
  dir.Write(QStringLiteral("chosen.csv/inside"), "kept");
  for (const TExportFormat format : {TExportFormat::CsvUtf8, TExportFormat::FamilyFile}) {
    const QString message = ExportTo(folder, format);
    EXPECT_TRUE(message.contains(folder)) << message.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(TTempDir::Read(folder + "/inside"), "kept");
  }
}

}  // namespace
