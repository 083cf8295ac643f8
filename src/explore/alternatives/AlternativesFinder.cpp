/*
 * States the device of a grid row and searches the family files for alternatives, in the file view
 * also the shown grid. All tables number titles and packages through the same FKeys, without which
 * their statements could not be compared.
 */
#include "AlternativesFinder.h"

#include "TitleUnion.h"

namespace {

// The place of the families in the sources Find builds; they must stay first there.
constexpr int kFamiliesSource = 0;

}  // namespace

TAlternativeList TAlternativesFinder::Find(const TWindowState &state, int row) {
  TAlternativeList list;
  const std::optional<TDeviceKey> key = state.DeviceOfRow(row);
  if (!key) return list;
  list.Device = *key;
  // Lives only during Find; the results keep a source index and a row, not a pointer to it.
  TStatedTable shown(state.Grid(), FKeys);
  TStatement device;
  shown.Read(row, device);
  if (!device.HasPins) {
    list.Note = key->Name + QStringLiteral(" states no pin count.");
    return list;
  }
  if (device.Packages.empty()) {
    list.Note = key->Name + QStringLiteral(" states no package.");
    return list;
  }
  const TForm1 &form = state.Form();
  std::vector<TAlternativeSource> sources{
      {&FFamilies.Read(form.DataDirectory, form.RadioGroup1.Items(), state.LeftOutColumnsShown(), FKeys),
       TTitleUnion::FamilyColumn,
       {}}};
  if (state.Views().Kind() == TGridViewKind::File) sources.push_back({&shown, -1, key->Family});
  list.Alternatives = FindAlternatives(device, *key, sources, FKeys);
  return list;
}

std::optional<TDevice> TAlternativesFinder::FamilyDevice(const TAlternativeDevice &alternative) const {
  // Row numbers refer to the families as last read, so an alternative from an earlier Find may no
  // longer fit.
  if (alternative.Source != kFamiliesSource) return std::nullopt;
  return DeviceOfGridRow(FFamilies.Grid(), alternative.Row, alternative.Device.Family,
                         [this](int col) { return FFamilies.TitleNote(col); });
}
