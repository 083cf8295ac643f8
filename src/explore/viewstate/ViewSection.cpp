/*
 * Turns the remembered view into the key and value pairs of its settings section and back. On the
 * way out ViewSectionKeys lists the items that differ from a fresh view, and WriteStoredView
 * touches the file only when that list differs from the section's. On the way in ParseViewSection
 * starts from a fresh view and lets each key it can use set one item. Both directions share the
 * same key names and defaults, so a key or default changed for one must suit the other.
 */
#include "ViewSection.h"

#include "SettingsText.h"
#include "Shortlist.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace {

const QString kGeometry = QStringLiteral("Geometry");
const QString kHiddenColumns = QStringLiteral("HiddenColumns");
const QString kFilterPrefix = QStringLiteral("Filter.");
const QString kAnyColumnFilter = QStringLiteral("AnyColumnFilter");
const QString kMaximized = QStringLiteral("maximized");
const QString kAllFamilies = QStringLiteral("AllFamilies");
const QString kLeftOutColumns = QStringLiteral("LeftOutColumns");
const QString kCompare = QStringLiteral("Compare");
const QString kLastFolder = QStringLiteral("LastFolder");
const QString kPlot = QStringLiteral("Plot");
const QString kPlotX = QStringLiteral("PlotX");
const QString kPlotY = QStringLiteral("PlotY");
const QString kPlotLogX = QStringLiteral("PlotLogX");
const QString kPlotLogY = QStringLiteral("PlotLogY");
const QString kNearMisses = QStringLiteral("NearMisses");

// Longer than any input line holds: such a value was not written by the program.
constexpr qsizetype kLongestInput = 32767;
// Beyond this no window is placed or sized; it keeps the sums of coordinates within range.
constexpr int kFarthest = 16777215;

// A maximised window of 800 by 600 at 10,20 gives "10,20,800,600,maximized"; the fifth part
// appears only when maximised.
QString GeometryValue(const TWindowGeometry &geometry) {
  const QRect &r = geometry.Normal;
  QString value = QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  if (geometry.Maximized) value += u',' + kMaximized;
  return value;
}

std::optional<TWindowGeometry> ParseGeometry(const QString &value) {
  const QStringList parts = value.split(u',');
  // Empty parts are kept by the split, so "1,2,3,4," has five parts and is refused further down
  // for its empty last word.
  if (parts.size() != 4 && parts.size() != 5) return std::nullopt;
  int numbers[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    numbers[i] = parts[i].trimmed().toInt(&ok);
    // The position may be negative, as on a screen left of the main one, but width and height
    // start at 1: "0,0,0,600" is refused. With each number at most 16777215, left plus width stays
    // below 33554431, well within an int.
    if (!ok || numbers[i] < (i < 2 ? -kFarthest : 1) || numbers[i] > kFarthest) return std::nullopt;
  }
  TWindowGeometry geometry{QRect(numbers[0], numbers[1], numbers[2], numbers[3])};
  if (parts.size() == 5) {
    // An unknown fifth word discards the whole geometry, not just the maximised state.
    if (parts[4].trimmed().compare(kMaximized, Qt::CaseInsensitive) != 0) return std::nullopt;
    geometry.Maximized = true;
  }
  return geometry;
}

// A text as the program could have written it: it unescapes and fits an input.
std::optional<QString> InputText(QStringView written) {
  std::optional<QString> text = UnescapeSettingsText(written);
  // The length is taken after unescaping, so the escapes themselves do not count towards the
  // limit.
  if (text && text->size() > kLongestInput) return std::nullopt;
  return text;
}

// The inputs of a Filter key: an item that makes no sense is no input; nothing when none is left.
std::optional<QStringList> ParseInputs(const QString &value) {
  QStringList inputs;
  // The length up to the last input that holds text. Items "a", "", "b", "", "" give 3, so the
  // empty tail is cut while the gap in the middle stays.
  qsizetype used = 0;
  for (const std::optional<QString> &item : SplitSettingsList(value)) {
    const bool good = item && item->size() <= kLongestInput;
    // A broken item still takes its place as an empty one; leaving it out would move the later
    // inputs one column to the left.
    inputs.append(good ? *item : QString());
    if (good && !item->isEmpty()) used = inputs.size();
  }
  if (used == 0) return std::nullopt;
  inputs.resize(used);
  return inputs;
}

// Family and name after each other; a pair with a broken item or no name is left out, and so
// are repeats and devices past the shortlist's size.
std::vector<TDeviceKey> ParseDevices(const QString &value) {
  const std::vector<std::optional<QString>> items = SplitSettingsList(value);
  std::vector<TDeviceKey> devices;
  QSet<TDeviceKey> seen;
  // The step is two even past a bad pair, which keeps families and names aligned. A last item
  // without a partner is never read, and the limit counts devices kept, not pairs looked at.
  for (size_t i = 0; i + 1 < items.size() && devices.size() < size_t(TShortlist::MaxDevices); i += 2) {
    // A name of blanks alone counts as none, while an empty family is accepted; both are kept
    // untrimmed.
    if (!items[i] || !items[i + 1] || items[i + 1]->trimmed().isEmpty()) continue;
    TDeviceKey key{*items[i], *items[i + 1]};
    if (seen.contains(key)) continue;
    seen.insert(key);
    devices.push_back(std::move(key));
  }
  return devices;
}

// A folder as the program writes it: absolute, since a relative one would name another folder
// from each start directory.
QString FolderText(QStringView written) {
  const std::optional<QString> folder = InputText(written);
  // Cleaning resolves steps such as "a/../b" to "b". A broken, overlong or relative folder becomes
  // empty, which means none.
  return folder && QDir::isAbsolutePath(*folder) ? QDir::cleanPath(*folder) : QString();
}

QString DevicesValue(const std::vector<TDeviceKey> &devices) {
  QStringList items;
  // Two devices make a flat list of four items, the order in which ParseDevices pairs them up
  // again.
  for (const TDeviceKey &key : devices) items << key.Family << key.Name;
  return JoinSettingsList(items);
}

// "1" or "true", in any case and with blanks around.
bool IsOn(const QString &value) {
  // Anything else, such as "0", "yes" or an empty value, is off.
  const QString on = value.trimmed();
  return on == QLatin1String("1") || on.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

bool StartsWithName(const QString &key, const QString &name) { return key.startsWith(name, Qt::CaseInsensitive); }
bool IsName(const QString &key, const QString &name) { return key.compare(name, Qt::CaseInsensitive) == 0; }

}  // namespace

// The order of these steps is the order of the keys in the file, and WriteStoredView compares
// order too: swapping two steps makes existing sections with both keys count as changed.
TIniKeys ViewSectionKeys(const TStoredView &view) {
  TIniKeys keys;
  if (view.Geometry) keys.emplace_back(kGeometry, GeometryValue(*view.Geometry));
  if (view.AllFamilies) keys.emplace_back(kAllFamilies, QStringLiteral("1"));
  if (view.LeftOutColumns) keys.emplace_back(kLeftOutColumns, QStringLiteral("1"));
  if (!view.HiddenTitles.isEmpty()) keys.emplace_back(kHiddenColumns, JoinSettingsList(view.HiddenTitles));
  // The "=" is escaped in the title as well, because the INI layer ends a key at the first "="; a
  // bare one would push the rest of the title into the value.
  for (const TTitledInputs &filter : view.Filters)
    keys.emplace_back(kFilterPrefix + EscapeSettingsText(filter.Title, u"="), JoinSettingsList(filter.Inputs));
  if (!view.AnyColumnFilter.isEmpty()) keys.emplace_back(kAnyColumnFilter, EscapeSettingsText(view.AnyColumnFilter));
  if (!view.Compare.empty()) keys.emplace_back(kCompare, DevicesValue(view.Compare));
  if (!view.LastFolder.isEmpty()) keys.emplace_back(kLastFolder, EscapeSettingsText(view.LastFolder));
  // A fresh choice supplies the default axes, so a title equal to its default is not written.
  const TPlotChoice plot;
  if (view.Plot.Shown) keys.emplace_back(kPlot, QStringLiteral("1"));
  if (view.Plot.X != plot.X) keys.emplace_back(kPlotX, EscapeSettingsText(view.Plot.X));
  if (view.Plot.Y != plot.Y) keys.emplace_back(kPlotY, EscapeSettingsText(view.Plot.Y));
  if (view.Plot.LogX) keys.emplace_back(kPlotLogX, QStringLiteral("1"));
  if (view.Plot.LogY) keys.emplace_back(kPlotLogY, QStringLiteral("1"));
  if (view.NearMisses) keys.emplace_back(kNearMisses, QStringLiteral("1"));
  return keys;
}

TStoredView ParseViewSection(const TIniKeys &keys) {
  TStoredView view;
  QSet<QString> seen;  // the keys read so far: the names above, and "Filter." with each title
  QSet<QString> hidden;
  // True the first time a name comes up, and records it. Callers pass the constant, not the key as
  // written, so "geometry" after "Geometry" counts as a repeat.
  const auto first = [&seen](const QString &name) {
    if (seen.contains(name)) return false;
    seen.insert(name);
    return true;
  };
  for (const auto &[key, value] : keys) {
    if (StartsWithName(key, kFilterPrefix)) {
      const std::optional<QString> title = UnescapeSettingsText(QStringView(key).sliced(kFilterPrefix.size()));
      // A title that does not unescape is skipped before it is recorded. Titles are compared with
      // their case, unlike the "Filter." before them.
      if (!title || !first(kFilterPrefix + *title)) continue;
      if (const std::optional<QStringList> inputs = ParseInputs(value)) view.Filters.push_back({*title, *inputs});
    } else if (IsName(key, kGeometry)) {
      // The name is recorded before the value is parsed, so a malformed first Geometry still shuts
      // out a good second one.
      if (first(kGeometry)) view.Geometry = ParseGeometry(value);
    } else if (IsName(key, kHiddenColumns)) {
      if (!first(kHiddenColumns)) continue;
      for (const std::optional<QString> &title : SplitSettingsList(value))
        if (title && !hidden.contains(*title)) {
          // The set only finds repeats; the list keeps each title where it first stood.
          hidden.insert(*title);
          view.HiddenTitles.append(*title);
        }
    } else if (IsName(key, kAnyColumnFilter)) {
      if (first(kAnyColumnFilter)) view.AnyColumnFilter = InputText(value).value_or(QString());
    } else if (IsName(key, kAllFamilies)) {
      if (first(kAllFamilies)) view.AllFamilies = IsOn(value);
    } else if (IsName(key, kLeftOutColumns)) {
      if (first(kLeftOutColumns)) view.LeftOutColumns = IsOn(value);
    } else if (IsName(key, kCompare)) {
      if (first(kCompare)) view.Compare = ParseDevices(value);
    } else if (IsName(key, kLastFolder)) {
      if (first(kLastFolder)) view.LastFolder = FolderText(value);
    } else if (IsName(key, kPlot)) {
      if (first(kPlot)) view.Plot.Shown = IsOn(value);
    } else if (IsName(key, kPlotX) || IsName(key, kPlotY)) {
      const bool x = IsName(key, kPlotX);
      if (!first(x ? kPlotX : kPlotY)) continue;
      // An empty or unreadable title leaves the axis on its default column.
      if (const std::optional<QString> title = InputText(value); title && !title->isEmpty())
        (x ? view.Plot.X : view.Plot.Y) = *title;
    } else if (IsName(key, kPlotLogX)) {
      if (first(kPlotLogX)) view.Plot.LogX = IsOn(value);
    } else if (IsName(key, kPlotLogY)) {
      if (first(kPlotLogY)) view.Plot.LogY = IsOn(value);
    } else if (IsName(key, kNearMisses)) {
      if (first(kNearMisses)) view.NearMisses = IsOn(value);
    }
  }
  return view;
}

TStoredView ReadStoredView(const TIniFile &settings) {
  // A missing file or section yields no keys and so a fresh view; a file that exists but cannot be
  // read raises EIniFileException.
  return ParseViewSection(settings.ReadSectionValues(ViewSectionName));
}

void WriteStoredView(TIniFile &settings, const TStoredView &view) {
  const TIniKeys keys = ViewSectionKeys(view);
  // The comparison is by text, not meaning: a handwritten "AllFamilies=true" differs from
  // "AllFamilies=1" and is rewritten. Replacing the section also drops its comment lines and
  // unknown keys.
  if (keys == settings.ReadSectionValues(ViewSectionName)) return;
  settings.ReplaceSection(ViewSectionName, keys);
}
