/*
 * Prints plain text through QPainter on a QPrinter, line by line and page by page. Rewrite chooses
 * the target, a PDF file or an installed printer, and hands the configured QPrinter to a
 * TPrinterJob, which starts painting in its constructor. The caller sets a font, writes lines and
 * ends with Close; a job destroyed before that is aborted.
 */
#include "PrinterOutput.h"

#include "Exceptions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Columns count from the start of the expanded text: in "ab" plus a tab the tab becomes 6 spaces,
// and a tab at column 8 becomes a full 8.
QString ExpandTabs(const QString &line) {
  if (!line.contains(u'\t')) return line;
  QString expanded;
  for (const QChar c : line) {
    if (c == u'\t')
      expanded += QString(8 - expanded.size() % 8, u' ');
    else
      expanded += c;
  }
  return expanded;
}

class TPrinterJob : public ITextPrintJob {
public:
  explicit TPrinterJob(std::unique_ptr<QPrinter> printer) : FPrinter(std::move(printer)) {
    const QString target = FPrinter->outputFormat() == QPrinter::PdfFormat
                               ? QStringLiteral("the file \"%1\"").arg(FPrinter->outputFileName())
                               : QStringLiteral("the printer \"%1\"").arg(FPrinter->printerName());
    if (!FPainter.begin(FPrinter.get()))
      throw EPrinterError(QStringLiteral("Printing could not start on %1").arg(target));
    // The height is taken in device pixels at the printer's resolution, the unit WriteLine draws
    // and advances in.
    FPageHeight = FPrinter->pageLayout().paintRectPixels(FPrinter->resolution()).height();
  }

  ~TPrinterJob() override {
    if (FPainter.isActive()) {  // not closed: abandon the job
      // Aborting comes first, because ending the painter alone would complete the job and send the
      // pages drawn so far.
      FPrinter->abort();
      FPainter.end();
    }
  }

  void SetFont(const QString &name, int points) override {
    QFont font(name);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(points);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    FPainter.setFont(font);  // sized for the printer's resolution
  }

  void WriteLine(const QString &line) override {
    const QFontMetricsF metrics(FPainter.font(), FPrinter.get());
    // At the top of a page the line is drawn whatever its height, so a font taller than the page
    // cannot cause a run of empty pages.
    if (FTop > 0 && FTop + metrics.height() > FPageHeight) {
      if (!FPrinter->newPage()) throw EPrinterError(QStringLiteral("Printing failed: no new page"));
      FTop = 0;
    }
    // drawText takes the baseline, so the ascent is added to the line's top.
    FPainter.drawText(QPointF(0, FTop + metrics.ascent()), ExpandTabs(line));
    FTop += metrics.lineSpacing();
  }

  void Close() override {
    if (!FPainter.end() || FPrinter->printerState() == QPrinter::Error)
      throw EPrinterError(QStringLiteral("Printing failed"));
  }

private:
  // Declared before the painter and so destroyed after it: a painter must not outlive its device.
  std::unique_ptr<QPrinter> FPrinter;
  QPainter FPainter;
  qreal FPageHeight = 0;
  qreal FTop = 0;
};

}  // namespace

std::unique_ptr<ITextPrintJob> TPrinterOutput::Rewrite() {
  std::unique_ptr<QPrinter> printer;
  if (!FPdfFileName.isEmpty()) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(FPdfFileName);
  } else {
    const QPrinterInfo info =
        FPrinterName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(FPrinterName);
    // A null info covers both cases, no default printer and an unknown name; the message tells
    // them apart.
    if (info.isNull())
      throw EPrinterError(FPrinterName.isEmpty()
                              ? QStringLiteral("No printer is installed or selected")
                              : QStringLiteral("The printer \"%1\" is not installed").arg(FPrinterName));
    printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::NativeFormat);
  }
  printer->setDocName(QStringLiteral("Partscope"));
  printer->setFullPage(false);  // draw within the printable area
  return std::make_unique<TPrinterJob>(std::move(printer));
}
