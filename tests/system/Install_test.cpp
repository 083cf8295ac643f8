// cmake --install into a temporary root, then the installed program started from it.
#include "FileReads.h"
#include "ProgramRun.h"
#include "SettingsBytes.h"
#include "SystemSupport.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace {

class InstallTest : public ::testing::Test {
protected:
  void SetUp() override {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), Root.Path());
    const TToolRun install = RunTool(QStringLiteral(PARTSCOPE_CMAKE),
                                     {QStringLiteral("--install"), QStringLiteral(PARTSCOPE_BUILD_DIR),
                                      QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                     environment);
    ASSERT_EQ(install.ExitCode, 0) << install.Output.toStdString();
  }
  QString Prefix() const { return Root.File(QStringLiteral("usr")); }
  QString Installed(const QString &file) const { return Prefix() + u'/' + file; }

  TTempDir Root;
  TTempDir Work;  // the empty folder the program starts in
};

TEST_F(InstallTest, PutsEveryFileInItsPlace) {
  QStringList expected = ExpectedInstalledFiles();
  expected.sort();
  EXPECT_EQ(FilesBelow(Prefix()), expected);

  const QFileInfo link(Installed(QStringLiteral("bin/partscope")));
  EXPECT_TRUE(link.isSymLink());
  EXPECT_EQ(link.symLinkTarget(), Installed(QStringLiteral("bin/Partscope")));
  EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/Partscope"))).isExecutable());

  for (int size : IconSizes) {
    const QString png = Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId));
    EXPECT_EQ(QImageReader(png).size(), QSize(size, size)) << png.toStdString();
  }
  const QString family = QStringLiteral("PIC16 MCU.csv");
  EXPECT_EQ(TTempDir::Read(Installed(QStringLiteral("share/partscope/families/") + family)),
            TTempDir::Read(QStringLiteral(PARTSCOPE_SAMPLE_DATA "/") + family));
}

// A reader of the installed README (a file manager, a Markdown viewer) follows its links from
// the folder it lies in: each one leads to a file that was installed with it.
TEST_F(InstallTest, EveryLinkOfTheInstalledReadmeLeadsToAnInstalledFile) {
  const QString readme = Installed(QStringLiteral("share/doc/partscope/README.md"));
  const QString text = QString::fromUtf8(TTempDir::Read(readme));
  const QRegularExpression link(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
  QStringList targets;
  for (const QRegularExpressionMatch &match : link.globalMatch(text)) {
    const QString target = match.captured(1);
    if (target.contains(QStringLiteral("://")) || target.startsWith(u'#')) continue;  // the web, the same page
    targets << target.section(u'#', 0, 0);
  }
  EXPECT_GE(targets.size(), 4) << "the README's pictures and its note on the code";
  for (const QString &target : targets) {
    const QFileInfo file(QFileInfo(readme).dir().filePath(target));
    EXPECT_TRUE(file.isFile() && file.size() > 0) << target.toStdString();
  }
}

// The first run stores the installed families; a family chosen there then loads, which the
// program shows by storing the choice back (a failed load stores nothing).
TEST_F(InstallTest, FirstRunFindsTheInstalledFamiliesAndAFamilyThereLoads) {
  const QString program = Installed(QStringLiteral("bin/Partscope"));
  const QByteArray firstRun =
      RunProgramUntil(program, Work.Path(), [](const QByteArray &s) { return s.contains("MikroProgPath"); });
  EXPECT_EQ(firstRun, SettingsFileBytes(Installed(QStringLiteral("share/partscope/families/"))));

  // Stored in hexadecimal, so the write after the load shows as plain decimal.
  Work.Write(QStringLiteral("Partscope.ini"), firstRun + "Selection=0x2\r\n");
  const QByteArray secondRun =
      RunProgramUntil(program, Work.Path(), [](const QByteArray &s) { return s.contains("Selection=2\r\n"); });
  EXPECT_EQ(secondRun, firstRun + "Selection=2\r\n");
}

// The settings file is named after the program file the link leads to.
TEST_F(InstallTest, StartedThroughTheLowerCaseLinkItKeepsPartscopeIni) {
  const QByteArray settings = RunProgramUntil(Installed(QStringLiteral("bin/partscope")), Work.Path(),
                                              [](const QByteArray &s) { return s.contains("MikroProgPath"); });
  EXPECT_EQ(settings, SettingsFileBytes(Installed(QStringLiteral("share/partscope/families/"))));
  EXPECT_EQ(QDir(Work.Path()).entryList(QDir::Files), QStringList{QStringLiteral("Partscope.ini")});
}

TEST(ExecCommand, SplitsTheLineAndPutsInTheFiles) {
  EXPECT_EQ(ExecCommand("partscope --settings-dir=auto %f", {}), QStringList({"partscope", "--settings-dir=auto"}));
  EXPECT_EQ(ExecCommand("partscope --settings-dir=auto %f", {"/a b.csv"}),
            QStringList({"partscope", "--settings-dir=auto", "/a b.csv"}));
  EXPECT_EQ(ExecCommand("\"/opt/my app/run\" -x  100%% %F %i", {"a", "b"}),
            QStringList({"/opt/my app/run", "-x", "100%", "a", "b"}));
}

// Started from the menu, as the menu starts it: the Exec line's program found through PATH, in
// the home folder, with the field codes filled in. The settings go to the configuration
// folder, and the home folder itself gets none.
TEST_F(InstallTest, StartedFromTheMenuItKeepsItsSettingsInTheConfigurationFolder) {
  const QString execLine = DesktopEntryValue(
      Installed(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop")), QStringLiteral("Exec"));
  const QString families = Installed(QStringLiteral("share/partscope/families/"));
  const auto menuStart = [&](const QString &home, const QString &configHome, const QStringList &files) {
    QStringList command = ExecCommand(execLine, files);
    EXPECT_FALSE(command.isEmpty()) << execLine.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       Installed(QStringLiteral("bin")) + u':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("HOME"), home);
    if (configHome.isEmpty())
      environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    else
      environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    const QString program =
        QStandardPaths::findExecutable(command.takeFirst(), environment.value(QStringLiteral("PATH")).split(u':'));
    EXPECT_TRUE(program.startsWith(Prefix())) << program.toStdString();
    return TProgramStart{program, home, command, {}, environment};
  };
  const auto homeFiles = [](const QString &home) { return QDir(home).entryList(QDir::Files | QDir::Hidden); };

  // With XDG_CONFIG_HOME set.
  TTempDir home;
  const QString configHome = Root.File(QStringLiteral("config"));
  TProgramStart start = menuStart(home.Path(), configHome, {});
  start.SettingsFile = configHome + QStringLiteral("/partscope/Partscope.ini");
  EXPECT_EQ(RunProgramUntil(start, [](const QByteArray &s) { return s.contains("MikroProgPath"); }),
            SettingsFileBytes(families));
  EXPECT_EQ(homeFiles(home.Path()), QStringList());

  // Without it: ~/.config.
  start = menuStart(home.Path(), QString(), {});
  start.SettingsFile = home.File(QStringLiteral(".config/partscope/Partscope.ini"));
  EXPECT_EQ(RunProgramUntil(start, [](const QByteArray &s) { return s.contains("MikroProgPath"); }),
            SettingsFileBytes(families));
  EXPECT_EQ(homeFiles(home.Path()), QStringList());

  // Opening a file from the file manager shows that file and leaves the stored family alone.
  const QByteArray stored = SettingsFileBytes(families, "0x2");
  home.Write(QStringLiteral(".config/partscope/Partscope.ini"), stored);
  const QString file = Work.Write(QStringLiteral("export.csv"), "Product,Pin Count\r\nPIC16F84A,18\r\n");
  TFileReads reads(file);
  start = menuStart(home.Path(), QString(), {file});
  QProcess process;
  process.setWorkingDirectory(start.WorkFolder);
  process.setProcessEnvironment(start.Environment);
  process.start(start.Program, start.Arguments);
  ASSERT_TRUE(process.waitForStarted(10000));
  EXPECT_TRUE(reads.WaitFor(2)) << "the program never read the file";
  EXPECT_EQ(process.state(), QProcess::Running);
  process.kill();
  process.waitForFinished(10000);
  EXPECT_EQ(TTempDir::Read(home.File(QStringLiteral(".config/partscope/Partscope.ini"))), stored);
  EXPECT_EQ(homeFiles(home.Path()), QStringList());
}

TEST_F(InstallTest, DesktopEntryAndMetainfoPassTheirValidators) {
  if (!HaveTool(QStringLiteral("desktop-file-validate")) || !HaveTool(QStringLiteral("appstreamcli")))
    GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) or appstreamcli (appstream) is not installed";
  const TToolRun desktop =
      RunTool(QStringLiteral("desktop-file-validate"),
              {Installed(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"))});
  EXPECT_EQ(desktop.ExitCode, 0) << desktop.Output.toStdString();
  EXPECT_EQ(desktop.Output, QByteArray()) << "no warnings or hints";
  const TToolRun metainfo =
      RunTool(QStringLiteral("appstreamcli"),
              {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
               Installed(QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"))});
  EXPECT_EQ(metainfo.ExitCode, 0) << metainfo.Output.toStdString();
}

}  // namespace
