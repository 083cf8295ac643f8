#pragma once
// A table of cells that writers get wrong: quotes everywhere, commas, line breaks, tabs and
// other control characters, blanks at the ends, characters outside Windows-1252, formulas and
// 10,000-character cells. Its device names are as the family loader leaves them (not blank,
// trimmed where they hold ">"), its titles as the loader keeps them (trimmed, none it drops or
// shortens), so that a family file can give every cell back.
#include <QStringList>

#include <vector>

inline std::vector<QStringList> HostileCells() {
  const QString longPlain(10000, u'x');
  const QString longQuoted = QStringLiteral("a\",b \n").repeated(1667).left(10000);
  return {
      {"Name", "Quote \"q\"", "Comma, title", "Text", "Last"},
      {"PIC \"Q\"", "say \"hi\"", "a,b", "", longPlain},
      {"\"", "\"\"", "\"x", "x\"", "\" a"},
      {"A > B", "line\nbreak", "cr\r\nlf", "lone\rcr", "tab\there"},
      {" padded ", "\ttabbed\t", "  two  blanks  ",
       "\x01"
       "control\x1f",
       ","},
      {"\x05"
       "control first",
       "end\x1a"
       "mark",
       "a\tb", "\"\"\"",
       "\x02"
       "edge\x03"},
      {QString::fromUtf8("\u03a9 omega"), QString::fromUtf8("\u20ac 1,50"), QString::fromUtf8("\u00e9 \u00fc \u00df"),
       QString::fromUtf8("\U0001F600 emoji"), QString::fromUtf8("\u4e2d\u6587")},
      {"=1+1", "+1", "@SUM(A1)", "-40", "-A1"},
      {"long", longQuoted, "- 3", "-", " =1"},
  };
}
