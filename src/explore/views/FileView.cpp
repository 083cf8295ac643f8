#include "FileView.h"

#include "OpenableFile.h"

#include <QFileInfo>

#include <utility>

TFileView::TFileView(TForm1 &form, TGridViews &views) : FForm(form), FViews(views) {}

void TFileView::Open(const QString &fileName) {
  const QFileInfo info(fileName);
  const QString absolute = info.absoluteFilePath();
  CheckOpenableFile(absolute);
  FViews.ShowFile(absolute);  // the family group then marks nothing
}

void TFileView::ShowWindowWithoutFamily() {
  // Without its click handler the group only takes the stored index: nothing loads or writes.
  struct TDetachedClick {
    TRadioGroup &Group;
    std::function<void()> Click = std::exchange(Group.OnClick, nullptr);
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
