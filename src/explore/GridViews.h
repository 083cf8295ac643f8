#pragma once
// Which table the grid shows, and what the window's actions mean for it. There are three views:
// - a family, the one the radio group marks (the main window's own view, with its loader, its
//   range errors and its "Selection" writes);
// - all families joined (TAllFamilies);
// - one family file the user opened, loaded by the family loader's rules.
// In the two added views the radio group marks no family and "Selection" is never written; the
// family it marked before is remembered, and going back to the families marks it again, which
// loads it as a click on it does. A title click sorts by the family view's rule in every view,
// without its range errors in the added ones, which may hold more rows than a family.
#include "AllFamilies.h"
#include "main.h"

#include <QString>

#include <memory>

enum class TGridViewKind { Family, AllFamilies, File };

class TGridViews {
public:
  explicit TGridViews(TForm1 &form) : FForm(form) {}

  TGridViewKind Kind() const { return FKind; }

  // Shows every family of the data directory joined. Nothing happens when it is shown already.
  void ShowAllFamilies();
  // Shows one family file. A file that cannot be loaded raises the loader's error; the grid
  // then keeps what it showed, unless that was all families, whose memory is given back first.
  void ShowFile(const QString &fileName);
  // Back to the families from an added view: the radio group marks the family it marked before,
  // which loads it and stores "Selection"; with none, the grid takes its designed empty state.
  void ShowFamilies();
  // The user chose a family in the radio group: an added view is left, and the family is marked,
  // loaded and stored by the group's rule.
  void ChooseFamily(int index);
  // The Setup command. In the family view it is the main window's own. In an added view the
  // settings file is edited in the same way, and of what Setup reads back the data directory
  // takes effect and the family becomes the one to go back to; all families are read again when
  // the data directory changed.
  void Setup();

  // A click on a fixed cell: the title row sorts by its column, the first column highlights
  // its row.
  void FixedCellClick(int col, int row);

  // The family of a data row: in all families its "Family" cell; otherwise the name of the file
  // shown without its extension (the family's radio item in the family view).
  QString FamilyOfRow(int row) const;
  // What a column title's tooltip says: the title the file had where the loader shortened it;
  // in all families the titles that met in the column, with their families.
  QString TitleNote(int col) const;
  // The line under the count of devices: in all families, which families the view holds;
  // otherwise empty.
  QString FamiliesLine() const;
  // Whether the grid shows a table (else its designed empty state), and how many records of the
  // files shown the loader left out for their blank first field.
  bool TableShown() const;
  int LeftOutRecords() const;

private:
  // Leaves the family view or another added view for `kind`: the radio group marks none and
  // the family it marked is remembered; the memory of all families is given back.
  void EnterAddedView(TGridViewKind kind);
  void ReadAllFamilies();

  TForm1 &FForm;
  TGridViewKind FKind = TGridViewKind::Family;
  int FFamilyToGoBackTo = -1;
  std::unique_ptr<TAllFamilies> FAllFamilies;  // while all families are shown
};
