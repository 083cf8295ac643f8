#pragma once
// A view as one Partscope command line, to share, paste back or run from a script: the table
// (a family, all families or a family file), each column's filter input by title, the words for
// any column, the columns out of sight, whether the columns the files left out and the near
// misses are shown, and the sort. For example
//
//   partscope --all-families --filter 'CAN=>=1' --filter 'Pins=<=28' --sort 'Progr (Kb)'
//
// A title is written as the settings file writes its texts (SettingsText), with "=" and ","
// escaped too, so that the first "=" of --filter ends its title and the "," of --sort-by-value
// its title; the line is quoted for a POSIX shell.
#include "Exceptions.h"
#include "StoredView.h"
#include "ValueSort.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// A command line, or a line pasted as one, that cannot be followed; the message says which
// option and why.
class EViewLineError : public Exception {
  using Exception::Exception;
};

enum class TViewSource {
  Shown,  // the line names no table: the one shown stays
  Family,
  AllFamilies,
  File,
};

struct TViewSort {
  QString Title;
  bool ByValue = false;                        // else as a click on the title
  TValueOrder Order = TValueOrder::Ascending;  // of the sort by value
  bool operator==(const TViewSort &) const = default;
};

struct TViewLine {
  TViewSource Source = TViewSource::Shown;
  QString Family;  // with Family: one of the radio group's items
  QString File;    // with File: absolute
  // Its hidden titles, filters, words for any column, left-out columns and near misses; the rest
  // unused.
  TStoredView View;
  std::optional<TViewSort> Sort;
  bool operator==(const TViewLine &) const = default;
};

// The program's name for the line.
inline const QString ViewLineProgram = QStringLiteral("partscope");

// The words after the program's name, in a fixed order: the table, the left-out columns, the
// near misses, the columns out of sight, the filters, the words, the sort.
QStringList ViewArguments(const TViewLine &line);
// The program's name and the arguments, quoted for a POSIX shell, on one line.
QString ViewCommandLine(const TViewLine &line);

// The options of a view, shared by the program's command line and a pasted line.
struct TViewOptions {
  QCommandLineOption Family{QStringLiteral("family"),
                            QStringLiteral("Show the family <name>, e.g. --family 'PIC18 MCU'."),
                            QStringLiteral("name")};
  QCommandLineOption AllFamilies{QStringLiteral("all-families"),
                                 QStringLiteral("Show all families in one table, e.g. --all-families.")};
  QCommandLineOption Filter{
      QStringLiteral("filter"),
      QStringLiteral("Type <input> into the filter of the column <title> (the first \"=\" ends the title; may be "
                     "given again, for another column or the next column of the same title), e.g. "
                     "--filter 'Pins=<=28'."),
      QStringLiteral("title=input")};
  QCommandLineOption Words{QStringLiteral("words"),
                           QStringLiteral("Words that must each be in some cell of a row, e.g. --words 'USB K22'."),
                           QStringLiteral("text")};
  QCommandLineOption Hide{QStringLiteral("hide"),
                          QStringLiteral("Put the column <title> out of sight (may be given again), e.g. "
                                         "--hide EEPROM."),
                          QStringLiteral("title")};
  QCommandLineOption Sort{QStringLiteral("sort"),
                          QStringLiteral("Sort as a click on the title does, e.g. --sort 'Progr (Kb)'."),
                          QStringLiteral("title")};
  QCommandLineOption SortByValue{QStringLiteral("sort-by-value"),
                                 QStringLiteral("Sort by what the cells state, ascending or with \",descending\", e.g. "
                                                "--sort-by-value 'Mhz,descending'."),
                                 QStringLiteral("title[,descending]")};
  QCommandLineOption LeftOutColumns{
      QStringLiteral("left-out-columns"),
      QStringLiteral("Show the columns the files left out after the others, e.g. --left-out-columns.")};
  QCommandLineOption NearMisses{
      QStringLiteral("near-misses"),
      QStringLiteral("Show the rows that fail exactly one filter too, with what they fail in a last column \"Near "
                     "miss\", e.g. --near-misses.")};

  void AddTo(QCommandLineParser &parser) const;
  // The view of a parsed line; `files` are its positional arguments (at most one, a family
  // file, relative to the current directory). Raises EViewLineError.
  TViewLine Read(const QCommandLineParser &parser, const QStringList &files) const;
  // Whether the line names any part of a view.
  bool AnySet(const QCommandLineParser &parser) const;
};

// A line pasted or typed, with or without the program's name first; it may hold only a view's
// options and a file. Raises EViewLineError.
TViewLine ReadViewLine(const QString &line);

// The title as a line writes it, and back; nothing for a "%" that starts no escape.
QString WrittenTitle(const QString &title);
std::optional<QString> ReadTitle(QStringView written);
