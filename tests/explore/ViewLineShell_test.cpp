// The view_line fuzz target's splitter of shell words against a real shell, over the target's
// seeds: each written view line, and each pasted text the splitter takes as literal words, runs
// through sh and comes back as the words the splitter found. So the target's checks of the
// program's lines stand on a splitter that agrees with a shell.
#include "../../fuzz/ViewLineModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// The words sh gives the line, after a first word of ours so that no words print nothing.
QStringList ShellWordsOf(const QString &line) {
  QProcess shell;
  shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' first ") + line});
  EXPECT_TRUE(shell.waitForFinished(10000)) << line.toStdString();
  EXPECT_EQ(shell.exitCode(), 0) << line.toStdString() << ": " << shell.readAllStandardError().toStdString();
  QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(u'\0'));
  words.removeLast();  // after the last separator
  if (words.isEmpty()) return {QStringLiteral("(no output)")};
  words.removeFirst();
  return words;
}

// A text that goes through a process's arguments unchanged: no NUL, and UTF-8 can hold it.
bool PassesAsArgument(const QString &line) {
  return !line.contains(QChar(u'\0')) && QString::fromUtf8(line.toUtf8()) == line;
}

TEST(ViewLineShell, TheFuzzSplitterAgreesWithAShellOnTheSeeds) {
  const QDir seeds(QStringLiteral(PARTSCOPE_SAMPLE_DATA "/../tests/fuzz/view_line"));
  int views = 0, pasted = 0;
  for (const QString &name : seeds.entryList(QDir::Files)) {
    QFile file(seeds.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray bytes = file.readAll();
    const fuzz::TViewLineInput input =
        fuzz::ViewLineInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    const QString line = input.View ? ViewCommandLine(*input.View) : input.Text;
    const fuzz::TShellWords reference = fuzz::ReferenceShellWords(line, false);
    if (input.View) {
      ASSERT_TRUE(reference.Complete && reference.Literal) << name.toStdString() << ": " << line.toStdString();
    }
    if (!reference.Complete || !reference.Literal || !PassesAsArgument(line)) continue;
    EXPECT_EQ(ShellWordsOf(line), reference.Words) << name.toStdString() << ": " << line.toStdString();
    ++(input.View ? views : pasted);
  }
  // Enough of each kind that the agreement means something.
  EXPECT_GE(views, 10);
  EXPECT_GE(pasted, 10);
}

}  // namespace
