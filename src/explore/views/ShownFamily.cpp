/*
 * Takes the family's name anew only when the grid holds a text pool not seen at the last update.
 */
#include "ShownFamily.h"

#include <QFileInfo>

void TShownFamily::Update(const TForm1 &form, const QString &shownFile) {
  if (!form.FamilyTable) return;
  const std::shared_ptr<TTextPool> &loaded = form.FamilyTable->Pool();
  if (&form.StringGrid1.Pool() != loaded.get()) return;  // the last load did not reach the grid
  // An expired pool locks to null, so a new one at its old address still counts as new.
  if (FShownTexts.lock() == loaded) return;
  FShownTexts = loaded;
  const int item = form.RadioGroup1.ItemIndex();
  if (!shownFile.isEmpty()) FFamily = QFileInfo(shownFile).completeBaseName();
  else FFamily = item >= 0 ? form.RadioGroup1.Items()[item] : QString();
}
