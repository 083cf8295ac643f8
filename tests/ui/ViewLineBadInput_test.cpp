// The built program run without a window on what a script may throw at it: a family folder
// that is gone or goes while it is read, a family file replaced while it is read, lines of a
// megabyte or of ten thousand filters, titles of ten thousand characters. Each run ends, with
// the rows of one whole file or with status 2 and a message short enough to read; none crashes
// or hangs (a run that has not ended after two minutes counts as hung).
#include "ProgramRun.h"
#include "SettingsBytes.h"
#include "WorkFolder.h"
#include "main.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

namespace {

const QString kSamples = QStringLiteral(PARTSCOPE_SAMPLE_DATA);

class ViewLineBadInputTest : public ::testing::Test {
protected:
  TProgramEnd Run(const QStringList &arguments) {
    TProgramStart start{QStringLiteral(PARTSCOPE_EXE), Work.Path(), arguments};
    start.Environment.remove(QStringLiteral("DISPLAY"));
    start.Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    start.TimeoutMs = 120000;
    return RunProgramToEnd(start);
  }
  // The settings file names `folder` as the family folder and chooses PIC18 MCU.
  void NameFolder(const QString &folder) {
    Work.Write(QStringLiteral("Partscope.ini"), SettingsFileBytes(folder + "/", "3"));
  }
  static QByteArray FamilyBytes(int rows, const QByteArray &note) {
    QByteArray bytes = "Name,Pins,Note\r\n";
    for (int i = 0; i < rows; ++i)
      bytes += "d" + QByteArray::number(i) + "," + QByteArray::number(i % 64) + "," + note + "\r\n";
    return bytes;
  }
  TWorkFolder Work;
};

// The words of `count` options `option value`.
QStringList Repeated(const QString &option, const QString &value, int count) {
  QStringList words;
  for (int i = 0; i < count; ++i) words << option << value;
  return words;
}

TEST_F(ViewLineBadInputTest, AGoneFolderAndHugeLinesEndWithAShortMessageAndStatus2OrWithTheRows) {
  const QString gone = Work.File(QStringLiteral("gone"));
  NameFolder(gone);
  // A family file with a hundred titles of 10,000 characters, and a line of a megabyte naming
  // them.
  const QString longTitle(10000, u'T');
  QByteArray titles = "Name,Pins", cells;
  QStringList hidden;
  for (int k = 1; k < 100; ++k) {
    titles += "," + QByteArray::number(k) + longTitle.toLatin1();
    cells += ",0";
    hidden << QStringLiteral("--hide") << QString::number(k) + longTitle;
  }
  const QString file =
      Work.Write(QStringLiteral("long titles.csv"), titles + "," + longTitle.toLatin1() + "\r\nx1,8" + cells +
                                                        ",1\r\nx2,28" + cells + ",5\r\nx3,14" + cells + ",9\r\n");
  QStringList filters;
  for (int i = 0; i < 10000; ++i)
    filters << QStringLiteral("--filter") << QStringLiteral("Pins%1=%2").arg(i).arg(QString(90, u'9'));
  struct TCase {
    const char *Name;
    QStringList Arguments;
    int Status;
    QString Said;                  // the start of the message on standard error; with status 0 the count printed
    QString SaidLast = QString();  // the end of the message's first line
  };
  const TCase cases[] = {
      {"a family from a folder that is gone",
       {"--family", "PIC18 MCU", "--count"},
       2,
       "File " + gone + "/PIC18 MCU.csv does not exist."},
      {"all families from a folder that is gone",
       {"--all-families", "--count"},
       2,
       "0 of 9 families; PIC10 MCU: File " + gone + "/PIC10 MCU.csv does not exist."},
      {"a title of 10,000 characters that no column has",
       {"--family", "PIC18 MCU", "--data-dir", kSamples, "--filter", longTitle + "=1", "--count"},
       2,
       "--filter 'TTTT",
       "': no column has that title"},
      {"10,000 filters in a line of a megabyte",
       QStringList{"--all-families", "--data-dir", kSamples, "--count"} + filters, 2, "--filter 'Pins0=999",
       ": no column has that title"},
      {"10,000 filters of one column",
       QStringList{"--family", "PIC18 MCU", "--data-dir", kSamples, "--count"} +
           Repeated("--filter", "Pins=<=28", 10000),
       2, "--filter 'Pins=<=28': the table has 1 column(s) of that title, fewer than the inputs for it"},
      {"a line of a megabyte that can be followed",
       QStringList{file, "--filter", longTitle + "=>=5", "--sort", longTitle, "--count"} + hidden, 0, "2"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const TProgramEnd end = Run(c.Arguments);
    const QString errors = QString::fromUtf8(end.Errors);
    ASSERT_EQ(end.ExitCode, c.Status) << errors.left(400).toStdString();
    if (c.Status == 0) {
      EXPECT_EQ(end.Output, c.Said.toUtf8() + "\n");
      EXPECT_EQ(errors, QString());
      continue;
    }
    EXPECT_EQ(end.Output, QByteArray());
    const QString first = errors.section(u'\n', 0, 0);
    EXPECT_TRUE(first.startsWith("Partscope: " + c.Said)) << first.left(400).toStdString();
    EXPECT_TRUE(first.endsWith(c.SaidLast)) << first.right(400).toStdString();
    // The message is read at a glance: what the user typed is cut where it is long.
    EXPECT_LE(first.size(), 1000) << first.left(400).toStdString();
  }
}

// Another program saves the family file again and again while it is read, replacing it at
// once as a careful writer does: each run reads one of the two files whole, never the first
// half of one and the second half of the other (both are large enough to be read in halves).
TEST_F(ViewLineBadInputTest, AFamilyFileReplacedWhileItIsReadGivesTheRowsOfOneOfTheFiles) {
  const QString data = Work.File(QStringLiteral("data"));
  QDir().mkpath(data);
  const QByteArray shortLines = FamilyBytes(100000, "short"), longLines = FamilyBytes(20000, QByteArray(80, 'n'));
  ASSERT_GT(std::min(shortLines.size(), longLines.size()), 1 << 20);
  const QString one = Work.Write(QStringLiteral("one.csv"), shortLines);
  const QString other = Work.Write(QStringLiteral("other.csv"), longLines);
  const QByteArray family = QFile::encodeName(data + "/PIC18 MCU.csv"), next = QFile::encodeName(data + "/next.csv");
  ASSERT_TRUE(QFile::copy(one, data + "/PIC18 MCU.csv"));
  // Stopped and waited for when the test ends, however it ends.
  const std::jthread saver([&](const std::stop_token &stop) {
    for (int i = 0; !stop.stop_requested(); ++i) {
      ::unlink(next.constData());
      if (::link(QFile::encodeName(i % 2 ? one : other).constData(), next.constData()) == 0)
        std::rename(next.constData(), family.constData());
    }
  });
  std::set<QByteArray> counts;
  for (int run = 0; run < 30; ++run) {
    const TProgramEnd end = Run({"--family", "PIC18 MCU", "--data-dir", data, "--count"});
    EXPECT_EQ(end.ExitCode, 0) << end.Errors.toStdString();
    counts.insert(end.Output);
  }
  for (const QByteArray &count : counts) EXPECT_TRUE(count == "100000\n" || count == "20000\n") << count.toStdString();
}

// The family folder is taken away and put back again and again while all families are read:
// each run ends, with the devices of the families it read, naming the others, or with status 2
// when it read none.
TEST_F(ViewLineBadInputTest, AFolderThatGoesWhileAllFamiliesAreReadGivesTheFamiliesRead) {
  const QString data = Work.File(QStringLiteral("data")), away = Work.File(QStringLiteral("away"));
  QDir().mkpath(data);
  std::map<QString, int> devices;  // each family's own count
  for (int k = 0; k < FamilyNames.size(); ++k) {
    const QString &family = FamilyNames[k];
    Work.Write("data/" + family + ".csv", FamilyBytes(3000 + 1000 * k, "n"));
    devices[family] = 3000 + 1000 * k;
  }
  const std::jthread mover([&](const std::stop_token &stop) {
    for (int i = 0; !stop.stop_requested(); ++i) {
      std::rename(QFile::encodeName(i % 2 ? away : data).constData(),
                  QFile::encodeName(i % 2 ? data : away).constData());
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (int run = 0; run < 30; ++run) {
    const TProgramEnd end = Run({"--all-families", "--data-dir", data, "--count"});
    const QString errors = QString::fromUtf8(end.Errors);
    int expected = 0;
    for (const auto &[family, count] : devices)
      if (!errors.contains(u' ' + family + ": ")) expected += count;  // a family left out is named
    // With none read there is nothing to count: status 2 and why.
    ASSERT_EQ(end.ExitCode, expected == 0 ? 2 : 0) << errors.toStdString();
    if (expected == 0) {
      EXPECT_TRUE(errors.startsWith("Partscope: 0 of 9 families; ")) << errors.toStdString();
    } else {
      EXPECT_EQ(end.Output, QByteArray::number(expected) + "\n") << errors.toStdString();
    }
  }
}

}  // namespace
