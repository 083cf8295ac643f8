#include "WindowlessRun.h"

#include "NearMisses.h"
#include "Paths.h"
#include "RowCopy.h"
#include "SimpleIniFile.h"
#include "WindowState.h"

#include <new>

namespace {

// Nothing is drawn: widths are never looked at.
int NoWidth(const QString &, const QString &) { return 0; }

// Where the window would read the family files, and the family it would show, from the settings
// file as it is; nothing is written.
struct TStoredChoice {
  QString DataDirectory;
  QString Family;  // empty for none
};

TStoredChoice ReadStoredChoice() {
  const TSimpleIniFile settings;
  if (!settings.SectionExists(SettingsSection)) return {DefaultDataDirectory(), QString()};
  const int selection = settings.ReadInteger(SettingsSection, SelectionKey, -1);
  return {settings.ReadString(SettingsSection, DataDirectoryKey, QString()), FamilyNames.value(selection)};
}

void Write(QIODevice &device, const QByteArray &bytes) {
  if (device.write(bytes) != bytes.size())
    throw EWriteError(QStringLiteral("Cannot write the output: %1").arg(device.errorString()));
}

void Print(const TWindowlessRun &run, const TWindowState &state, QIODevice &out) {
  std::vector<int> columns{0};
  columns.insert(columns.end(), state.ShownColumns().begin(), state.ShownColumns().end());
  const TTableSource table = NearMissTable(state.Grid(), state.NearMisses(), state.ShownRows(), columns);
  switch (run.Output) {
  case TViewOutput::List:
    Write(out, ListBytes(table, run.Format));
    break;
  case TViewOutput::Count:
    // The devices of the view; near misses, shown among them, fail it.
    Write(out, QByteArray::number(qsizetype(state.ShownRows().size()) -
                                  (state.NearMisses() ? qsizetype(state.NearMisses()->Count()) : 0)) +
                   '\n');
    break;
  case TViewOutput::Export:
    WriteExport(run.ExportFile, table, run.ExportFormat);
    break;
  }
}

}  // namespace

QByteArray ListBytes(const TTableSource &table, TListFormat format) {
  if (format == TListFormat::Tsv) return TabSeparatedText(table).toUtf8();
  // Written straight as UTF-8, the common ASCII cell a byte at a time: a view of all families
  // has a million cells and more.
  std::string bytes;
  bytes.reserve(size_t(table.Rows) * size_t(table.Columns) * 8);
  for (int row = 0; row < table.Rows; ++row) {
    for (int col = 0; col < table.Columns; ++col) {
      if (col > 0) bytes += ',';
      const QStringView cell = table.Cell(row, col);
      bool ascii = true, quoted = false;
      for (const QChar c : cell) {
        ascii &= c.unicode() < 0x80;
        quoted |= c == u',' || c == u'"' || c == u'\n' || c == u'\r';
      }
      if (quoted) bytes += '"';
      if (ascii) {
        for (const QChar c : cell) {
          if (c == u'"') bytes += '"';
          bytes += char(c.unicode());
        }
      } else {
        const QByteArray utf8 =
            (quoted ? cell.toString().replace(u'"', QStringLiteral("\"\"")) : cell.toString()).toUtf8();
        bytes.append(utf8.constData(), size_t(utf8.size()));
      }
      if (quoted) bytes += '"';
    }
    bytes += '\n';
  }
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

int RunWithoutWindow(const TWindowlessRun &run, const QString &program, const QString &usage, QIODevice &out,
                     QIODevice &errors) {
  const auto fail = [&](const QString &message, bool withUsage) {
    errors.write((program + QStringLiteral(": ") + message + u'\n' + (withUsage ? u'\n' + usage : QString())).toUtf8());
  };
  TWindowState state(&NoWidth);
  try {
    const TStoredChoice stored = ReadStoredChoice();
    state.Form().DataDirectory = run.DataDirectory.isEmpty() ? stored.DataDirectory : run.DataDirectory;
    // A family is chosen as the window chooses it, less the choice kept in the settings file.
    TForm1 &form = state.Form();
    form.RadioGroup1.OnClick = [&form] { form.Button1Click(); };
    TViewLine line = run.View;
    if (line.Source == TViewSource::Shown) {
      if (stored.Family.isEmpty())
        throw EViewLineError(QStringLiteral("name a table: --family NAME, --all-families or a file"));
      line.Source = TViewSource::Family;
      line.Family = stored.Family;
    }
    state.ApplyViewLine(line);
    state.TakeChanges();
    // Not one family to print from: the folder is gone or holds none of their files.
    if (state.Views().NoFamilyRead()) throw EViewLineError(state.Views().FamiliesLine());
  } catch (const Exception &error) {  // the line's, or the loader's for a file that cannot be read
    fail(error.Message(), true);
    return kCannotFollowExitCode;
  }
  try {
    // The families that could not be read are left out, as in the window, whose families line
    // names each with the loader's message after a ";".
    if (const QString families = state.Views().FamiliesLine();
        state.Views().Kind() == TGridViewKind::AllFamilies && families.contains(u';'))
      fail(families, false);
    Print(run, state, out);
  } catch (const Exception &error) {
    fail(error.Message(), false);
    return kWriteFailedExitCode;
  } catch (const std::bad_alloc &) {
    fail(QStringLiteral("Out of memory while writing the output"), false);
    return kWriteFailedExitCode;
  }
  return kPrintedExitCode;
}
