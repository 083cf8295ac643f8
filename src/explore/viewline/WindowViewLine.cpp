// The window state's operations on a view written as one line (ViewLine.h).
#include "ViewColumns.h"
#include "WindowState.h"

namespace {

constexpr TStateChanges kEverything{true, true, true, true, true, true};

// A title hidden here that puts a column of the grid out of sight.
bool HidesAColumn(const QString &title, const TStringGrid &grid) {
  THiddenColumns one;
  one.SetTitles({title});
  const std::vector<bool> out = one.HiddenGridColumns(grid);
  return std::find(out.begin(), out.end(), true) != out.end();
}

}  // namespace

void TWindowState::ApplyViewLine(const TViewLine &line) {
  Changed(kEverything);
  const bool leftOutBefore = FForm->ShowLeftOutColumns;
  FForm->ShowLeftOutColumns = line.View.LeftOutColumns;  // the table is read below, with them or without
  try {
    switch (line.Source) {
    case TViewSource::Shown:
      FViews.ReadAgain();
      break;
    case TViewSource::Family:
      // Read afresh even when it is shown, so that the sort starts from its file's order.
      if (const int index = int(FForm->RadioGroup1.Items().indexOf(line.Family));
          FViews.Kind() == TGridViewKind::Family && FForm->RadioGroup1.ItemIndex() == index)
        FForm->Button1Click();
      else
        FViews.ChooseFamily(index);
      break;
    case TViewSource::AllFamilies:
      if (FViews.Kind() == TGridViewKind::AllFamilies)
        FViews.ReadAgain();
      else
        FViews.ShowAllFamilies();
      break;
    case TViewSource::File:
      FFileView.Open(line.File);
      FDialogFolder.Used(line.File);
      break;
    }
  } catch (...) {
    FForm->ShowLeftOutColumns = leftOutBefore;  // the grid still shows the table as it was
    throw;
  }
  const TViewColumns columns = FindViewColumns(line, Grid());
  ApplyView(columns.Line.View, Grid(), FFilter, FHidden);
  FNearMissesShown = columns.Line.View.NearMisses;
  if (columns.Line.Sort) {
    if (columns.Line.Sort->ByValue)
      SortRowsByValue(FForm->StringGrid1, columns.SortColumn, columns.Line.Sort->Order);
    else
      FViews.FixedCellClick(columns.SortColumn, 0);
    FSort = columns.Line.Sort;
    FSortColumn = columns.SortColumn;
  }
  CheckViewInputs(columns, [this](int col) { return FFilter.ColumnFilter(col).Error(); });
}

TViewLine TWindowState::CapturedViewLine() const {
  TViewLine line;
  switch (FViews.Kind()) {
  case TGridViewKind::Family:
    if (FForm->TableLoaded && !FViews.FamilyOfRow(0).isEmpty()) {
      line.Source = TViewSource::Family;
      line.Family = FViews.FamilyOfRow(0);
    }
    break;
  case TGridViewKind::AllFamilies:
    line.Source = TViewSource::AllFamilies;
    break;
  case TGridViewKind::File:
    line.Source = TViewSource::File;
    line.File = FViews.ShownFile();
    break;
  }
  const TStoredView view = CaptureView(Grid(), FFilter, FHidden);
  // Titles hidden in other tables stay out: the line names only this table's columns.
  for (const QString &title : view.HiddenTitles)
    if (HidesAColumn(title, Grid())) line.View.HiddenTitles.append(title);
  line.View.Filters = view.Filters;
  line.View.AnyColumnFilter = view.AnyColumnFilter;
  line.View.LeftOutColumns = FForm->ShowLeftOutColumns;
  line.View.NearMisses = FNearMissesShown;
  line.Sort = FSort;
  return line;
}
