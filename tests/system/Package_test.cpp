// The Debian package that cpack builds from the same install rules.
#include "SystemSupport.h"

#include <QRegularExpression>

namespace {

// Builds the Debian package with cpack into a temporary folder, then has dpkg-deb unpack it and
// read its control fields, and lintian check it. SetUp runs before each test, so each one builds
// its own package and finds its path in Package. When SetUp skips or one of its assertions fails,
// the test body does not run.
class PackageTest : public ::testing::Test {
protected:
  void SetUp() override {
    // PARTSCOPE_CPACK is tested as a file path, while dpkg-deb is searched for on PATH.
    if (!QFileInfo(QStringLiteral(PARTSCOPE_CPACK)).isExecutable() || !HaveTool(QStringLiteral("dpkg-deb")))
      GTEST_SKIP() << "cpack or dpkg-deb is not installed, so no Debian package can be built here";
    const TToolRun cpack =
        RunTool(QStringLiteral(PARTSCOPE_CPACK),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                 QStringLiteral(PARTSCOPE_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), Output.Path()});
    ASSERT_EQ(cpack.ExitCode, 0) << cpack.Output.toStdString();
    const QStringList packages = QDir(Output.Path()).entryList({QStringLiteral("partscope_*.deb")}, QDir::Files);
    ASSERT_EQ(packages.size(), 1) << cpack.Output.toStdString();
    Package = Output.File(packages.front());
  }
  // dpkg-deb ends the value with a line break; trimmed() drops it so that callers can compare the
  // whole value.
  QByteArray Field(const QString &name) const {
    return RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), Package, name}).Output.trimmed();
  }

  TTempDir Output;
  QString Package;
};

TEST_F(PackageTest, HoldsTheInstalledFilesAndDependsOnQt6) {
  const QString root = Output.File(QStringLiteral("root"));
  const TToolRun unpack = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), Package, root});
  ASSERT_EQ(unpack.ExitCode, 0) << unpack.Output.toStdString();
  QStringList expected = ExpectedInstalledFiles();
  expected.sort();
  EXPECT_EQ(FilesBelow(root + QStringLiteral("/usr")), expected);
  // symLinkTarget() gives an absolute path even for a relative link, so the expected target
  // includes the unpack folder.
  EXPECT_EQ(QFileInfo(root + QStringLiteral("/usr/bin/partscope")).symLinkTarget(),
            root + QStringLiteral("/usr/bin/Partscope"));

  EXPECT_EQ(Field(QStringLiteral("Package")), "partscope");
  EXPECT_EQ(Field(QStringLiteral("Version")), PARTSCOPE_VERSION);
  EXPECT_EQ(Field(QStringLiteral("Section")), "electronics");
  EXPECT_FALSE(Field(QStringLiteral("Maintainer")).isEmpty());
  EXPECT_TRUE(Field(QStringLiteral("Description")).contains("PIC microcontroller"));
  // Worked out from the libraries the executable links, each with a lowest version.
  const QString depends = QString::fromUtf8(Field(QStringLiteral("Depends")));
  // Each name must open the field or follow a comma and carry a lower bound, as in "libqt6core6
  // (>= 6.4)"; the bare name does not match.
  for (const char *library :
       {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6", "libqt6charts6", "libqt6svg6"})
    EXPECT_TRUE(depends.contains(QRegularExpression(QStringLiteral("(^|, )%1 \\(>= [^)]+\\)").arg(library))))
        << library << " in " << depends.toStdString();
}

TEST_F(PackageTest, LintianFindsNoError) {
  if (!HaveTool(QStringLiteral("lintian"))) GTEST_SKIP() << "lintian is not installed";
  const TToolRun lintian = RunTool(QStringLiteral("lintian"), {Package});
  // A line counts as an error when it begins with "E: ", be it the first or a later one; warnings
  // and lintian's exit code are not looked at.
  EXPECT_FALSE(lintian.Output.contains("\nE: ") || lintian.Output.startsWith("E: ")) << lintian.Output.toStdString();
}

}  // namespace
