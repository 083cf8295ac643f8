#pragma once
// Which table the grid shows, and what the window's actions mean for it. There are three views:
// - a family, the one the radio group marks (the main window's own view, with its loader, its
//   range errors and its "Selection" writes);
// - all families joined (TAllFamilies);
// - one family file the user opened, loaded by the family loader's rules (TFileView checks the
//   file and shows it through ShowFile).
// In the two added views the radio group marks no family and "Selection" is never written; the
// family it marked before is remembered, and going back to the families marks it again, which
// loads it as a click on it does. Any family the group loads, however it is chosen, ends an
// added view once its table reaches the grid (the form tells of every load that does); one that
// fails to load leaves the view as it was, with the family marked, as a failed choice does in
// the family view. A title click sorts by the family view's rule in every view, without its
// range errors in the added ones, which may hold more rows than a family.
#include "AllFamilies.h"
#include "main.h"

#include <QString>

#include <memory>

enum class TGridViewKind { Family, AllFamilies, File };

class TGridViews {
public:
  // Follows every load of the form's, so that a family loaded in any way ends an added view.
  explicit TGridViews(TForm1 &form);
  TGridViews(const TGridViews &) = delete;
  TGridViews &operator=(const TGridViews &) = delete;

  TGridViewKind Kind() const { return FKind; }

  // Shows every family of the data directory joined. Nothing happens when it is shown already.
  void ShowAllFamilies();
  // The same with families read before (TFamiliesRead::Read, as the form's options say).
  void ShowReadFamilies(TFamiliesRead read);
  // Shows one family file, by its absolute name. A file that cannot be loaded raises the
  // loader's error; the grid then keeps what it showed, unless that was all families, whose
  // memory is given back first.
  void ShowFile(const QString &fileName);
  // The same with the file read before (TForm1::ReadTableFile, a line break inside quotes a blank).
  void ShowReadFile(const QString &fileName, std::unique_ptr<TCommaSeparatedValues> table);
  // The family group's choice. From all families their memory is given back first, and they are
  // read again when the family does not reach the grid.
  void ChooseFamily(int index);
  // Back to the families from an added view: the radio group marks the family it marked before,
  // which loads it and stores "Selection"; with none, the grid takes its designed empty state.
  void ShowFamilies();
  // Reads the table shown again from its files, as the form's options now say: the family the
  // group marks, all families, or the file. With no table shown nothing is read. A family or
  // file that cannot be read raises the loader's error and the grid keeps what it showed.
  void ReadAgain();
  // The Setup command. In the family view it is the main window's own. In an added view the
  // settings file is edited in the same way, and of what Setup reads back the data directory
  // takes effect and the family becomes the one to go back to; all families are read again when
  // the data directory changed.
  void Setup();

  // A click on a fixed cell: the title row sorts by its column, the first column highlights
  // its row.
  void FixedCellClick(int col, int row);

  // The file shown in the file view; empty in the others.
  const QString &ShownFile() const { return FShownFile; }
  // The family of a data row: in all families its "Family" cell; in the file view the file's
  // name without its extension; in the family view the family whose load reached the grid.
  QString FamilyOfRow(int row) const;
  // What a column title's tooltip says: the title the file had where the loader shortened it;
  // in all families the titles that met in the column, with their families.
  QString TitleNote(int col) const;
  // The line under the count of devices: in all families, which families the view holds;
  // otherwise, while the group marks a family that failed to load, what the grid still shows;
  // else, when the family file shown holds binary bytes, that it does not look like text;
  // else empty.
  QString FamiliesLine() const;
  // Whether all families are shown and not one of their files could be read.
  bool NoFamilyRead() const;
  // Whether the grid shows a table (else its designed empty state), and how many records of the
  // files shown the loader left out for their blank first field.
  bool TableShown() const;
  int LeftOutRecords() const;

private:
  // The radio group marks none from now on; the family it marked is the one to go back to.
  void EnterAddedView(TGridViewKind kind);
  // At the end of every load that reached the grid.
  void TableLoaded();
  // Back to the family view, once another table is in the grid.
  void LeaveAddedView();
  void ReadAllFamilies();
  void ShowFileLoadedBy(const QString &fileName, const std::function<void()> &load);

  TForm1 &FForm;
  TGridViewKind FKind = TGridViewKind::Family;
  int FFamilyToGoBackTo = -1;
  std::unique_ptr<TAllFamilies> FAllFamilies;  // while all families are shown
  QString FShownFile;                          // while a file is shown
  // The family whose rows the grid shows: the radio item chosen when the last load reached the
  // grid (a load that fails leaves the grid as it was while the group already marks the new
  // choice), or the file's name without its extension.
  QString FShownFamily;
  QString FLoadingFile;       // while ShowFile loads it
  QString FBinaryFamilyFile;  // the family file shown, when it does not look like text
};
