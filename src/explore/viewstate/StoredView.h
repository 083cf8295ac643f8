#pragma once
// What Partscope keeps of the main window from one run to the next: the window's place, the
// titles out of sight, each filter input by its column's title, the words for any column,
// whether all families are shown, whether the columns the files left out are, the devices chosen for comparison (by
// family and name), and the folder the file dialogs start in. The sort and the highlight are not kept: a table always
// comes up in its file's order.
//
// Inputs are kept by title, not by column number, so a view left on one table applies to a
// table whose columns differ: an input goes to the column with its title, and is dropped where
// the table has none.
#include "Device.h"
#include "GridFilter.h"
#include "HiddenColumns.h"
#include "PlotChoice.h"
#include "TStringGrid.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TWindowGeometry {
  QRect Normal;  // when not maximised: the top left of its frame and the size inside the frame
  bool Maximized = false;
  bool operator==(const TWindowGeometry &) const = default;
};

// The inputs under the columns with one title, left to right; a column without input has "".
// Titles may repeat in a table (two long titles shortened alike).
struct TTitledInputs {
  QString Title;
  QStringList Inputs;
  bool operator==(const TTitledInputs &) const = default;
};

struct TStoredView {
  std::optional<TWindowGeometry> Geometry;  // none: the window's default place
  QStringList HiddenTitles;
  std::vector<TTitledInputs> Filters;  // in the order of the columns
  QString AnyColumnFilter;
  bool AllFamilies = false;
  bool LeftOutColumns = false;
  std::vector<TDeviceKey> Compare;  // the shortlist, in its order
  QString LastFolder;               // absolute; empty for none
  TPlotChoice Plot;
  bool NearMisses = false;          // the rows that fail one filter shown among the others
  bool operator==(const TStoredView &) const = default;
};

// The view as the grid, the filters and the hidden titles hold it now; the geometry, all
// families, the left-out columns, the shortlist and the dialogs' folder are the window's to add.
TStoredView CaptureView(const TStringGrid &grid, const TGridFilter &filter, const THiddenColumns &hidden);

// Puts a stored view's hidden titles and inputs onto the table shown. An input whose title the
// table lacks, or whose column is hidden, is dropped.
void ApplyView(const TStoredView &view, const TStringGrid &grid, TGridFilter &filter, THiddenColumns &hidden);
