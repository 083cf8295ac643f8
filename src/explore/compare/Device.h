#pragma once
// A device as the shortlist and the comparison know it: by its family and its name (the first
// cell as the loader cleaned it), with the titles and values its row had when it was chosen, so
// that it can be compared after its family is no longer shown.
#include "TStringGrid.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

struct TDeviceKey {
  QString Family;
  QString Name;
  bool operator==(const TDeviceKey &) const = default;
};

inline size_t qHash(const TDeviceKey &key, size_t seed = 0) { return qHashMulti(seed, key.Family, key.Name); }

struct TParameter {
  QString Title;      // as the grid shows it
  QString FullTitle;  // the title its file had, where the loader shortened it; else empty
  QString Value;
};

struct TDevice {
  TDeviceKey Key;
  std::vector<TParameter> Parameters;  // in the view's column order
};

// The device of data row `row` in a view whose rows belong to `family`: its name is the row's
// first cell, its parameters the cells of the other columns under their titles.
TDevice DeviceOfGridRow(const TStringGrid &grid, int row, const QString &family,
                        const std::function<QString(int col)> &titleNote);
