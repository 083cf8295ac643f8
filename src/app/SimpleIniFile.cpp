#include "SimpleIniFile.h"

#include "Paths.h"

namespace {

QString DefaultIniFileName;  // computed anew for every object, as the current directory may change

QString ChosenName(const QString &fileName) {
  DefaultIniFileName = IncludeTrailingPathDelimiter(SettingsFolder()) +
                       ChangeFileExt(ExtractFileName(ProgramFilePath()), QStringLiteral(".ini"));
  return fileName.isEmpty() ? DefaultIniFileName : fileName;
}

}  // namespace

TSimpleIniFile::TSimpleIniFile(const QString &FileName) : TIniFile(ChosenName(FileName)), FIniFileName(this->FileName()) {}
