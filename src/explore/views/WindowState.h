#pragma once
// The main window's state, with one owner: the family logic (the loaded table, the grid model,
// the radio group), the views, the filters, the columns out of sight, the shortlist and where
// the file dialogs start. The widgets tell what the user did through the operations below (the
// window runs each under its one guard) and then show what changed; none writes the state
// itself.
//
// The rows shown are worked out once per action, when the window takes what changed, and only
// when something they depend on changed.
#include "BackgroundRead.h"
#include "DialogFolder.h"
#include "FileView.h"
#include "GridFilter.h"
#include "GridViews.h"
#include "HiddenColumns.h"
#include "NearMisses.h"
#include "Shortlist.h"
#include "StoredView.h"
#include "ValueList.h"
#include "ValueSort.h"
#include "ViewLine.h"
#include "main.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct TColumnEntry;

// What an action changed, for the widgets to show.
struct TStateChanges {
  bool Table = false;      // another table in the grid, or another view: titles, cells, widths
  bool Rows = false;       // the rows shown, or their order
  bool Columns = false;    // the columns in sight
  bool Inputs = false;     // the filter inputs or the words for any column
  bool Selection = false;  // the highlighted row
  bool Shortlist = false;  // the devices marked for comparison
  bool Any() const { return Table || Rows || Columns || Inputs || Selection || Shortlist; }
  TStateChanges &operator|=(const TStateChanges &other);
};

class TWindowState {
public:
  // `measurer` gives the width of a text in the grid canvas's font.
  explicit TWindowState(TTextMeasurer measurer);
  TWindowState(const TWindowState &) = delete;
  TWindowState &operator=(const TWindowState &) = delete;

  // --- What the widgets show ---
  // The family logic, for start-up and the hidden Load button, whose handlers are the design's.
  TForm1 &Form() { return *FForm; }
  const TForm1 &Form() const { return *FForm; }
  const TStringGrid &Grid() const { return FForm->StringGrid1; }
  const TGridViews &Views() const { return FViews; }
  const TFileView &FileView() const { return FFileView; }
  const TGridFilter &Filter() const { return FFilter; }
  const THiddenColumns &HiddenColumns() const { return FHidden; }
  const TShortlist &Shortlist() const { return FShortlist; }
  const TDialogFolder &DialogFolder() const { return FDialogFolder; }
  // Whether the columns the files left out are shown after the others, in every view.
  bool LeftOutColumnsShown() const { return FForm->ShowLeftOutColumns; }
  // The data rows that pass the filters, top to bottom, and the grid columns in sight after the
  // device names, left to right; as of the last TakeChanges.
  const std::vector<int> &ShownRows() const { return FShownRows; }
  const std::vector<int> &ShownColumns() const { return FShownColumns; }
  // How many times the rows shown have been worked out: a view whose rows were taken at an
  // earlier count has to take them again.
  uint64_t ShownRowsCount() const { return FShownRowsCount; }
  // The device of a data row, its family as the view shown knows it; none for a row without a
  // name.
  std::optional<TDeviceKey> DeviceOfRow(int row) const;
  // A column's values among the rows that pass every other filter.
  TValueList ValuesOf(int col);

  // --- What the user did ---
  void SetColumnInput(int col, const QString &input);
  void SetAnyColumnWords(const QString &words);
  void ClearFilters();
  void HideColumn(int col);
  void ChooseColumns(const std::vector<TColumnEntry> &entries);
  void ShowAllColumns();
  void ChooseFamily(int index);
  void ShowAllFamilies();
  void ShowFamilies();
  // Shows or hides the columns the files left out: the table shown is read again. Where it can
  // no longer be read, the loader's error is raised and all stays as it was.
  void ShowLeftOutColumns(bool shown);
  void OpenFile(const QString &fileName);
  void Setup();
  // The hidden Load button's click: the design's loader.
  void Load();
  // Start-up: the window's show handler, or the start with a file, whose stored family loads
  // only when the file cannot be shown (TFileView).
  void FormShow();
  void ShowWindowWithoutFamily();
  void LoadStoredFamily();
  // A click on a fixed cell: a title sorts, a device name highlights its row.
  void FixedCellClick(int col, int row);
  // The title menu's sort by what a column's cells state, the same in every view: beside the
  // title click, not in its place, so it has none of the family view's range errors.
  void SortByValue(int col, TValueOrder order);
  // A row the user selected with the mouse or the keys.
  void SelectRow(int row);
  void SetColumnWidth(int col, int width);
  // Marks the device of a data row for comparison; what the full list says, or nothing for a
  // row without a device.
  std::optional<TShortlist::TAddResult> MarkDevice(int row);
  void UnmarkDevice(const TDeviceKey &key);
  void MoveMarkedDevice(int from, int to);
  // A file was opened or written: the file dialogs start in its folder.
  void UsedFile(const QString &fileName);
  // The view kept from the last run, put onto the table shown (all families first, when they
  // were shown and no file was named at start); and the view as it is now, less the window's
  // place.
  void ApplyStoredView(const TStoredView &view);
  TStoredView CapturedView() const;
  // No columns out of sight, no filters.
  void ResetView();
  // The data row of a device in the view shown, or -1.
  int RowOfDevice(const TDeviceKey &key) const;
  // Highlights a device: in the view shown where it is there, else in all families, which are
  // shown for it. False when it is in neither.
  bool ShowDevice(const TDeviceKey &key);
  // Marks for comparison a device that need not be in the view shown.
  TShortlist::TAddResult MarkDevice(TDevice device);

  // What changed since the last call; the rows shown are worked out here, once.
  TStateChanges TakeChanges();

  // The view as one command line (ViewLine.h; WindowViewLine.cpp). Applying shows the line's
  // table afresh, in its file's order (the table shown, read again, when it names none), then
  // puts its columns, filters and sort onto it. A title no column has, a filter under a column
  // out of sight or an input that is no filter raises EViewLineError, naming the option.
  void ApplyViewLine(const TViewLine &line);
  // The view shown; the sort is the last one since the table was put in the grid.
  TViewLine CapturedViewLine() const;
  // The plot pane: shown or not, its axes. The pane shows what it chose itself.
  const TPlotChoice &PlotChoice() const { return FPlotChoice; }
  void ChoosePlot(const TPlotChoice &choice) { FPlotChoice = choice; }
  // The rows that fail exactly one filter, shown among the others: when shown, ShownRows holds
  // them too, and NearMisses tells which they are (null while they are not shown).
  bool NearMissesShown() const { return FNearMissesShown; }
  const TNearMisses *NearMisses() const { return FNearMissesShown ? &FNearMisses : nullptr; }
  void ShowNearMisses(bool shown);
  // The last sort since the table was put in the grid, and the grid column it sorted by (-1 for
  // none: the table is in its file's order, or the last sort failed and may have moved rows).
  const std::optional<TViewSort> &Sort() const { return FSort; }
  int SortedColumn() const { return FSort ? FSortColumn : -1; }

  // --- Reads off the window's thread (BackgroundRead) ---
  // All families as ShowAllFamilies shows them, read while the window answers: the view stays
  // as it is until they are read, when FinishRead shows them (at once, when they are read
  // within a moment). Any later action that puts another table in the grid drops the read.
  void ShowAllFamiliesInBackground();
  // OpenFile, with the file read as the families are here; the file is checked at once.
  void OpenFileInBackground(const QString &fileName);
  // Shows what the read that is done read; its error is raised here.
  void FinishRead();
  // Drops the read running: the view stays as it is.
  void CancelRead();
  // Whether a read runs (until FinishRead or CancelRead), and its progress for the count line.
  bool Reading() const { return FRead.Running(); }
  QString ReadProgress() const { return FRead.Progress(); }
  bool ReadingAllFamilies() const { return Reading() && FReadShows == TGridViewKind::AllFamilies; }
  // Tells the window when the read's progress changed, and when it is done.
  void FollowRead(std::function<void()> progress, std::function<bool()> done);

private:
  // Another table in the grid comes up in its file's order: the sort shown is forgotten.
  void Changed(const TStateChanges &changes) {
    FChanges |= changes;
    if (changes.Table) FSort.reset();
    if (changes.Table) FRead.Cancel();
  }
  // `gridAsBefore`: only the filters changed since the last time.
  void WorkOutShownRows(bool gridAsBefore);

  std::unique_ptr<TForm1> FForm;
  TGridViews FViews{*FForm};
  TFileView FFileView{*FForm, FViews};
  TGridFilter FFilter;
  THiddenColumns FHidden;
  TShortlist FShortlist;
  TDialogFolder FDialogFolder;
  TStateChanges FChanges;
  std::vector<int> FShownRows;
  std::vector<int> FShownColumns;
  uint64_t FShownRowsCount = 0;
  std::optional<TViewSort> FSort;
  int FSortColumn = -1;
  TPlotChoice FPlotChoice;
  bool FNearMissesShown = false;
  TNearMisses FNearMisses;
  TBackgroundRead FRead;
  TGridViewKind FReadShows = TGridViewKind::AllFamilies;  // what the read running shows once done
};
