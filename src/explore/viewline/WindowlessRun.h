#pragma once
// A view run from a script: the view applied to its table as the window would apply it, then
// printed or written, without a window and without writing the settings file, which is only
// read for the folder of the family files ([Partscope]'s, as the window reads it) and, when the
// line names no table, the family chosen last.
#include "Export.h"
#include "ViewLine.h"

#include <QIODevice>
#include <QString>

enum class TViewOutput {
  List,    // the rows shown, titles first, the grid's columns in its order
  Count,   // the number of devices shown
  Export,  // as File > Export shown rows writes them
};
enum class TListFormat { Csv, Tsv };

struct TWindowlessRun {
  TViewLine View;
  TViewOutput Output = TViewOutput::List;
  TListFormat Format = TListFormat::Csv;
  QString ExportFile;  // absolute
  TExportFormat ExportFormat = TExportFormat::CsvUtf8;
  QString DataDirectory;  // empty: the settings file's, as the window reads it
};

// Exit statuses of a run without a window.
constexpr int kPrintedExitCode = 0;
constexpr int kWriteFailedExitCode = 1;  // the output could not be written
constexpr int kCannotFollowExitCode = 2;

// Runs the view and prints to `out`; on an error, the program's name, the message and, for a
// line that cannot be followed, the usage go to `errors`. Returns the exit status.
int RunWithoutWindow(const TWindowlessRun &run, const QString &program, const QString &usage, QIODevice &out,
                     QIODevice &errors);

// The rows as --list writes them: CSV (fields with a comma, quote or line break in quotes, quotes
// doubled, lines ended by a line feed, no byte-order mark, every cell as it is) or TSV (a tab or
// line break inside a cell written as a blank).
QByteArray ListBytes(const TTableSource &table, TListFormat format);
