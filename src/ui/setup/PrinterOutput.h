#pragma once
// A text output bound to a printer, through Qt PrintSupport: no print dialog, the job goes to
// the system's default printer (or, for a file name, into a PDF file). Each line is drawn
// below the one before in the job's font; a full page starts a new one. Lines wider than the
// page are cut at its edge; characters the font lacks are drawn from a fallback font that
// has them. Tabs advance to the next multiple of eight columns.
#include "EditFileControls.h"

#include <QString>

class TPrinterOutput : public ITextPrinter {
public:
  // The default printer.
  TPrinterOutput() = default;

  // An empty name prints to the default printer; otherwise each job is written to that PDF
  // file.
  void SetPdfFileName(const QString &fileName) { FPdfFileName = fileName; }
  // A named printer in place of the default one; empty for the default.
  void SetPrinterName(const QString &name) { FPrinterName = name; }

  // Raises EPrinterError when no printer is installed or selected, or the job cannot start.
  std::unique_ptr<ITextPrintJob> Rewrite() override;

private:
  QString FPdfFileName;
  QString FPrinterName;
};
