#pragma once
// Words of a command line as a POSIX shell reads them, so that a line written here and pasted
// into a terminal runs exactly these words, and a line copied from a terminal reads back.
#include <QString>
#include <QStringList>

// The word as the shell takes it back: as it is when it holds only characters no shell treats
// specially, else in single quotes (a single quote inside written '\'').
QString QuoteShellWord(const QString &word);
QString JoinShellWords(const QStringList &words);

// The words of a line: separated by blanks, tabs or line breaks (where a shell would end the
// command, a line pasted from a narrow window may be wrapped); single quotes keep everything
// up to the next one, double quotes everything but a backslash before $ ` " \ or a line break,
// and a backslash outside quotes keeps the next character. Raises EViewLineError for an
// unmatched quote or a line that ends in a lone backslash.
QStringList SplitShellWords(const QString &line);
