// The files written from the window's plot and by the program run from a script meet the faults
// every writer meets (WriteFaultSuite.h): Save plot as PNG and as SVG, through its file dialog,
// the failure told in the error box; and --export in both formats by the built program, the
// failure told on standard error with a status that is not 0. (One file: the suite's tests may
// be defined once per test program.)
#include "FamilyWindow.h"
#include "MainWindow.h"
#include "PlotPane.h"
#include "PlotView.h"
#include "ProgramRun.h"
#include "SettingsBytes.h"
#include "UiSupport.h"
#include "WorkFolder.h"
#include "WriteFaultSuite.h"

#include <QMessageBox>
#include <QTimer>

#include <unistd.h>

namespace {

const QString kSamples = QStringLiteral(PARTSCOPE_SAMPLE_DATA);

// While it lives: the file dialog's question whether to replace a file is answered Yes, and an
// error box OK, with its text noted.
class TAnswers {
public:
  TAnswers() {
    FTimer.setInterval(10);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (box->objectName() == QStringLiteral("ErrorBox")) {
        ErrorText = box->text();
        box->accept();
      } else if (box->text().contains(QStringLiteral("already exists"))) {
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
      }
    });
    FTimer.start();
  }
  QString ErrorText;

private:
  QTimer FTimer;
};

// Save plot… from the plot's context menu over a sample family, the dialog answered with the
// file and the format's filter; the error box's text, or nothing when the plot was saved.
QString SavePlot(const QString &file, const QString &filter, const QByteArray &start) {
  TWorkFolder work;
  work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(kSamples + "/", "3"));
  TMainWindow window;
  window.show();
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(window.Grid(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(window.Plot()->isVisible());
  QApplication::processEvents();
  TAnswers answers;
  WhenFileDialog(QStringLiteral("SavePlotDialog"), file, filter);
  QWidget *plot = window.Plot()->View()->viewport();
  RightClickAndPick(plot, plot->rect().center(), QStringLiteral("Save plot…"));
  window.close();
  // A picture written is one of the chosen format, whatever the file's name ends with.
  if (answers.ErrorText.isEmpty()) {
    EXPECT_TRUE(TTempDir::Read(file).startsWith(start)) << filter.toStdString();
  }
  return answers.ErrorText;
}

const TWriter kPlotWriters[] = {
    {"png", [](const QString &file) { return SavePlot(file, QStringLiteral("PNG picture (*.png)"), "\x89PNG"); }},
    {"svg", [](const QString &file) { return SavePlot(file, QStringLiteral("SVG drawing (*.svg)"), "<?xml"); }},
};

INSTANTIATE_TEST_SUITE_P(Plot, WriteFaultTest, ::testing::ValuesIn(kPlotWriters),
                         [](const auto &info) { return std::string(info.param.Name); });

// The built program exports a sample family, run by the user the test runs as at the moment
// (the started process would otherwise keep the rights the test gave up for a while, which Qt
// refuses to run with); what it wrote on standard error.
QString ExportByProgram(const QString &file, const QString &format) {
  TProgramStart start{QStringLiteral(PARTSCOPE_EXE),
                      QFileInfo(file).path(),
                      {"--family", "PIC18 MCU", "--data-dir", kSamples, "--export", file, "--export-format", format}};
  start.Environment.remove(QStringLiteral("DISPLAY"));
  start.Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  start.InChild = [] {
    const uid_t user = geteuid();
    if (user != getuid() && setresuid(user, user, user) != 0) _exit(99);
  };
  const TProgramEnd end = RunProgramToEnd(start);
  const QString errors = QString::fromUtf8(end.Errors);
  EXPECT_EQ(end.Output, QByteArray());
  EXPECT_EQ(end.ExitCode, errors.isEmpty() ? 0 : 1) << errors.toStdString();
  return errors;
}

const TWriter kBatchWriters[] = {
    {"csv", [](const QString &file) { return ExportByProgram(file, QStringLiteral("csv")); }},
    {"family_file", [](const QString &file) { return ExportByProgram(file, QStringLiteral("family")); }},
};

INSTANTIATE_TEST_SUITE_P(BatchExport, WriteFaultTest, ::testing::ValuesIn(kBatchWriters),
                         [](const auto &info) { return std::string(info.param.Name); });

}  // namespace
