/*
 * Moves one form between its family view and two added ones. FKind decides whether an action goes
 * to the form's own handler or is carried out here. The joined families and the file loader fill
 * the same grid, so FAllFamilies is released before that grid is cleared for another table.
 */
#include "GridViews.h"

#include "ColumnSort.h"

#include <QFileInfo>

void TGridViews::EnterAddedView(TGridViewKind kind) {
  // Going from one added view to the other finds -1 here, which must not overwrite the family
  // remembered earlier.
  if (FForm.RadioGroup1.ItemIndex() >= 0) FFamilyToGoBackTo = FForm.RadioGroup1.ItemIndex();
  FForm.RadioGroup1.SetItemIndex(-1);  // marks none and runs nothing
  FAllFamilies.reset();
  FKind = kind;
}

void TGridViews::ReadAllFamilies() {
  FAllFamilies.reset();
  FForm.ClearTable();  // the old table's memory goes before the families are read
  FAllFamilies = std::make_unique<TAllFamilies>(FForm.StringGrid1, FForm.DataDirectory, FForm.RadioGroup1.Items());
}

void TGridViews::ShowAllFamilies() {
  if (FKind == TGridViewKind::AllFamilies) return;
  EnterAddedView(TGridViewKind::AllFamilies);
  ReadAllFamilies();
}

void TGridViews::ShowFile(const QString &fileName) {
  // Only the joined families are given up before the load. From the other views the load comes
  // first, so an error leaves FKind and the marked family unchanged.
  if (FKind == TGridViewKind::AllFamilies) {
    EnterAddedView(TGridViewKind::File);
    FForm.ClearTable();
  }
  FForm.LoadTableFile(fileName);
  EnterAddedView(TGridViewKind::File);
}

void TGridViews::ShowFamilies() {
  if (FKind == TGridViewKind::Family) return;
  FKind = TGridViewKind::Family;
  FAllFamilies.reset();
  FForm.ClearTable();
  // View and remembered index are settled before the mark, because marking a family runs the
  // group's handler.
  const int family = FFamilyToGoBackTo;
  FFamilyToGoBackTo = -1;
  FForm.RadioGroup1.SetItemIndex(family);
}

void TGridViews::ChooseFamily(int index) {
  if (FKind != TGridViewKind::Family) {
    FKind = TGridViewKind::Family;
    FAllFamilies.reset();
    FForm.ClearTable();
    FFamilyToGoBackTo = -1;
  }
  FForm.RadioGroup1.SetItemIndex(index);
}

void TGridViews::Setup() {
  if (FKind == TGridViewKind::Family) {
    FForm.Setup1Click();
    return;
  }
  if (!FForm.EditSettingsFile()) return;
  const TForm1::TSetupChoice choice = FForm.ReadSetupChoice();
  // Compared before the next line overwrites the old directory; an unchanged one spares reading
  // all families again.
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
  // The corner cell (0, 0) meets only the first test: it sorts by column 0 and highlights nothing.
  if (row == 0) SortRowsByColumn(FForm.StringGrid1, col);
  if (col == 0 && row >= 1) FForm.HighlightRow(row);
}

QString TGridViews::FamilyOfRow(int row) const {
  if (FKind == TGridViewKind::AllFamilies) return FForm.StringGrid1.Cells(TTitleUnion::FamilyColumn, row);
  return FForm.TableFile.isEmpty() ? QString() : QFileInfo(FForm.TableFile).completeBaseName();
}

QString TGridViews::TitleNote(int col) const {
  if (FKind == TGridViewKind::AllFamilies) return FAllFamilies ? FAllFamilies->TitleSources(col) : QString();
  return col >= 0 && size_t(col) < FForm.FullTitles.size() ? FForm.FullTitles[size_t(col)] : QString();
}

QString TGridViews::FamiliesLine() const { return FAllFamilies ? FAllFamilies->FamiliesLine() : QString(); }

bool TGridViews::TableShown() const { return FAllFamilies != nullptr || FForm.TableLoaded; }

int TGridViews::LeftOutRecords() const {
  return FAllFamilies ? FAllFamilies->LeftOutRecords() : FForm.LeftOutRecords;
}
