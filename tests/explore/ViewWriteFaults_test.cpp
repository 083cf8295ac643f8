// The remembered view's writer meets the faults every writer of the program meets
// (WriteFaultSuite.h): the settings file it writes [View] into stays byte for byte as it was.
#include "Exceptions.h"
#include "ViewSection.h"
#include "WriteFaultSuite.h"

namespace {

const TWriter kViewWriters[] = {
    {"view", [](const QString &file) {
       TIniFile settings(file);
       TStoredView view;
       view.HiddenTitles = {"Pins"};
       view.AnyColumnFilter = QString(64 * 1024, u'x');  // past the 8 KB the full-disk fault leaves
       try {
         WriteStoredView(settings, view);
       } catch (const EIniFileException &e) {
         return e.Message();
       }
       return QString();
     }},
};

INSTANTIATE_TEST_SUITE_P(View, WriteFaultTest, ::testing::ValuesIn(kViewWriters),
                         [](const auto &info) { return std::string(info.param.Name); });

}  // namespace
