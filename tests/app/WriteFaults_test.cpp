// Every file the program writes (a table saved back, the settings, the editor's text) meets
// the same faults (WriteFaultSuite.h): a read-only folder, a read-only file, a disk that fills
// up in the middle of the write, and a final rename that fails. Each time the error names the
// problem and the old file is byte for byte what it was.
#include "EditFileFakes.h"
#include "Exceptions.h"
#include "IniFile.h"
#include "QelCSV.h"
#include "WriteFaultSuite.h"

namespace {

// The three writers, each writing more than the small disk of the full-disk fault can take.
// Each returns the message of the error it met, or an empty text when the write succeeded.
QString LargeText() { return QString(64 * 1024, u'x'); }

const TWriter kWriters[] = {
    {"table",
     [](const QString &file) {
       // 7.5 KB read, fitting the small disk; saved with quotes, 10.5 KB, which do not.
       TTempDir source;
       const QString csv = source.Write(QStringLiteral("t.csv"), "Name\r\n" + QByteArray("a b\r\n").repeated(1500));
       TCommaSeparatedValues table(csv);
       try {
         table.SaveToFile(file);
       } catch (const Exception &e) {
         return e.Message();
       }
       return QString();
     }},
    {"settings",
     [](const QString &file) {
       TIniFile ini(file);
       try {
         ini.WriteString(QStringLiteral("Partscope"), QStringLiteral("MikroProgPath"), LargeText());
       } catch (const EIniFileException &e) {
         return e.Message();
       }
       return QString();
     }},
    {"editor",
     [](const QString &file) {
       TEditFileRig rig;
       QString message;
       rig.Run(file, [&] {
         rig.Memo.TypeOverAll(LargeText());
         rig.Key(kCtrlS);
         if (!rig.Dialog.Errors.empty()) message = rig.Dialog.Errors.front();
         EXPECT_EQ(rig.Memo.Modified(), !message.isEmpty())
             << "a failed save keeps the text marked as changed, a good one clears the mark";
         rig.Question.Answers = {mrNo};
         rig.ClickClose();
       });
       return message;
     }},
};

INSTANTIATE_TEST_SUITE_P(Writers, WriteFaultTest, ::testing::ValuesIn(kWriters),
                         [](const auto &info) { return std::string(info.param.Name); });

}  // namespace
