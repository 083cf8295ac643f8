#pragma once
// Makes large family files for the benchmarks: comma-separated text in Windows-1252 with CR LF
// line ends, laid out like the files the program reads. The output depends only on the
// arguments (the seed included), never on the machine or the standard library.
//
// The column titles come from a fixed list of 45: the device name first, then the titles the
// loader drops, long titles it shortens and titles it keeps, interleaved, so that any prefix of
// the list has some of each. Fewer fields take a prefix; more fields append "Extra N" columns.
// Cells hold part names with a status marker before ">" ("New>PIC18F46K22"), plain numbers,
// numbers with units ("64 KB"), ranges ("1.8-5.5"), short lists in quotes
// ("2-UART, 2-SPI"), Yes/No, empty cells, texts with doubled quotes and a few characters
// beyond ASCII ("°", "µ", "–").
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FamilyFileGenerator {

// The titles of the first `fields` columns.
QStringList ColumnTitles(int fields);

// The whole file: a title line, then `records` record lines. A record's first field is blank
// with probability `blankFirstFieldShare` (0 to 1).
QByteArray MakeFamilyFile(int records, int fields, double blankFirstFieldShare, unsigned seed);

// Writes MakeFamilyFile's bytes to `path`; throws std::runtime_error when the file cannot be
// written.
void WriteFamilyFile(const QString &path, int records, int fields, double blankFirstFieldShare, unsigned seed);

// The same table in memory, ready for a grid: row 0 the titles, then one row of `fields` texts
// per record, exactly the values that reading the file gives (before the loader's clean-up:
// markers, dropped columns and long titles are still there). One exception: in a file of a
// single field a record with a blank first field is a blank line, which reading skips.
QList<QStringList> MakeFamilyRows(int records, int fields, double blankFirstFieldShare, unsigned seed);

}  // namespace FamilyFileGenerator

// The writer under the name the benchmarks use.
inline void WriteFamilyFile(const QString &path, int records, int fields, double blankFirstFieldShare, unsigned seed) {
  FamilyFileGenerator::WriteFamilyFile(path, records, fields, blankFirstFieldShare, seed);
}
