#include "FileView.h"

#include "OpenableFile.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <utility>

TFileView::TFileView(TForm1 &form, TGridViews &views) : FForm(form), FViews(views) {}

void TFileView::Open(const QString &fileName) {
  const QFileInfo info(fileName);
  const QString absolute = info.absoluteFilePath();
  CheckOpenableFile(absolute);
  FViews.ShowFile(absolute);  // the family group then marks nothing
}

TBackgroundRead::TWork TFileView::OpenLater(const QString &fileName) {
  const QString absolute = QFileInfo(fileName).absoluteFilePath();
  CheckOpenableFile(absolute);
  const qint64 size = QFileInfo(absolute).size();
  return [this, absolute, size](TBackgroundRead::TSteps &steps) {
    // A file read in parts counts its bytes from several threads at once.
    std::atomic<qint64> read{0};
    const auto bytesRead = [&](qint64 bytes) {
      const qint64 total = read.fetch_add(bytes, std::memory_order_relaxed) + bytes;
      steps.Done(size > 0 ? int(std::min<qint64>(100, total * 100 / size)) : 100);
    };
    // Held where the result can be copied, as a function that shows it is.
    auto table = std::make_shared<std::unique_ptr<TCommaSeparatedValues>>(
        TForm1::ReadTableFile(absolute, TQuotedLineBreak::IsABlank, bytesRead));
    return TBackgroundRead::TApply([this, absolute, table] { FViews.ShowReadFile(absolute, std::move(*table)); });
  };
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

QString FileReadLine(const QString &fileName, int percent) {
  return QStringLiteral("Reading %1 \u2026 %2 %").arg(QFileInfo(fileName).fileName()).arg(percent);
}
