#include "SimpleIniFile.h"

#include "Paths.h"

namespace {

// Worked out for every object, as the current directory may change between two of them.
QString ChosenName(const QString &fileName) {
  if (!fileName.isEmpty()) return fileName;
  return IncludeTrailingPathDelimiter(SettingsFolder()) +
         ChangeFileExt(ExtractFileName(ProgramFilePath()), QStringLiteral(".ini"));
}

}  // namespace

TSimpleIniFile::TSimpleIniFile(const QString &FileName) : TIniFile(ChosenName(FileName)) {}
