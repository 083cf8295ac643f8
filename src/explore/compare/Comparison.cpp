/*
 * Lines up the parameters of several devices by title. CompareDevices merges the titles into one
 * order and fills in a value per device, ShownComparisonRows picks row numbers from the result,
 * and ComparisonTable serves the picked rows cell by cell. The table refers to the comparison and
 * does not copy it, so the comparison must outlive the table.
 */
#include "Comparison.h"

#include "TextRules.h"

#include <QHash>

#include <list>

namespace {

// A title as matched across families, with the number of times the family had it before.
struct TTitleKey {
  QString Title;
  int Occurrence = 0;
  bool operator==(const TTitleKey &) const = default;
};
size_t qHash(const TTitleKey &key, size_t seed = 0) { return qHashMulti(seed, key.Title, key.Occurrence); }

// Comparing with the first value is enough, since values that all equal it equal each other. A
// single device never differs.
bool ValuesDiffer(const std::vector<QString> &values) {
  for (size_t i = 1; i < values.size(); ++i)
    if (TrimView(values[i]) != TrimView(values[0])) return true;
  return false;
}

}  // namespace

TComparison CompareDevices(const std::vector<TDevice> &devices) {
  TComparison comparison;
  std::vector<TComparisonRow> rows;  // in the order titles are first met
  // A list, because placed and previous hold iterators into it that must stay valid while rows are
  // inserted between others.
  std::list<int> order;              // row numbers in the order shown
  QHash<TTitleKey, std::list<int>::iterator> placed;
  for (size_t d = 0; d < devices.size(); ++d) {
    comparison.Devices.push_back(devices[d].Key);
    QHash<QString, int> seen;  // occurrences of each title in this device's family so far
    auto previous = order.end();
    for (const TParameter &parameter : devices[d].Parameters) {
      const QString match = UpperCase(parameter.Title);
      // The count before this column becomes part of the key: a title met twice in one device gets
      // 0, then 1, and so two rows.
      const TTitleKey key{match, seen[match]++};
      auto at = placed.find(key);
      if (at == placed.end()) {
        rows.push_back({parameter.Title, QString(), std::vector<QString>(devices.size()), false});
        // A new title goes right after this device's previous one: with A, B, C in place, a device
        // with A, X, C gives A, X, B, C. If the device has no previous title, the row goes to the
        // end.
        const auto next = previous == order.end() ? order.end() : std::next(previous);
        at = placed.insert(key, order.insert(next, int(rows.size() - 1)));
      }
      // Taken only after the push_back above, which may move the rows in memory.
      TComparisonRow &row = rows[size_t(**at)];
      row.Values[d] = parameter.Value;
      if (row.FullTitle.isEmpty()) row.FullTitle = parameter.FullTitle;
      previous = *at;
    }
  }
  comparison.Rows.reserve(rows.size());
  for (const int r : order) {
    // Values are complete only now that every device has been read. Each row number stands in
    // order once, so its row can be moved out.
    rows[size_t(r)].Differs = ValuesDiffer(rows[size_t(r)].Values);
    comparison.Rows.push_back(std::move(rows[size_t(r)]));
  }
  return comparison;
}

std::vector<int> ShownComparisonRows(const TComparison &comparison, bool onlyDifferences,
                                     const THiddenColumns &hidden) {
  std::vector<int> shown;
  for (size_t r = 0; r < comparison.Rows.size(); ++r)
    if ((!onlyDifferences || comparison.Rows[r].Differs) && !hidden.IsHidden(comparison.Rows[r].Title))
      shown.push_back(int(r));
  return shown;
}

TTableSource ComparisonTable(const TComparison &comparison, std::vector<int> rows) {
  // Static, because the table returns views of these strings after this function has ended.
  static const QString device = QStringLiteral("Device"), family = QStringLiteral("Family");
  const int columns = int(comparison.Devices.size()) + 1;
  return {int(rows.size()) + 2, columns, [&comparison, rows = std::move(rows)](int row, int col) -> QStringView {
            if (row < 2) {
              if (col == 0) return row == 0 ? device : family;
              const TDeviceKey &key = comparison.Devices[size_t(col - 1)];
              return row == 0 ? key.Name : key.Family;
            }
            const TComparisonRow &line = comparison.Rows[size_t(rows[size_t(row - 2)])];
            return col == 0 ? QStringView(line.Title) : QStringView(line.Values[size_t(col - 1)]);
          }};
}
