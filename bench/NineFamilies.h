#pragma once
// The nine families of "All families" as the benchmarks read them: the files in the folder of
// --families_dir=DIR, or nine generated files of 65,536 records and 45 fields, a third of them
// without a device name, made once per run.
#include "FamilyFileGenerator.h"
#include "main.h"

#include <QTemporaryDir>

#include <cstring>

// Writes the nine generated families into `folder`.
inline void WriteNineFamilies(const QString &folder) {
  unsigned seed = 1;
  for (const QString &family : FamilyNames)
    WriteFamilyFile(folder + u'/' + family + QStringLiteral(".csv"), 65536, 45, 1.0 / 3, seed++);
}

inline QString &FamiliesDirOption() {
  static QString dir;
  return dir;
}

// Takes --families_dir=DIR from the command line, before the benchmark library reads it.
inline void TakeFamiliesDirOption(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--families_dir=", 15) == 0) FamiliesDirOption() = QString::fromLocal8Bit(argv[i] + 15);
}

inline const QString &FamiliesDir() {
  static QTemporaryDir generated;
  static const QString dir = [] {
    if (!FamiliesDirOption().isEmpty()) return FamiliesDirOption();
    WriteNineFamilies(generated.path());
    return generated.path();
  }();
  return dir;
}
