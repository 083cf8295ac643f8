#include "main.h"

#include "ColumnSort.h"
#include "EditfileEnglish.h"
#include "Paths.h"
#include "RangeCheck.h"
#include "SimpleIniFile.h"
#include "TextRules.h"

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

const QStringList FamilyNames = {
    QStringLiteral("PIC10 MCU"),  QStringLiteral("PIC12 MCU"),   QStringLiteral("PIC16 MCU"),
    QStringLiteral("PIC18 MCU"),  QStringLiteral("PIC24F MCU"),  QStringLiteral("PIC24H MCU"),
    QStringLiteral("dsPIC30 MCU"), QStringLiteral("dsPIC33 MCU"), QStringLiteral("PIC32 MCU"),
};

namespace {
constexpr int kGridColumns = 7;
constexpr int kGridRows = 25;
constexpr int kStoredFamily = 0;  // the layout's selection, applied without running the handler
const QString kMeasuringFont = QStringLiteral("Courier New");
constexpr int kColumnPadding = 10;
}  // namespace

TForm1::TForm1(TTextMeasurer measurer)
    : StringGrid1(kGridColumns, kGridRows, std::move(measurer)), RadioGroup1(FamilyNames, kStoredFamily) {
  RadioGroup1.OnClick = [this] { RadioGroup1Click(); };
  FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate() { FamilyTable = std::make_unique<TCommaSeparatedValues>(); }

void TForm1::FormDestroy() { FamilyTable.reset(); }

void TForm1::FormShow() {
  StartDirectory = GetCurrentDir();
  DataDirectory = DefaultDataDirectory();  // the shipped sample families
  TSimpleIniFile settings;
  RadioGroup1.SetItemIndex(-1);
  if (settings.SectionExists(SettingsSection)) {
    DataDirectory = settings.ReadString(SettingsSection, DataDirectoryKey, QString());
    RadioGroup1.SetItemIndex(settings.ReadInteger(SettingsSection, SelectionKey, -1));
  } else {
    settings.WriteString(SettingsSection, DataDirectoryKey, DataDirectory);
  }
}

void TForm1::RadioGroup1Click() {
  Button1Click();
  TSimpleIniFile settings;
  settings.WriteInteger(SettingsSection, SelectionKey, RadioGroup1.ItemIndex());
}

void TForm1::Setup1Click() {
  const QString fileName = IncludeTrailingPathDelimiter(StartDirectory) + QStringLiteral("Partscope.ini");
  const int result =
      EditFileForm->Execute(QStringLiteral("Directories for PIC Data"), QStringLiteral("Setup"), fileName, true);
  if (result != 1) return;
  TSimpleIniFile settings;
  DataDirectory = settings.ReadString(SettingsSection, DataDirectoryKey, QString());
  RadioGroup1.SetItemIndex(settings.ReadInteger(SettingsSection, SelectionKey, -1));
}

void TForm1::StringGrid1FixedCellClick(int ACol, int ARow) {
  if (ARow == 0) SortByColumn(StringGrid1, CheckedNarrow<uint8_t>(ACol));
  if (ACol == 0 && ARow >= 1) {
    StringGrid1.SetSelection({1, ARow, StringGrid1.ColCount() - 1, ARow});
    StringGrid1.Repaint();
  }
}

// --- The loader ---

void TForm1::Button1Click() {
  const int item = RadioGroup1.ItemIndex();
  if (item < 0) return;
  const QString fileName =
      IncludeTrailingPathDelimiter(DataDirectory) + RadioGroup1.Items()[item] + QStringLiteral(".csv");
  FamilyTable->LoadFromFile(fileName);
  RemoveBlankRecords();
  for (const QString &title : DroppedColumns) {
    const int32_t k = FamilyTable->IndexOfField(title);
    if (k >= 0) FamilyTable->DeleteField(k);
  }
  for (const auto &[longTitle, shortTitle] : ColumnRenames) {
    const int32_t k = FamilyTable->IndexOfField(longTitle);
    if (k >= 0) FamilyTable->RenameField(k, shortTitle);
  }
  FillGrid();
  FitColumnWidths();
}

// Records after the first whose first field is blank are dropped, all in one pass; record 0
// stays even when blank (it is only skipped when the grid is filled).
void TForm1::RemoveBlankRecords() {
  std::vector<int32_t> blank;
  for (int32_t n = 1; n < FamilyTable->RecordCount(); ++n)
    if (IsBlank(FamilyTable->Value(0, n))) blank.push_back(n);
  FamilyTable->DeleteRecords(blank);
}

void TForm1::FillGrid() {
  StringGrid1.SetColCount(FamilyTable->FieldCount());
  StringGrid1.SetRowCount(FamilyTable->RecordCount() + 1);
  StringGrid1.SetRows(0, FamilyTable->FieldNames().Items());
  int r = 1;
  const int32_t records = FamilyTable->RecordCount();
  for (int32_t j = 0; j < records; ++j) {
    FamilyTable->GoToRecord(j);
    if (IsBlank(FamilyTable->CurrentRecord()[0])) continue;
    StringGrid1.SetRows(r, FamilyTable->CurrentRecord().Items());
    // The first cell may carry a marker before ">", which is cut off.
    const QString first = StringGrid1.Cells(0, r);
    const qsizetype marker = first.indexOf(u'>');
    if (marker >= 0) StringGrid1.SetCells(0, r, Trim(first.mid(marker + 1)));
    ++r;
  }
}

// Each column is as wide as its longest text in code units (the first such text, top down)
// in the measuring font, plus a margin.
void TForm1::FitColumnWidths() {
  const int cols = StringGrid1.ColCount();
  std::vector<QString> longest(static_cast<size_t>(cols));
  for (int row = 0; row < StringGrid1.RowCount(); ++row)
    for (int col = 0; col < cols; ++col) {
      QString text = StringGrid1.Cells(col, row);
      if (text.size() > longest[size_t(col)].size()) longest[size_t(col)] = std::move(text);
    }
  StringGrid1.SetCanvasFontName(kMeasuringFont);
  for (int col = 0; col < cols; ++col)
    StringGrid1.SetColWidths(col, StringGrid1.TextWidth(longest[size_t(col)]) + kColumnPadding);
}
