/*
 * Turns the chosen family into a filled grid: the index picks a CSV file, the loader reads it into
 * FamilyTable, cleans it in place, hands its ids to StringGrid1 and fits the column widths.
 * Assigning RadioGroup1's index starts that chain through its click handler, which then stores the
 * index in the settings, so DataDirectory has to be right before an index is assigned. Table and
 * grid share one text pool, and a table read separately joins the same path at ShowReadTable.
 */
#include "main.h"

#include "ColumnSort.h"
#include "EditfileEnglish.h"
#include "Paths.h"
#include "RangeCheck.h"
#include "SimpleIniFile.h"
#include "TextRules.h"

#include <algorithm>

// Matched against the file's own titles, as the dropping runs before the renames. Each entry
// removes at most one field.
const std::array<QString, 11> DroppedColumns = {
    QStringLiteral("Status"),
    QStringLiteral("Documents"),
    QStringLiteral("Volume Pricing"),
    QStringLiteral("Architecture"),
    QStringLiteral("Temperature Range"),
    QStringLiteral("Memory Type"),
    QStringLiteral("Code-Guard Security"),
    QStringLiteral("nanoWatt"),
    QStringLiteral("CODEC Interface (I2S, AC97)"),
    QStringLiteral("Recomended Tool"),
    QStringLiteral("Recommended Compiler"),
};

// Applied in order, one field per entry at most. Several long titles lead to the same short one,
// such as "Progr (Kb)" and "DMA", so a short title need not be unique in a table.
const std::array<std::pair<QString, QString>, 29> ColumnRenames = {{
    {QStringLiteral("Operation Voltage Range"), QStringLiteral("Supply")},
    {QStringLiteral("CPU Speed MIPS"), QStringLiteral("MIPS")},
    {QStringLiteral("EEPROM Data Memory"), QStringLiteral("EEPROM")},
    {QStringLiteral("Program Memory KBytes"), QStringLiteral("Progr (Kb)")},
    {QStringLiteral("Program Memory KWords"), QStringLiteral("Progr (KWord)")},
    {QStringLiteral("Flash (KB)"), QStringLiteral("Progr (Kb)")},
    {QStringLiteral("Internal Oscillator"), QStringLiteral("Int OSC")},
    {QStringLiteral("Hardware RTCC"), QStringLiteral("RTCC")},
    {QStringLiteral("RAM"), QStringLiteral("RAM (B)")},
    {QStringLiteral("Pin Count"), QStringLiteral("Pins")},
    {QStringLiteral("Direct Memory Access (DMA) Channel"), QStringLiteral("DMA")},
    {QStringLiteral("DMA Channel"), QStringLiteral("DMA")},
    {QStringLiteral("Comparators"), QStringLiteral("Compars")},
    {QStringLiteral("Analog Peripherals"), QStringLiteral("Analog")},
    {QStringLiteral("Digital Communication"), QStringLiteral("UART/SPI/I2C")},
    {QStringLiteral("Peripheral Pin Select (PPS) Crossbar"), QStringLiteral("PPS")},
    {QStringLiteral("Capture/Compare/PWM Peripherals"), QStringLiteral("Capt/Comp/PWM")},
    {QStringLiteral("Motor Control PWM Channels"), QStringLiteral("Mot PWM")},
    {QStringLiteral("SMPS PWM Channels"), QStringLiteral("SMPS PWM")},
    {QStringLiteral("Quadrature Encoder Interface (QEI)"), QStringLiteral("QEI")},
    {QStringLiteral("Parallel Port"), QStringLiteral("Par Port")},
    {QStringLiteral("Cap Touch Channels"), QStringLiteral("C Touch")},
    {QStringLiteral("# of A/D Ch."), QStringLiteral("A/D Chan.")},
    {QStringLiteral("Max A/D Resolution (bits)"), QStringLiteral("A/D bits")},
    {QStringLiteral("# of CAN Modules"), QStringLiteral("CAN")},
    {QStringLiteral("Type of CAN module"), QStringLiteral("CAN type")},
    {QStringLiteral("Ethernet"), QStringLiteral("ETH")},
    {QStringLiteral("Max. CPU Speed MHz"), QStringLiteral("MHZ")},
    {QStringLiteral("System Mgmt Features"), QStringLiteral("Mgmt")},
}};

// Each name is also the base name of its data file, and the settings store the position: 2 means
// "PIC16 MCU". Reordering the list changes what a stored selection opens.
const QStringList FamilyNames = {
    QStringLiteral("PIC10 MCU"),   QStringLiteral("PIC12 MCU"),   QStringLiteral("PIC16 MCU"),
    QStringLiteral("PIC18 MCU"),   QStringLiteral("PIC24F MCU"),  QStringLiteral("PIC24H MCU"),
    QStringLiteral("dsPIC30 MCU"), QStringLiteral("dsPIC33 MCU"), QStringLiteral("PIC32 MCU"),
};

namespace {
// The size of the grid while no table is shown, at start and again after ClearTable.
constexpr int kGridColumns = 7;
constexpr int kGridRows = 25;
constexpr int kStoredFamily = 0;  // the layout's selection, applied without running the handler
const QString kMeasuringFont = QStringLiteral("Courier New");
constexpr int kColumnPadding = 10;
}  // namespace

TForm1::TForm1(TTextMeasurer measurer)
    : StringGrid1(kGridColumns, kGridRows, std::move(measurer)), RadioGroup1(FamilyNames, kStoredFamily) {
  // The handler captures this, so the form must stay at its address as long as the radio group can
  // call it.
  RadioGroup1.OnClick = [this] { RadioGroup1Click(); };
  FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate() { FamilyTable = std::make_unique<TCommaSeparatedValues>(); }

void TForm1::FormDestroy() { FamilyTable.reset(); }

void TForm1::FormShow() {
  // Kept for EditSettingsFile, so the path it edits does not follow later changes of the current
  // directory.
  StartDirectory = SettingsFolder();       // the current folder unless start-up named another
  DataDirectory = DefaultDataDirectory();  // the shipped sample families
  TSimpleIniFile settings;
  // The layout starts at index 0, and assigning an equal index does nothing. Going through -1
  // first makes a stored 0 count as a change and load its family.
  RadioGroup1.SetItemIndex(-1);
  if (settings.SectionExists(SettingsSection)) {
    DataDirectory = settings.ReadString(SettingsSection, DataDirectoryKey, QString());
    // Loads the family at once, hence after DataDirectory is read. A stored 12 is clamped to 8,
    // the last family, and the click handler writes 8 back; -1 loads nothing.
    RadioGroup1.SetItemIndex(settings.ReadInteger(SettingsSection, SelectionKey, -1));
  } else {
    settings.WriteString(SettingsSection, DataDirectoryKey, DataDirectory);
  }
}

void TForm1::RadioGroup1Click() {
  // The load comes first, so an exception out of it leaves the previously stored selection in
  // place.
  Button1Click();
  TSimpleIniFile settings;
  settings.WriteInteger(SettingsSection, SelectionKey, RadioGroup1.ItemIndex());
}

void TForm1::Setup1Click() {
  if (!EditSettingsFile()) return;
  const TSetupChoice choice = ReadSetupChoice();
  // Set before the index, because a changed index loads from this directory before SetItemIndex
  // returns.
  DataDirectory = choice.DataDirectory;
  RadioGroup1.SetItemIndex(choice.Selection);
}

bool TForm1::EditSettingsFile() {
  const QString fileName = IncludeTrailingPathDelimiter(StartDirectory) + QStringLiteral("Partscope.ini");
  return EditFileForm->Execute(QStringLiteral("Directories for PIC Data"), QStringLiteral("Setup"), fileName, true) ==
         1;
}

TForm1::TSetupChoice TForm1::ReadSetupChoice() const {
  // A new object is made here to read the values as they stand after the edit. Missing keys give
  // an empty directory and -1, which clears the selection.
  TSimpleIniFile settings;
  TSetupChoice choice;
  choice.DataDirectory = settings.ReadString(SettingsSection, DataDirectoryKey, QString());
  choice.Selection = settings.ReadInteger(SettingsSection, SelectionKey, -1);
  return choice;
}

void TForm1::StringGrid1FixedCellClick(int ACol, int ARow) {
  // The corner cell has row 0, so it sorts by device name and highlights nothing.
  if (ARow == 0) SortByColumn(StringGrid1, CheckedNarrow<uint8_t>(ACol));
  if (ACol == 0 && ARow >= 1) HighlightRow(ARow);
}

void TForm1::HighlightRow(int row) {
  // With 7 columns, row 3 gives the rectangle from column 1 to 6. Setting it only stores it, so
  // the repaint has to follow.
  StringGrid1.SetSelection(StringGrid1.RowHighlight(row));
  StringGrid1.Repaint();
}

void TForm1::ClearTable() {
  FamilyTable = std::make_unique<TCommaSeparatedValues>();
  StringGrid1.Clear();
  // Clearing the grid leaves its counts alone, so they are put back separately.
  StringGrid1.SetColCount(kGridColumns);
  StringGrid1.SetRowCount(kGridRows);
  FullTitles.clear();
  TableLoaded = false;
  LeftOutRecords = 0;
}

// --- The loader ---

void TForm1::Button1Click() {
  const int item = RadioGroup1.ItemIndex();
  // -1 means no family is selected and must not reach the item lookup below.
  if (item < 0) return;
  LoadTableFile(FamilyFileName(DataDirectory, RadioGroup1.Items()[item]));
}

QString FamilyFileName(const QString &dataDirectory, const QString &family) {
  return IncludeTrailingPathDelimiter(dataDirectory) + family + QStringLiteral(".csv");
}

void TForm1::LoadTableFile(const QString &fileName, TQuotedLineBreak quotedLineBreak) {
  // The grid is not touched until the load has returned.
  FamilyTable->LoadFromFile(fileName, quotedLineBreak);
  ShowLoadedTable();
}

std::unique_ptr<TCommaSeparatedValues> TForm1::ReadTableFile(const QString &fileName, TQuotedLineBreak quotedLineBreak,
                                                             std::function<void(qint64 bytes)> bytesRead) {
  auto table = std::make_unique<TCommaSeparatedValues>();
  table->OnBytesRead = std::move(bytesRead);
  table->LoadFromFile(fileName, quotedLineBreak);
  // The table may live on as FamilyTable, so the callback and whatever it captured are released
  // once the read is over.
  table->OnBytesRead = nullptr;
  return table;
}

void TForm1::ShowReadTable(std::unique_ptr<TCommaSeparatedValues> table) {
  // The old table goes here, but the grid shares its pool and can still read its cells until
  // FillGrid switches pools.
  FamilyTable = std::move(table);
  ShowLoadedTable();
}

void TForm1::ShowLoadedTable() {
  TLeftOutColumns leftOut;
  TLeftOutColumns *const kept = ShowLeftOutColumns ? &leftOut : nullptr;
  // Cleaning comes before filling, which takes its columns and rows from the table, and filling
  // before fitting, which reads the title cells.
  TCleanedTable cleaned = CleanFamilyTable(*FamilyTable, kept);
  const TShownRecords shown = FillGrid(kept);
  FitColumnWidths(shown);
  FullTitles = std::move(cleaned.FullTitles);
  TableLoaded = true;
  // Of 100 records with 3 blank ones removed and a blank record 0 passed over, 97 stay in the
  // table and 96 are shown: 3 + (97 - 96) = 4.
  LeftOutRecords = cleaned.RemovedRecords + (FamilyTable->RecordCount() - shown.Count);
  // Called last, so the listener finds the grid, titles and counts of the new table.
  if (OnTableLoaded) OnTableLoaded();
}

namespace {

// Records after the first whose first field is blank are dropped, all in one pass; record 0
// stays even when blank (it is only skipped when the grid is filled).
int32_t RemoveBlankRecords(TCommaSeparatedValues &table) {
  const TTextPool &pool = *table.Pool();
  std::vector<int32_t> blank;
  for (int32_t n = 1; n < table.RecordCount(); ++n)
    if (IsBlank(pool.Text(table.ValueId(0, n)))) blank.push_back(n);
  // Nothing is deleted during the scan, so the collected numbers still name their records.
  table.DeleteRecords(blank);
  return int32_t(blank.size());
}

}  // namespace

QString FullTitleOf(const std::vector<QString> &fullTitles, int col) {
  // Columns that were not renamed give an empty text, and so do the left-out columns, which lie
  // past the end of the list.
  return col >= 0 && size_t(col) < fullTitles.size() ? fullTitles[size_t(col)] : QString();
}

std::vector<int32_t> LeftOutFields(const TStringList &titles) {
  TStringList left = titles;
  // Shrinks in step with the titles left. For Product, Status, Documents, taking Status (field 1)
  // leaves fields 0 and 2; Documents is then found at position 1, which maps back to field 2.
  std::vector<int32_t> fieldOf(size_t(titles.Count()));  // of each title left, its field
  for (size_t f = 0; f < fieldOf.size(); ++f) fieldOf[f] = int32_t(f);
  std::vector<int32_t> dropped;
  for (const QString &title : DroppedColumns) {
    const qsizetype k = left.IndexOf(title);
    if (k < 0) continue;
    dropped.push_back(fieldOf[size_t(k)]);
    left.Delete(k);
    fieldOf.erase(fieldOf.begin() + k);
  }
  // Found in the order of DroppedColumns, but needed in file order for display and for deleting
  // from the last up.
  std::sort(dropped.begin(), dropped.end());
  return dropped;
}

namespace {

void KeepDroppedFields(const TCommaSeparatedValues &table, const std::vector<int32_t> &fields,
                       TLeftOutColumns &leftOut) {
  // Must run before the fields are deleted; the ids go into vectors of their own and outlast them.
  for (const int32_t f : fields) {
    leftOut.Titles.append(table.FieldNames()[f]);
    leftOut.Ids.push_back(table.FieldValueIds(f));
  }
}

// Of the device names as the table holds them once the dropped fields are gone.
void KeepMarks(const TCommaSeparatedValues &table, TLeftOutColumns &leftOut) {
  if (table.FieldCount() == 0) return;  // no device names, so no marks
  TTextPool &pool = *table.Pool();
  std::vector<TTextPool::TId> &marks = leftOut.Ids.emplace_back();
  marks.reserve(size_t(table.RecordCount()));
  // One mark per record, record 0 included even when blank, because the walk looks them up by
  // record number. "NEW>X1" gives "NEW".
  for (const TTextPool::TId name : table.FieldValueIds(0)) marks.push_back(FirstCellMarker(pool, name));
  leftOut.Titles.append(StatusMarkTitle);
}

}  // namespace

TCleanedTable CleanFamilyTable(TCommaSeparatedValues &table, TLeftOutColumns *leftOut) {
  TCleanedTable cleaned;
  cleaned.RemovedRecords = RemoveBlankRecords(table);
  // Deleted from the last up, so each index still names its field: as when each title is
  // looked up and deleted in turn.
  const std::vector<int32_t> dropped = LeftOutFields(table.FieldNames());
  if (leftOut) KeepDroppedFields(table, dropped, *leftOut);
  // With fields 1 and 2 to drop, deleting 1 first would move field 2 to 1, and the second deletion
  // would hit the old field 3.
  for (auto f = dropped.rbegin(); f != dropped.rend(); ++f) table.DeleteField(*f);
  if (leftOut) KeepMarks(table, *leftOut);
  // Sized after the deletions, so its indexes match the grid's columns.
  std::vector<QString> fullTitles(size_t(table.FieldCount()));
  for (const auto &[longTitle, shortTitle] : ColumnRenames) {
    const int32_t k = table.IndexOfField(longTitle);
    if (k < 0) continue;
    // The title as the file wrote it, kept for showing beside the short one.
    if (fullTitles[size_t(k)].isEmpty()) fullTitles[size_t(k)] = table.FieldNames()[k];
    // Overwrites the file's title, which therefore has to be saved first.
    table.RenameField(k, shortTitle);
  }
  cleaned.FullTitles = std::move(fullTitles);
  return cleaned;
}

// The grid takes the table's pool and its records as ids; no text is copied but the cleaned
// first cells.
TShownRecords TForm1::FillGrid(const TLeftOutColumns *leftOut) {
  TCommaSeparatedValues &table = *FamilyTable;
  const int cols = table.FieldCount() + (leftOut ? int(leftOut->Titles.size()) : 0);
  // The pool must be in place before any cell is written, as ids mean nothing in another pool. The
  // column count comes next, since writing a row cuts it off at ColCount.
  StringGrid1.UsePool(table.Pool());
  StringGrid1.SetColCount(cols);
  // One row for the titles and one per record. When record 0 is passed over, the last row is left
  // unfilled.
  StringGrid1.SetRowCount(table.RecordCount() + 1);
  StringGrid1.SetRows(0, leftOut ? table.FieldNames().Items() + leftOut->Titles : table.FieldNames().Items());
  int r = 1;
  return WalkShownRecords(
      table, [&](const TTextPool::TId *ids) { StringGrid1.SetRowIds(r++, ids, cols); }, leftOut);
}

int FittedColumnWidth(TStringGrid &grid, const QString &longest) {
  grid.SetCanvasFontName(kMeasuringFont);
  // A text measuring 80 pixels gives a width of 90. The measuring font stays set on the grid
  // afterwards.
  return grid.TextWidth(longest) + kColumnPadding;
}

// Each column is as wide as its longest text in code units (the first such text, top down)
// in the measuring font, plus a margin. The rows filled from the table are not looked at: the
// walk knows each field's first longest value. A row past those filled keeps the text it had.
void TForm1::FitColumnWidths(const TShownRecords &shown) {
  const TTextPool &pool = StringGrid1.Pool();
  // The first row below those filled. With 97 records and 96 shown, this is 97 while RowCount is
  // 98, so row 97 is still measured.
  const int end = 1 + shown.Count;
  for (int col = 0; col < StringGrid1.ColCount(); ++col) {
    TTextPool::TId longest = StringGrid1.CellId(col, 0);
    // Longest may be empty when no record is shown, so it is only indexed otherwise. The title
    // wins a tie, since only a longer text replaces it.
    if (shown.Count > 0) KeepFirstLongest(pool, longest, shown.Longest[size_t(col)]);
    for (int row = end; row < StringGrid1.RowCount(); ++row)
      KeepFirstLongest(pool, longest, StringGrid1.CellId(col, row));
    StringGrid1.SetColWidths(col, FittedColumnWidth(StringGrid1, pool.String(longest)));
  }
}
