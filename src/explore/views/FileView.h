#pragma once
// A family file the user opened (File menu, a drop, the command line), shown in the grid
// instead of a family. It goes through the loader's rules into the same grid, so the sort,
// the highlight and the filters work on it as on a family; only a line break inside quotes is
// read as CSV is usually written, as a blank of its field, where in a family file it ends the
// record. While it is shown the family group
// marks nothing and "Selection" is not written; choosing a family goes back to the families.
// Which file is shown is not stored anywhere: the next run starts with the families.
#include "BackgroundRead.h"
#include "GridViews.h"
#include "main.h"

#include <QList>
#include <QString>
#include <QUrl>

class TFileView {
public:
  // The view state takes the file over once it is loaded; a family loaded in any way ends the
  // file view there.
  TFileView(TForm1 &form, TGridViews &views);
  TFileView(const TFileView &) = delete;
  TFileView &operator=(const TFileView &) = delete;

  // Shows the file (a relative name counts from the current directory). Raises the loader's
  // errors ("File … does not exist.", the read errors) and those of CheckOpenableFile; the grid
  // and the family group then keep what they showed.
  void Open(const QString &fileName);
  // The same, read off the window's thread: the file is checked at once (raising what Open
  // raises then), and the work given back reads it on a thread of the pool, telling the percent
  // of its bytes read, and gives back what shows it.
  TBackgroundRead::TWork OpenLater(const QString &fileName);

  // The file shown, absolute; empty while a family (or nothing, or all families) is.
  const QString &ShownFile() const { return FViews.ShownFile(); }

  // The start with a file to show: the window's show handler runs as at every start (data
  // directory, first-run settings) except that the family stored last is neither loaded nor
  // written back, and no family is marked afterwards. Open the file next; should that fail,
  // LoadStoredFamily shows what a start without the file would have shown.
  void ShowWindowWithoutFamily();
  void LoadStoredFamily();

private:
  TForm1 &FForm;
  TGridViews &FViews;
  int FStoredFamily = -1;
};

// The window's caption with the name of the file shown in front, or the caption alone.
QString CaptionShowingFile(const QString &caption, const QString &shownFile);

// The file a drop brings to open: one local file whose name ends in ".csv" in any case; empty
// for anything else (several files, other names, remote addresses).
QString FileToOpenFromDrop(const QList<QUrl> &urls);

// What the count line says while a file is read: "Reading vendor.csv … 40 %".
QString FileReadLine(const QString &fileName, int percent);
