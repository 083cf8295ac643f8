/*
 * Lets one form show a separately opened file beside its families. Both paths meet in the radio
 * group: opening a file loads it and unmarks the group, while a family click forgets the file
 * before the group's earlier handler runs.
 */
#include "FileView.h"

#include "OpenableFile.h"
#include "Paths.h"

#include <QFileInfo>

#include <utility>

TFileView::TFileView(TForm1 &form) : FForm(form) {
  // The earlier handler moves into the new closure before the assignment replaces it, so family
  // clicks still load.
  FForm.RadioGroup1.OnClick = [this, familyClick = std::move(FForm.RadioGroup1.OnClick)] {
    FShownFile.clear();
    familyClick();
  };
}

void TFileView::Open(const QString &fileName) {
  const QFileInfo info(fileName);
  const QString absolute = info.absoluteFilePath();
  // The fields change only after the check and the load, so an error raised by either leaves the
  // former file name and folder in place.
  CheckOpenableFile(absolute);
  FForm.LoadTableFile(absolute);
  FShownFile = absolute;
  FLastFolder = info.absolutePath();
  FForm.RadioGroup1.SetItemIndex(-1);  // marks nothing and runs nothing
}

QString TFileView::DialogFolder() const { return FLastFolder.isEmpty() ? GetCurrentDir() : FLastFolder; }

void TFileView::ShowWindowWithoutFamily() {
  // Without its click handler the group only takes the stored index: nothing loads or writes.
  struct TDetachedClick {
    TRadioGroup &Group;
    std::function<void()> Click = std::exchange(Group.OnClick, nullptr);
    // Puts the handler back on every way out, also when FormShow throws.
    ~TDetachedClick() { Group.OnClick = std::move(Click); }
  } detached{FForm.RadioGroup1};
  FStoredFamily = -1;
  FForm.FormShow();
  FStoredFamily = FForm.RadioGroup1.ItemIndex();
  FForm.RadioGroup1.SetItemIndex(-1);
}

void TFileView::LoadStoredFamily() { FForm.RadioGroup1.SetItemIndex(FStoredFamily); }

QString CaptionShowingFile(const QString &caption, const QString &shownFile) {
  if (shownFile.isEmpty()) return caption;
  return QFileInfo(shownFile).fileName() + QStringLiteral(" \u2013 ") + caption;
}

QString FileToOpenFromDrop(const QList<QUrl> &urls) {
  if (urls.size() != 1 || !urls.front().isLocalFile()) return QString();
  const QString fileName = urls.front().toLocalFile();
  return fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? fileName : QString();
}
