/*
 * Copies one grid row into a device of its own, with column 0 as the name and the others as
 * parameters; without a titleNote the full titles stay empty.
 */
#include "Device.h"

TDevice DeviceOfGridRow(const TStringGrid &grid, int row, const QString &family,
                        const std::function<QString(int col)> &titleNote) {
  TDevice device{{family, grid.Cells(0, row)}, {}};
  device.Parameters.reserve(size_t(grid.ColCount() - 1));
  for (int col = 1; col < grid.ColCount(); ++col)
    device.Parameters.push_back({grid.Cells(col, 0), titleNote ? titleNote(col) : QString(), grid.Cells(col, row)});
  return device;
}
