#include "GridViews.h"

#include "ColumnSort.h"
#include "CountLines.h"
#include "Device.h"
#include "OpenableFile.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

TGridViews::TGridViews(TForm1 &form) : FForm(form) {
  FForm.OnTableLoaded = [this] { TableLoaded(); };
}

void TGridViews::EnterAddedView(TGridViewKind kind) {
  if (FForm.RadioGroup1.ItemIndex() >= 0) FFamilyToGoBackTo = FForm.RadioGroup1.ItemIndex();
  FForm.RadioGroup1.SetItemIndex(-1);  // marks none and runs nothing
  FAllFamilies.reset();
  FShownFile.clear();
  FBinaryFamilyFile.clear();
  FKind = kind;
}

// A family's table reached the grid, however it was chosen (also when storing the choice then
// fails): it ends an added view. A file's table is the file view's own.
void TGridViews::TableLoaded() {
  if (!FLoadingFile.isEmpty()) {
    // Named as the families are named after their files.
    FShownFamily = QFileInfo(FLoadingFile).completeBaseName();
    return;
  }
  LeaveAddedView();
  const int item = FForm.RadioGroup1.ItemIndex();
  FShownFamily = item >= 0 ? FForm.RadioGroup1.Items()[item] : QString();
  // The loader shows any bytes as a table; only the line under the count says what they are.
  const QString file = FamilyFileName(FForm.DataDirectory, FShownFamily);
  FBinaryFamilyFile = item < 0 || LooksLikeText(file) ? QString() : file;
}

void TGridViews::ChooseFamily(int index) {
  if (FKind != TGridViewKind::AllFamilies || index < 0) {
    FForm.RadioGroup1.SetItemIndex(index);
    return;
  }
  // Their memory goes first, free for the family's; should the family fail to reach the grid,
  // they are read again.
  FAllFamilies.reset();
  FForm.ClearTable();
  try {
    FForm.RadioGroup1.SetItemIndex(index);
  } catch (...) {
    if (FKind == TGridViewKind::AllFamilies) ReadAllFamilies();
    throw;
  }
  if (FKind == TGridViewKind::AllFamilies) ReadAllFamilies();
}

void TGridViews::LeaveAddedView() {
  if (FKind == TGridViewKind::Family) return;
  FAllFamilies.reset();
  FShownFile.clear();
  FFamilyToGoBackTo = -1;
  FKind = TGridViewKind::Family;
}

void TGridViews::ReadAllFamilies() {
  FAllFamilies.reset();
  FForm.ClearTable();  // the old table's memory goes before the families are read
  FAllFamilies = std::make_unique<TAllFamilies>(FForm.StringGrid1, FForm.DataDirectory, FForm.RadioGroup1.Items(),
                                                FForm.ShowLeftOutColumns);
}

void TGridViews::ShowAllFamilies() {
  if (FKind == TGridViewKind::AllFamilies) return;
  EnterAddedView(TGridViewKind::AllFamilies);
  ReadAllFamilies();
}

void TGridViews::ShowReadFamilies(TFamiliesRead read) {
  if (FKind == TGridViewKind::AllFamilies) return;
  EnterAddedView(TGridViewKind::AllFamilies);
  FForm.ClearTable();
  FAllFamilies = std::make_unique<TAllFamilies>(FForm.StringGrid1, std::move(read));
}

void TGridViews::ShowFile(const QString &fileName) {
  // A file of the user's comes from any program that writes CSV, so a line break inside quotes
  // is part of its field.
  ShowFileLoadedBy(fileName, [&] { FForm.LoadTableFile(fileName, TQuotedLineBreak::IsABlank); });
}

void TGridViews::ShowReadFile(const QString &fileName, std::unique_ptr<TCommaSeparatedValues> table) {
  ShowFileLoadedBy(fileName, [&] { FForm.ShowReadTable(std::move(table)); });
}

void TGridViews::ShowFileLoadedBy(const QString &fileName, const std::function<void()> &load) {
  if (FKind == TGridViewKind::AllFamilies) {
    EnterAddedView(TGridViewKind::File);
    FForm.ClearTable();
  }
  FLoadingFile = fileName;
  const auto done = qScopeGuard([this] { FLoadingFile.clear(); });
  load();
  EnterAddedView(TGridViewKind::File);
  FShownFile = fileName;
}

void TGridViews::ReadAgain() {
  switch (FKind) {
  case TGridViewKind::Family:
    if (FForm.TableLoaded) FForm.Button1Click();
    return;
  case TGridViewKind::AllFamilies:
    ReadAllFamilies();
    return;
  case TGridViewKind::File:
    ShowFile(QString(FShownFile));  // a copy: showing it empties the name it had
    return;
  }
}

void TGridViews::ShowFamilies() {
  if (FKind == TGridViewKind::Family) return;
  const int family = std::clamp(FFamilyToGoBackTo, -1, int(FForm.RadioGroup1.Items().size()) - 1);
  if (family >= 0) {
    ChooseFamily(family);  // its load leaves the added view
    return;
  }
  LeaveAddedView();
  FForm.ClearTable();
}

void TGridViews::Setup() {
  if (FKind == TGridViewKind::Family) {
    FForm.Setup1Click();
    return;
  }
  if (!FForm.EditSettingsFile()) return;
  const TForm1::TSetupChoice choice = FForm.ReadSetupChoice();
  const bool moved = choice.DataDirectory != FForm.DataDirectory;
  FForm.DataDirectory = choice.DataDirectory;
  FFamilyToGoBackTo = choice.Selection;
  if (moved && FKind == TGridViewKind::AllFamilies) ReadAllFamilies();
}

void TGridViews::FixedCellClick(int col, int row) {
  if (FKind == TGridViewKind::Family) {
    FForm.StringGrid1FixedCellClick(col, row);
    return;
  }
  if (row == 0) SortRowsByColumn(FForm.StringGrid1, col);
  if (col == 0 && row >= 1) FForm.HighlightRow(row);
}

QString TGridViews::FamilyOfRow(int row) const {
  if (FKind == TGridViewKind::AllFamilies) return FForm.StringGrid1.Cells(TTitleUnion::FamilyColumn, row);
  return FShownFamily;
}

QString TGridViews::TitleNote(int col) const {
  if (FKind == TGridViewKind::AllFamilies) return FAllFamilies ? FAllFamilies->TitleNote(col) : QString();
  return FullTitleOf(FForm.FullTitles, col);
}

QString TGridViews::FamiliesLine() const {
  if (FAllFamilies) return FAllFamilies->FamiliesLine();
  const int marked = FForm.RadioGroup1.ItemIndex();
  const QString shown = FKind == TGridViewKind::File ? QFileInfo(FShownFile).fileName() : FShownFamily;
  if (marked >= 0 && TableShown() && !shown.isEmpty() &&
      (FKind == TGridViewKind::File || shown != FForm.RadioGroup1.Items()[marked]))
    return StillShownLine(shown);
  return FBinaryFamilyFile.isEmpty() ? QString() : NotTextLine(FBinaryFamilyFile);
}

bool TGridViews::NoFamilyRead() const { return FAllFamilies && FAllFamilies->NoneRead(); }

bool TGridViews::TableShown() const { return FAllFamilies != nullptr || FForm.TableLoaded; }

int TGridViews::LeftOutRecords() const { return FAllFamilies ? FAllFamilies->LeftOutRecords() : FForm.LeftOutRecords; }
