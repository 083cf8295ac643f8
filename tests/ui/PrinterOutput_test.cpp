// Printing from the edit-file dialog for real: into a PDF file through QPrinter, and through
// the system's print service (CUPS with a PDF printer) as the default printer.
#include "EditFileWindow.h"
#include "TempDir.h"
#include "UiSupport.h"
#include "YncWindow.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <map>

namespace {

struct TRun {
  int ExitCode = -1;
  QString Out, Err;
};

TRun RunTool(const QString &program, const QStringList &arguments, int waitMs = 120000) {
  QProcess process;
  process.start(program, arguments);
  TRun run;
  if (!process.waitForStarted()) {
    run.Err = program + ": " + process.errorString();
    return run;
  }
  if (!process.waitForFinished(waitMs)) {
    process.kill();
    process.waitForFinished();
    run.Err = program + " did not finish";
    return run;
  }
  run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

bool HavePopplerTools() {
  return !QStandardPaths::findExecutable("pdfinfo").isEmpty() && !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

int PdfPages(const QString &pdf) {
  const TRun run = RunTool("pdfinfo", {pdf});
  const QRegularExpressionMatch match =
      QRegularExpression(R"(^Pages:\s+(\d+))", QRegularExpression::MultilineOption).match(run.Out);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of each page, line by line, blank lines and trailing blanks dropped.
std::vector<QStringList> PdfPageLines(const QString &pdf) {
  const TRun run = RunTool("pdftotext", {"-layout", pdf, "-"});
  std::vector<QStringList> pages;
  QStringList pageTexts = run.Out.split(u'\f');
  if (!pageTexts.isEmpty() && pageTexts.back().trimmed().isEmpty()) pageTexts.removeLast();
  for (const QString &page : pageTexts) {
    QStringList lines;
    for (QString line : page.split(u'\n')) {
      while (line.endsWith(u' ')) line.chop(1);
      if (!line.isEmpty()) lines << line;
    }
    pages.push_back(lines);
  }
  return pages;
}

QByteArray NumberedLines(int count) {
  QByteArray text;
  for (int i = 1; i <= count; ++i) text += "Line " + QByteArray::number(i).rightJustified(3, '0') + "\r\n";
  return text;
}

struct TPrintFixture : ::testing::Test {
  TModalWatchdog Watchdog;
  TYncWindowInstallation Questions;
  std::unique_ptr<TEditFileWindow> Window = CreateEditFileForm();
  TTempDir Dir;

  // Opens the file in the dialog, presses Ctrl+P, hands the lines the text box shows to
  // `shown`, and closes the dialog.
  void PrintThroughTheDialog(const QByteArray &text, QStringList *shown = nullptr) {
    WhenModal("EditFileForm", [&](QWidget *) {
      TEditFileTextBox *memo = Window->Memo1();
      if (shown)
        for (qsizetype i = 0; i < memo->LineCount(); ++i) *shown << memo->Line(i);
      QTest::keyClick(memo, Qt::Key_P, Qt::ControlModifier);
      EXPECT_EQ(memo->Text().toLatin1(), text) << "printing leaves the text alone";
      EXPECT_FALSE(memo->Modified());
      QTest::mouseClick(Child(Window.get(), "SluitenButton"), Qt::LeftButton);
    });
    EXPECT_EQ(EditFileForm->Execute("Print", "", Dir.Write("print.txt", text), false), mrCancel);
  }
};

TEST_F(TPrintFixture, PrintsTheShownLinesIntoAPdfFile) {
  if (!HavePopplerTools()) GTEST_SKIP() << "pdfinfo and pdftotext (Debian package poppler-utils) are missing";
  const QString pdf = Dir.File("out.pdf");
  Window->PrinterOutput().SetPdfFileName(pdf);
  const QByteArray longLine = QByteArray("wrapped ").repeated(30).trimmed();  // wider than the text box
  const QByteArray text = NumberedLines(90) + longLine + "\r\nlast line\r\n";
  QStringList shown;
  PrintThroughTheDialog(text, &shown);

  ASSERT_TRUE(QFileInfo::exists(pdf));
  ASSERT_GT(shown.size(), 92) << "the long line shows as several rows";
  const std::vector<QStringList> pages = PdfPageLines(pdf);
  EXPECT_EQ(int(pages.size()), PdfPages(pdf));
  ASSERT_GE(pages.size(), 2u) << "more than one page";
  QStringList printed;
  for (const QStringList &page : pages) printed += page;
  QStringList expected;
  for (QString line : shown) {
    while (line.endsWith(u' ')) line.chop(1);
    if (!line.isEmpty()) expected << line;
  }
  EXPECT_EQ(printed, expected) << "one printed line per line the text box shows";
  for (size_t page = 0; page + 1 < pages.size(); ++page)
    EXPECT_EQ(pages[page].size(), pages[0].size()) << "every full page holds as many lines";
  EXPECT_GT(pages[0].size(), 40) << "10-point lines fill a page";

  const TRun fonts = RunTool("pdffonts", {pdf});
  if (fonts.ExitCode == 0) {
    EXPECT_TRUE(fonts.Out.contains("LiberationMono")) << fonts.Out.toStdString();
    // The plain face: neither bold nor italic.
    EXPECT_FALSE(fonts.Out.contains(QRegularExpression("Bold|Italic|Oblique"))) << fonts.Out.toStdString();
  }
  // Ten-point type: the lines stand about 11.3 points apart.
  const TRun boxes = RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  QList<double> tops;
  const QRegularExpression wordLine(
      R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">Line</word>)re");
  for (auto it = wordLine.globalMatch(boxes.Out); it.hasNext();) tops << it.next().captured(1).toDouble();
  ASSERT_GE(tops.size(), 3);
  EXPECT_NEAR(tops[2] - tops[1], 11.3, 0.6);
}

TEST_F(TPrintFixture, WithoutThePrinterTheErrorBoxSaysSoAndNothingChanges) {
  Window->PrinterOutput().SetPrinterName("NoSuchPrinterHere");
  QString error;
  WhenModal("EditFileForm", [&](QWidget *) {
    WhenModal("ErrorBox", [&](QWidget *box) {
      error = static_cast<QMessageBox *>(box)->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(Child(Window.get(), "PrintButton"), Qt::LeftButton);
    EXPECT_EQ(Window->Memo1()->Text(), "abc");
    EXPECT_FALSE(Window->Memo1()->Modified());
    EXPECT_TRUE(Child(Window.get(), "PrintButton")->isVisible());
    EXPECT_FALSE(Child(Window.get(), "BewaarButton")->isVisible());
    Window->close();
  });
  EditFileForm->Execute("c", "", Dir.Write("a.txt", "abc"), false);
  EXPECT_EQ(error, "The printer \"NoSuchPrinterHere\" is not installed.");
}

// The real print service, CUPS with a PDF printer as the default printer: CTest starts it
// before these tests and stops it after them (the print_service fixture, tools/print-service.sh);
// the job goes the whole way, through the scheduler and the PDF backend.
class TPrintServiceFixture : public TPrintFixture {
protected:
  static void SetUpTestSuite() {
    FSkipReason.clear();
    if (!HavePopplerTools()) {
      FSkipReason = "pdfinfo and pdftotext (Debian package poppler-utils) are missing";
      return;
    }
    if (!RunTool("lpstat", {"-d"}).Out.contains("PartscopePDF")) {
      FSkipReason =
          "the print service does not run: ctest starts it for this test, or run "
          "tools/print-service.sh start";
      return;
    }
    FOutDir = RunTool("bash", {Script(), "outdir"}).Out.trimmed();
  }
  static QString Script() { return QDir(PARTSCOPE_SAMPLE_DATA "/../tools").absoluteFilePath("print-service.sh"); }

  static QString FSkipReason;
  static QString FOutDir;
};
QString TPrintServiceFixture::FSkipReason;
QString TPrintServiceFixture::FOutDir;

using TPdfFiles = std::map<QString, QDateTime>;
TPdfFiles PdfFilesIn(const QString &dir) {
  TPdfFiles files;
  for (const QFileInfo &info : QDir(dir).entryInfoList({"*.pdf"}, QDir::Files))
    files[info.absoluteFilePath()] = info.lastModified();
  return files;
}

TEST_F(TPrintServiceFixture, PrintsThroughTheDefaultPrinterIntoAPdf) {
  if (!FSkipReason.isEmpty()) GTEST_SKIP() << FSkipReason.toStdString();
  const TRun printer = RunTool("lpstat", {"-d"});
  ASSERT_TRUE(printer.Out.contains("PartscopePDF")) << printer.Out.toStdString();
  const TPdfFiles before = PdfFilesIn(FOutDir);

  // 150 lines of 10-point type: 50 to 74 fit a page of A4 or Letter, so three pages.
  PrintThroughTheDialog(NumberedLines(150));

  // Wait, boundedly, until the scheduler has no job left and the backend's file is complete.
  QString pdf;
  for (int attempt = 0; attempt < 600 && pdf.isEmpty(); ++attempt) {
    QThread::msleep(200);
    if (!RunTool("lpstat", {"-o", "PartscopePDF"}).Out.trimmed().isEmpty()) continue;
    for (const auto &[file, modified] : PdfFilesIn(FOutDir)) {
      const auto old = before.find(file);
      if ((old == before.end() || old->second != modified) && PdfPages(file) > 0) pdf = file;
    }
  }
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF appeared in " << FOutDir.toStdString() << "; "
                              << RunTool("lpstat", {"-W", "completed", "-o"}).Out.toStdString();
  EXPECT_EQ(PdfPages(pdf), 3) << pdf.toStdString();
  // The backend turns the job into PostScript and back, which re-encodes the glyphs: the
  // words do not survive extraction, but the lines do.
  const std::vector<QStringList> pages = PdfPageLines(pdf);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].size() + pages[1].size() + pages[2].size(), 150);
  EXPECT_EQ(pages[0].size(), pages[1].size());
  // Kept beside the screenshots for a look, then taken out of the printer's folder.
  const QString kept = QStringLiteral(PARTSCOPE_BUILD_DIR "/screenshots/PrintService.pdf");
  QDir().mkpath(QFileInfo(kept).path());
  QFile::remove(kept);
  QFile::copy(pdf, kept);
  QFile::remove(pdf);
}

}  // namespace
