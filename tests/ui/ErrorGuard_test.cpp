// The one guard between the widgets and the logic: an error becomes an error box, also one
// raised while the windows are brought up to date after the first.
#include "ErrorGuard.h"
#include "Exceptions.h"
#include "QtPrinters.h"
#include "UiSupport.h"
#include "WorkFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Answers the expected number of error boxes with OK, recording each one's text and whether the
// windows were up to date when it showed.
struct TBoxes {
  qsizetype Expected = 0;
  QStringList Texts;
  std::vector<bool> UpToDate;
  const bool *Updated = nullptr;

  void Watch() {
    WhenModal(QStringLiteral("ErrorBox"), [this](QWidget *modal) {
      auto *box = qobject_cast<QMessageBox *>(modal);
      ASSERT_NE(box, nullptr);
      Texts << box->text();
      UpToDate.push_back(*Updated);
      box->accept();
      if (Texts.size() < Expected) Watch();
    });
  }
};

TEST(ErrorGuard, EveryErrorIsShownAfterTheWindowsAreBroughtUpToDate) {
  struct TCase {
    const char *Name;
    std::function<void()> Action, Update;
    bool Ran;
    QStringList Boxes;
  };
  const auto update = [] {};
  const TCase cases[] = {
      {"no error", [] {}, update, true, {}},
      {"an error of the program's",
       [] { throw ERangeError("Index 3 is not within the valid range of 0..2"); },
       update,
       false,
       {"Index 3 is not within the valid range of 0..2."}},
      {"out of memory", [] { throw std::bad_alloc(); }, update, false, {"Out of memory."}},
      {"an error while bringing the windows up to date",
       [] { throw EFOpenError("Cannot open file x"); },
       [] { throw std::runtime_error("Table too large"); },
       false,
       {"Cannot open file x.", "Table too large."}},
  };
  TModalWatchdog watchdog;
  TWorkFolder work;
  QWidget parent;
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    bool updated = false;
    TBoxes boxes{.Expected = c.Boxes.size(), .Updated = &updated};
    if (boxes.Expected > 0) boxes.Watch();
    const bool ran = Guarded(&parent, c.Action, [&] {
      updated = true;
      c.Update();
    });
    EXPECT_EQ(ran, c.Ran);
    EXPECT_EQ(boxes.Texts, c.Boxes);
    EXPECT_EQ(boxes.UpToDate, std::vector<bool>(size_t(c.Boxes.size()), true));
    EXPECT_EQ(updated, !c.Ran) << "the windows are brought up to date only after an error";
  }
}

}  // namespace
