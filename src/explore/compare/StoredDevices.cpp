#include "StoredDevices.h"

#include "Exceptions.h"
#include "ShownRecords.h"
#include "main.h"

#include <QHash>
#include <QSet>

namespace {

// The devices of `wanted` that a family's file holds, each from the first row of its name, as
// the family view finds it.
void FindInFamily(const QString &fileName, const QString &family, const QSet<TDeviceKey> &wanted,
                  QHash<TDeviceKey, TDevice> &found) {
  TCommaSeparatedValues table;
  table.LoadFromFile(fileName);
  const TCleanedTable cleaned = CleanFamilyTable(table);
  const QStringList &titles = table.FieldNames().Items();
  const TTextPool &pool = *table.Pool();
  WalkShownRecords(table, [&](const TTextPool::TId *ids) {
    TDeviceKey key{family, pool.String(ids[0])};
    if (!wanted.contains(key) || found.contains(key)) return;
    TDevice device{key, {}};
    device.Parameters.reserve(size_t(titles.size() - 1));
    for (qsizetype f = 1; f < titles.size(); ++f)
      device.Parameters.push_back({titles[f], FullTitleOf(cleaned.FullTitles, int(f)), pool.String(ids[f])});
    found.insert(key, std::move(device));
  });
}

}  // namespace

std::vector<TDevice> FindStoredDevices(const std::vector<TDeviceKey> &keys, const QString &dataDirectory,
                                       const QStringList &families) {
  QSet<TDeviceKey> wanted(keys.begin(), keys.end());
  QHash<TDeviceKey, TDevice> found;
  QSet<QString> read;
  for (const TDeviceKey &key : keys) {
    if (!families.contains(key.Family) || read.contains(key.Family)) continue;
    read.insert(key.Family);
    try {
      FindInFamily(FamilyFileName(dataDirectory, key.Family), key.Family, wanted, found);
    } catch (const Exception &) {
      // Not an error of this start's: choosing the family shows the loader's message.
    }
  }
  std::vector<TDevice> devices;
  for (const TDeviceKey &key : keys)
    if (auto device = found.find(key); device != found.end()) devices.push_back(std::move(*device));
  return devices;
}
