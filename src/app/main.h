#pragma once
// The main window's logic: the family table, the data directory, the loader, start-up, the
// family choice, the Setup command and the grid's fixed-cell clicks. The widgets forward
// the user's actions here and draw StringGrid1 and RadioGroup1.
#include "QelCSV.h"
#include "ShownRecords.h"
#include "TRadioGroup.h"
#include "TStringGrid.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

// Columns removed from every family table.
extern const std::array<QString, 11> DroppedColumns;
// Long column titles and the short ones that replace them, applied in this order.
extern const std::array<std::pair<QString, QString>, 29> ColumnRenames;
// The family radio items; each names its data file.
extern const QStringList FamilyNames;

// The loader's cleaning of a table just read: records after the first with a blank first field
// removed, the dropped titles removed, the long titles renamed.
struct TCleanedTable {
  // For each column whose title was renamed, the title its file had; empty for the others.
  std::vector<QString> FullTitles;
  // Records after the first that were removed for their blank first field.
  int32_t RemovedRecords = 0;
};
// The fields of a table with these titles that the cleaning drops, in the file's order: for each
// title of DroppedColumns, in turn, the first field with that title that an earlier one left.
std::vector<int32_t> LeftOutFields(const TStringList &titles);
// With `leftOut`, what the cleaning leaves out is kept there; the table is cleaned the same.
TCleanedTable CleanFamilyTable(TCommaSeparatedValues &table, TLeftOutColumns *leftOut = nullptr);
// The title column `col`'s file had where the loader shortened it (TCleanedTable::FullTitles,
// TForm1::FullTitles); else empty.
QString FullTitleOf(const std::vector<QString> &fullTitles, int col);

// The data file of a family: its radio item's text with ".csv", in the data directory.
QString FamilyFileName(const QString &dataDirectory, const QString &family);
// The loader's width of a column whose first longest text (in code units, top down, the title
// included) is `longest`: its width in the measuring font, which the grid's canvas takes, plus
// a margin.
int FittedColumnWidth(TStringGrid &grid, const QString &longest);

class TForm1 {
public:
  // `measurer` gives the width of a text in the grid canvas's font.
  explicit TForm1(TTextMeasurer measurer);
  ~TForm1();

  TStringGrid StringGrid1;
  TRadioGroup RadioGroup1;

  // The window's state that its handlers share, as the program's design has it: the table of
  // the family shown; the folder of the family files, set when the window is first shown and
  // by Setup, read by the loader; and the settings folder when the window was first shown (the
  // current folder unless start-up named another), where Setup edits the settings file even
  // when the current folder has changed since.
  std::unique_ptr<TCommaSeparatedValues> FamilyTable;
  QString DataDirectory;
  QString StartDirectory;
  // For each grid column whose title the loader shortened, the title its file had; empty for
  // the others.
  std::vector<QString> FullTitles;
  // Whether the loader has shown a table yet, and how many records of that table's file it left
  // out for their blank first field (the first record too, which is only skipped).
  bool TableLoaded = false;
  int32_t LeftOutRecords = 0;
  // Whether a load shows, after the other columns, what the cleaning left out (TLeftOutColumns).
  bool ShowLeftOutColumns = false;
  // Told at the end of every load that reached the grid, whatever started it.
  std::function<void()> OnTableLoaded;

  void FormCreate();
  void FormDestroy();
  void Button1Click();
  void RadioGroup1Click();
  void Setup1Click();
  void FormShow();
  void StringGrid1FixedCellClick(int ACol, int ARow);

  // The loader's work after the file name is known: reads the file into FamilyTable, cleans it
  // and shows it in the grid with fitted widths. Button1Click names the chosen family's file,
  // whose line breaks all end a record.
  void LoadTableFile(const QString &fileName, TQuotedLineBreak quotedLineBreak = TQuotedLineBreak::EndsTheRecord);
  // The same in two halves: the file read into a table of its own (on any thread; `bytesRead`
  // as the table's OnBytesRead), then that table shown as LoadTableFile shows what it read.
  static std::unique_ptr<TCommaSeparatedValues> ReadTableFile(const QString &fileName, TQuotedLineBreak quotedLineBreak,
                                                              std::function<void(qint64 bytes)> bytesRead);
  void ShowReadTable(std::unique_ptr<TCommaSeparatedValues> table);
  // A first-cell click's highlight: the row's cells from column 1 to the last, drawn at once.
  void HighlightRow(int row);
  // The two halves of Setup: the settings file edited (true when the editor ended with OK), and
  // what is read back from it, the data directory and the family number stored.
  bool EditSettingsFile();
  struct TSetupChoice {
    QString DataDirectory;
    int Selection = -1;
  };
  TSetupChoice ReadSetupChoice() const;
  // Gives back the memory of the table shown: FamilyTable emptied and the grid in its designed
  // empty state (7 x 25 empty cells, default widths), no table loaded, as before the first load.
  void ClearTable();

private:
  // The cleaning, the grid's filling and the widths' fitting of what FamilyTable holds.
  void ShowLoadedTable();
  // The grid filled from FamilyTable; what it showed is what the widths are fitted to.
  TShownRecords FillGrid(const TLeftOutColumns *leftOut);
  void FitColumnWidths(const TShownRecords &shown);
};
