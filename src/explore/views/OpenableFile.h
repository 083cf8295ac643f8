#pragma once
// What a file must be before the loader reads it as a family table the user opened: the
// loader reads whatever it is given to its end, which for a device, a pipe or a file of
// gigabytes never comes or takes all memory, and shows a binary file as columns of noise.
#include <QString>

// Files larger than this are refused; a family table is a few megabytes at most.
constexpr qint64 kLargestOpenableFile = qint64(256) << 20;

// Raises EFOpenError ("Cannot open file "…". It is …") for a folder, anything but a regular
// file, a file larger than kLargestOpenableFile, and a file whose first 64 KB hold a zero byte,
// which no text in an 8-bit code page does. A missing or unreadable file passes: the loader
// reports it in its own words.
void CheckOpenableFile(const QString &fileName);

// Whether the file's first 64 KB hold no zero byte, as every text in an 8-bit code page; an
// unreadable file counts as text (its reader says what is wrong with it).
bool LooksLikeText(const QString &fileName);
