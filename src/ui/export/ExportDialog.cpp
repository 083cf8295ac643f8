/*
 * Asks for a file name and format, then writes the table, with a second question when the family
 * format would alter cells. Counting and writing both run through the caller's guard, and each way
 * out before the write ends returns an empty name, so callers need to test only that.
 */
#include "ExportDialog.h"

#include "FamilyFileExport.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kCsvFilter = QStringLiteral("CSV (UTF-8) (*.csv)");
const QString kFamilyFileFilter = QStringLiteral("Family file (Windows-1252) (*.csv)");

// Whether the user still wants the family file once told how many cells it changes.
bool AcceptChangedCells(QWidget *parent, qsizetype changed) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Export"),
                  QStringLiteral("%1 of the cells hold characters that a family file in Windows-1252 cannot hold. "
                                 "Characters outside the code page will be written as \"?\", line breaks as blanks.")
                      .arg(changed),
                  QMessageBox::Cancel, parent);
  box.setObjectName(QStringLiteral("ExportWarning"));
  QPushButton *write = box.addButton(QStringLiteral("Write anyway"), QMessageBox::AcceptRole);
  // Enter then cancels, so altered cells are written only on a deliberate choice.
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == write;
}

}  // namespace

QString ExportWithDialog(QWidget *parent, const QString &title, const TTableSource &table, bool offerFamilyFile,
                         const QString &folder, const TGuard &run) {
  QFileDialog dialog(parent, title, folder);
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without an ending gets one: "parts" becomes "parts.csv".
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setNameFilters(offerFamilyFile ? QStringList{kCsvFilter, kFamilyFileFilter} : QStringList{kCsvFilter});
  dialog.selectNameFilter(kCsvFilter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString fileName = dialog.selectedFiles().constFirst();
  // The chosen filter decides, as both formats end in .csv and the name can't tell them apart.
  const TExportFormat format =
      dialog.selectedNameFilter() == kFamilyFileFilter ? TExportFormat::FamilyFile : TExportFormat::CsvUtf8;

  if (format == TExportFormat::FamilyFile) {
    qsizetype changed = 0;
    // Counted before the file is opened for writing, so that cancelling the warning leaves an
    // existing file as it was.
    if (!run([&] { changed = CellsAFamilyFileChanges(table); })) return QString();
    if (changed > 0 && !AcceptChangedCells(parent, changed)) return QString();
  }
  if (!run([&] { WriteExport(fileName, table, format); })) return QString();
  return fileName;
}

QString RowsWrittenNote(qsizetype rows, const QString &fileName) {
  // The file name is filled in last, so a "%1" within it stays as it is.
  return QStringLiteral("%1 rows written to %2").arg(rows).arg(QFileInfo(fileName).fileName());
}
