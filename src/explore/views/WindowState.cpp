/*
 * Runs each user action on the grid, the views, the filters and the shortlist, and gathers in
 * FChanges what the widgets have to show again. Most operations note their change before they act,
 * so it is still reported when the action throws. TakeChanges then hands over what was gathered,
 * empties it and works out the shown rows and columns when needed. Noting a new table also forgets
 * the sort and cancels a background read, which makes the place of that note matter in FinishRead.
 */
#include "WindowState.h"

#include "ColumnChoice.h"
#include "StoredDevices.h"
#include "TextRules.h"

namespace {

// Whatever a change of table or view got to before it failed may be in the grid: all is shown
// again.
constexpr TStateChanges kEverything{true, true, true, true, true, true};
constexpr TStateChanges kFilters{.Rows = true, .Inputs = true};
// The rows and inputs count as changed too: hiding or choosing columns is handed the filter as
// well, and the words for any column skip columns out of sight.
constexpr TStateChanges kColumns{.Rows = true, .Columns = true, .Inputs = true};

}  // namespace

TStateChanges &TStateChanges::operator|=(const TStateChanges &other) {
  Table |= other.Table;
  Rows |= other.Rows;
  Columns |= other.Columns;
  Inputs |= other.Inputs;
  Selection |= other.Selection;
  Shortlist |= other.Shortlist;
  return *this;
}

// FChanges starts with everything set, so the first TakeChanges works out the rows even if no
// action came before it.
TWindowState::TWindowState(TTextMeasurer measurer)
    : FForm(std::make_unique<TForm1>(std::move(measurer))), FChanges(kEverything) {
  // The design highlights a row and asks for the grid to be drawn at once; the window draws it
  // when the action is done.
  FForm->StringGrid1.SetOnRepaint([this] { Changed({.Selection = true}); });
  FShortlist.OnChanged = [this] { Changed({.Shortlist = true}); };
}

std::optional<TDeviceKey> TWindowState::DeviceOfRow(int row) const {
  // Row 0 holds the titles, so it is no device, and neither is a row past the end.
  if (row < 1 || row >= Grid().RowCount()) return std::nullopt;
  TDeviceKey key{FViews.FamilyOfRow(row), Grid().Cells(0, row)};
  if (IsBlank(key.Name)) return std::nullopt;
  return key;
}

TValueList TWindowState::ValuesOf(int col) { return TValueList(Grid(), FFilter, col); }

void TWindowState::SetColumnInput(int col, const QString &input) {
  Changed(kFilters);
  FFilter.SetColumnFilter(Grid(), col, input);
}

void TWindowState::SetAnyColumnWords(const QString &words) {
  Changed(kFilters);
  FFilter.SetAnyColumnFilter(words);
}

void TWindowState::ClearFilters() {
  Changed(kFilters);
  FFilter.Clear();
}

void TWindowState::HideColumn(int col) {
  Changed(kColumns);
  ::HideColumn(FHidden, FFilter, Grid(), col);
}

void TWindowState::ChooseColumns(const std::vector<TColumnEntry> &entries) {
  Changed(kColumns);
  ::ChooseColumns(FHidden, FFilter, Grid(), entries);
}

void TWindowState::ShowAllColumns() {
  Changed(kColumns);
  FHidden.ShowAll();
}

void TWindowState::ChooseFamily(int index) {
  Changed(kEverything);
  FViews.ChooseFamily(index);
}

void TWindowState::ShowAllFamilies() {
  Changed(kEverything);
  FViews.ShowAllFamilies();
}

void TWindowState::ShowFamilies() {
  Changed(kEverything);
  FViews.ShowFamilies();
}

void TWindowState::ShowLeftOutColumns(bool shown) {
  if (shown == FForm->ShowLeftOutColumns) return;
  Changed(kEverything);
  FForm->ShowLeftOutColumns = shown;
  try {
    // The flag is already set when the table is read again, and is put back if that throws, so
    // that flag and grid agree.
    FViews.ReadAgain();
  } catch (...) {
    FForm->ShowLeftOutColumns = !shown;  // the grid still shows the columns as they were
    throw;
  }
}

void TWindowState::OpenFile(const QString &fileName) {
  Changed(kEverything);
  FFileView.Open(fileName);
  // Reached only when the file opened; after an error the dialogs keep their earlier folder.
  FDialogFolder.Used(fileName);
}

void TWindowState::Setup() {
  Changed(kEverything);
  FViews.Setup();
}

void TWindowState::Load() {
  Changed(kEverything);
  FForm->Button1Click();
}

void TWindowState::FormShow() {
  Changed(kEverything);
  FForm->FormShow();
}

void TWindowState::ShowWindowWithoutFamily() {
  Changed(kEverything);
  FFileView.ShowWindowWithoutFamily();
}

void TWindowState::LoadStoredFamily() {
  Changed(kEverything);
  FFileView.LoadStoredFamily();
}

void TWindowState::FixedCellClick(int col, int row) {
  Changed({.Rows = row == 0, .Selection = true});
  // If the click throws, no sort is reported, since the rows may have been moved in part.
  if (row == 0) FSort.reset();  // until it is done
  FViews.FixedCellClick(col, row);
  if (row == 0) {
    FSort = TViewSort{Grid().Cells(col, 0)};
    FSortColumn = col;
  }
}

void TWindowState::SortByValue(int col, TValueOrder order) {
  Changed({.Rows = true, .Selection = true});
  SortRowsByValue(FForm->StringGrid1, col, order);
  // The value flag and the order set this sort apart from a title click's, which keeps the title
  // alone.
  FSort = TViewSort{Grid().Cells(col, 0), true, order};
  FSortColumn = col;
}

void TWindowState::SelectRow(int row) {
  Changed({.Selection = true});
  FForm->StringGrid1.SetSelection(Grid().RowHighlight(row));
}

void TWindowState::SetColumnWidth(int col, int width) { FForm->StringGrid1.SetColWidths(col, width); }

std::optional<TShortlist::TAddResult> TWindowState::MarkDevice(int row) {
  const std::optional<TDeviceKey> key = DeviceOfRow(row);
  if (!key) return std::nullopt;
  // No change is noted here: the shortlist tells of its own through OnChanged, set in the
  // constructor. The same holds for removing and moving devices.
  return FShortlist.Add(DeviceOfGridRow(Grid(), row, key->Family, [this](int col) { return FViews.TitleNote(col); }));
}

void TWindowState::UnmarkDevice(const TDeviceKey &key) { FShortlist.Remove(key); }

void TWindowState::MoveMarkedDevice(int from, int to) { FShortlist.Move(from, to); }

void TWindowState::UsedFile(const QString &fileName) { FDialogFolder.Used(fileName); }

// The order matters: the table has to be in the grid before ApplyView, which finds columns by the
// titles of that grid. Filters put on earlier would be matched against another table's columns.
void TWindowState::ApplyStoredView(const TStoredView &view) {
  Changed(kEverything);
  // A file named at start is what the user asked to see, over all families left last time.
  const bool allFamilies = view.AllFamilies && FFileView.ShownFile().isEmpty();
  if (view.LeftOutColumns) {
    if (allFamilies)
      FForm->ShowLeftOutColumns = true;  // all families are read with them below
    else
      ShowLeftOutColumns(true);
  }
  if (allFamilies) FViews.ShowAllFamilies();
  for (TDevice &device : FindStoredDevices(view.Compare, FForm->DataDirectory, FForm->RadioGroup1.Items()))
    FShortlist.Add(std::move(device));
  ApplyView(view, Grid(), FFilter, FHidden);
  // A file named at start has been opened by now, and its folder is the one used last.
  if (FDialogFolder.Folder().isEmpty()) FDialogFolder.SetFolder(view.LastFolder);
  FPlotChoice = view.Plot;
  // Set directly, not through ShowNearMisses, as the change noted at the top already has the rows
  // worked out again.
  FNearMissesShown = view.NearMisses;
}

TStoredView TWindowState::CapturedView() const {
  TStoredView view = CaptureView(Grid(), FFilter, FHidden);
  view.AllFamilies = FViews.Kind() == TGridViewKind::AllFamilies;
  view.LeftOutColumns = FForm->ShowLeftOutColumns;
  for (const TDevice &device : FShortlist.Devices()) view.Compare.push_back(device.Key);
  view.LastFolder = FDialogFolder.Folder();
  view.Plot = FPlotChoice;
  view.NearMisses = FNearMissesShown;
  return view;
}

void TWindowState::ResetView() {
  Changed(kColumns);
  FHidden.ShowAll();
  FFilter.Clear();
}

// Both name and family have to match, so a name that is in two families finds the right row. The
// search starts at 1, below the titles.
int TWindowState::RowOfDevice(const TDeviceKey &key) const {
  for (int row = 1; row < Grid().RowCount(); ++row)
    if (Grid().TextOf(Grid().CellId(0, row)) == key.Name && FViews.FamilyOfRow(row) == key.Family) return row;
  return -1;
}

bool TWindowState::ShowDevice(const TDeviceKey &key) {
  int row = RowOfDevice(key);
  // All families are shown only when the present view lacks the device. They stay shown even if
  // the device is not found there either.
  if (row < 0 && FViews.Kind() != TGridViewKind::AllFamilies) {
    ShowAllFamilies();
    row = RowOfDevice(key);
  }
  if (row < 0) return false;
  SelectRow(row);
  return true;
}

TShortlist::TAddResult TWindowState::MarkDevice(TDevice device) { return FShortlist.Add(std::move(device)); }

TStateChanges TWindowState::TakeChanges() {
  // Emptied as it is read, so a second call with no action between returns no changes and does not
  // count the rows again.
  const TStateChanges changes = std::exchange(FChanges, TStateChanges());
  if (changes.Table || changes.Rows || changes.Columns) {
    // SetColumnInput notes only Rows and Inputs, so the filter is told that the grid is as before.
    // A sort notes Selection too, and ShowNearMisses notes Rows without Inputs, so both pass
    // false.
    const bool onlyFilters = !changes.Table && !changes.Columns && !changes.Selection && !changes.Shortlist;
    WorkOutShownRows(onlyFilters && changes.Inputs);
  }
  return changes;
}

void TWindowState::WorkOutShownRows(bool gridAsBefore) {
  const std::vector<bool> hidden = FHidden.HiddenGridColumns(Grid());
  FShownColumns.clear();
  // Column 0, the device names, is left out of the list: with 4 columns and column 2 hidden it
  // holds 1 and 3.
  for (int col = 1; col < Grid().ColCount(); ++col)
    if (!hidden[size_t(col)]) FShownColumns.push_back(col);
  // The words for any column do not look into what is out of sight.
  FFilter.LeaveOutOfAnyColumnSearch(hidden);
  // Cleared in either case, so that no near misses of an earlier table or filter stay behind when
  // they are not shown.
  FNearMisses.Clear();
  FShownRows = FNearMissesShown ? FNearMisses.WorkOut(Grid(), FFilter) : FFilter.ShownRows(Grid(), gridAsBefore);
  // Counted even when the rows come out the same; views compare this number, not the rows.
  ++FShownRowsCount;
}

void TWindowState::ShowNearMisses(bool shown) {
  if (shown == FNearMissesShown) return;
  Changed({.Rows = true});
  FNearMissesShown = shown;
}

void TWindowState::ShowAllFamiliesInBackground() {
  if (FViews.Kind() == TGridViewKind::AllFamilies) return;
  const QStringList families = FForm->RadioGroup1.Items();
  // The folder, families and flag are copied in, so the read does not look at the form while the
  // user goes on working. Only the closure it returns, which FinishRead runs, touches the views.
  const auto read = [this, dataDirectory = FForm->DataDirectory, families,
                     leftOutShown = FForm->ShowLeftOutColumns](TBackgroundRead::TSteps &steps) {
    // Held by a shared pointer so that the returned closure can be copied without copying the
    // tables. They are moved out when shown, so the closure is good for one run.
    auto joined = std::make_shared<std::optional<TFamiliesRead>>(
        TFamiliesRead::Read(dataDirectory, families, leftOutShown, [&](int done) { return steps.Done(done); }));
    return [this, joined] {
      if (*joined) FViews.ShowReadFamilies(std::move(**joined));
    };
  };
  const auto progress = [count = int(families.size())](int done) { return FamiliesReadLine(count, done); };
  FReadShows = TGridViewKind::AllFamilies;
  // True means that the read is done already, and it is shown here without waiting for OnDone.
  if (FRead.Start(progress, read)) FinishRead();
}

void TWindowState::FinishRead() {
  // The result has to be taken before Changed, which cancels the read when the table changes. The
  // other way round, the families or file just read would be dropped.
  const TBackgroundRead::TApply apply = FRead.TakeResult();
  Changed(kEverything);
  apply();
}

void TWindowState::CancelRead() { FRead.Cancel(); }

void TWindowState::FollowRead(std::function<void()> progress, std::function<bool()> done) {
  FRead.OnProgress = std::move(progress);
  FRead.OnDone = std::move(done);
}

void TWindowState::OpenFileInBackground(const QString &fileName) {
  // Called here and not inside the read, so an error in this first step reaches the caller at
  // once.
  const TBackgroundRead::TWork open = FFileView.OpenLater(fileName);
  const auto read = [this, open, fileName](TBackgroundRead::TSteps &steps) {
    const TBackgroundRead::TApply show = open(steps);
    return TBackgroundRead::TApply([this, show, fileName] {
      // The folder is noted after the file is shown; if showing throws, the dialogs still start
      // where they did.
      show();
      FDialogFolder.Used(fileName);
    });
  };
  const auto progress = [fileName](int percent) { return FileReadLine(fileName, percent); };
  FReadShows = TGridViewKind::File;
  if (FRead.Start(progress, read)) FinishRead();
}
