#pragma once
// The family whose rows the grid shows: the radio item chosen when the last load reached the
// grid, or the name of the family file the user opened without its extension, as the
// families are named after theirs. A load that fails leaves the grid as it
// was while the radio group already names the new choice, so the chosen item alone would give
// those rows the wrong family.
#include "main.h"

#include <memory>

class TShownFamily {
public:
  // Looks whether a load reached the grid since the last call; called after every action of
  // the window, with the file the user opened when one is shown (else empty).
  void Update(const TForm1 &form, const QString &shownFile);
  // Empty before the first load.
  const QString &Family() const { return FFamily; }

private:
  // The texts of the table last shown: every load starts new ones, and the grid takes them when
  // the load reaches it. Held weakly, only to tell them from the next load's.
  std::weak_ptr<const TTextPool> FShownTexts;
  QString FFamily;
};
