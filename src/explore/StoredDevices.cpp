#include "StoredDevices.h"

#include "Exceptions.h"
#include "main.h"

#include <QHash>
#include <QSet>

std::vector<TDevice> FindStoredDevices(const std::vector<TDeviceKey> &keys, const QString &dataDirectory,
                                       const QStringList &families) {
  QSet<TDeviceKey> wanted(keys.begin(), keys.end());
  QHash<TDeviceKey, TDevice> found;
  QSet<QString> read;
  for (const TDeviceKey &key : keys) {
    if (!families.contains(key.Family) || read.contains(key.Family)) continue;
    read.insert(key.Family);
    TForm1 form([](const QString &, const QString &text) { return int(text.size()); });  // no widths wanted
    try {
      form.LoadTableFile(FamilyFileName(dataDirectory, key.Family));
    } catch (const Exception &) {
      // Not an error of this start's: choosing the family shows the loader's message.
      continue;
    }
    const TStringGrid &grid = form.StringGrid1;
    for (int row = 1; row < grid.RowCount(); ++row) {
      TDeviceKey rowKey{key.Family, grid.Cells(0, row)};
      if (!wanted.contains(rowKey) || found.contains(rowKey)) continue;  // the first row of a name, as the view finds it
      found.insert(rowKey, DeviceOfGridRow(grid, row, key.Family,
                                           [&form](int col) { return FullTitleOf(form.FullTitles, col); }));
    }
  }
  std::vector<TDevice> devices;
  for (const TDeviceKey &key : keys)
    if (auto device = found.find(key); device != found.end()) devices.push_back(std::move(*device));
  return devices;
}
