/*
 * Takes the marked family's name once for each newly loaded text pool, and only when the grid
 * really uses that pool.
 */
#include "ShownFamily.h"

void TShownFamily::Update(const TForm1 &form) {
  if (!form.FamilyTable) return;
  const std::shared_ptr<TTextPool> &loaded = form.FamilyTable->Pool();
  if (&form.StringGrid1.Pool() != loaded.get()) return;  // the last load did not reach the grid
  if (FShownTexts.lock() == loaded) return;
  FShownTexts = loaded;
  const int item = form.RadioGroup1.ItemIndex();
  FFamily = item >= 0 ? form.RadioGroup1.Items()[item] : QString();
}
