// generate_family <out.csv> [records=65536] [fields=45] [blankShare=0] [seed=1]
// Writes a family file of the given size for benchmarks and manual tests.
#include "FamilyFileGenerator.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Returns 2 so that main can return the call directly; a failed write gives 1 instead.
int Usage() {
  std::fprintf(stderr,
               "usage: generate_family <out.csv> [records=65536] [fields=45] [blankShare=0] [seed=1]\n"
               "  records     number of record lines after the title line (0 or more)\n"
               "  fields      number of columns (1 or more)\n"
               "  blankShare  share of records whose first field is blank (0 to 1)\n"
               "  seed        the same seed always gives the same file\n");
  return 2;
}

// The whole text must be a number: "12x" stops at the x and fails, and an empty text leaves `end`
// at its start. `value` is overwritten even when the result is false, so callers must not go on
// with it then.
bool ParseInt(const char *text, long minimum, long maximum, long &value) {
  char *end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= minimum && value <= maximum;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2 || argc > 6) return Usage();
  long records = 65536, fields = 45, seed = 1;
  double blankShare = 0;
  // The upper limits keep records and fields within an int, which the casts in the call to
  // WriteFamilyFile rely on.
  if (argc > 2 && !ParseInt(argv[2], 0, 100'000'000, records)) return Usage();
  if (argc > 3 && !ParseInt(argv[3], 1, 100'000, fields)) return Usage();
  if (argc > 4) {
    char *end = nullptr;
    blankShare = std::strtod(argv[4], &end);
    // Written as a negated range test so that "nan", which strtod accepts, is refused too: each
    // comparison with it is false.
    if (end == argv[4] || *end != '\0' || !(blankShare >= 0 && blankShare <= 1)) return Usage();
  }
  // The largest seed is 2^32 - 1, the most a 32-bit unsigned holds.
  if (argc > 5 && !ParseInt(argv[5], 0, 4'294'967'295L, seed)) return Usage();

  const QString path = QString::fromLocal8Bit(argv[1]);
  try {
    WriteFamilyFile(path, int(records), int(fields), blankShare, unsigned(seed));
  } catch (const std::exception &error) {
    std::fprintf(stderr, "generate_family: %s\n", error.what());
    return 1;
  }
  // The size is asked of the file on disk once it is written.
  std::printf("%s: %ld records, %ld fields, %lld bytes\n", argv[1], records, fields,
              static_cast<long long>(QFileInfo(path).size()));
  return 0;
}
