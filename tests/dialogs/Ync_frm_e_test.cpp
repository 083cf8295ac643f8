// The Yes/No/Cancel question over a fake window.
#include "EditFileFakes.h"

namespace {

// Puts questions to a fake window that gives queued answers and logs what it is asked. The form is
// created by the first question and reused by the later ones until it is freed.
TEST(YesNoCancel, ReturnsTheAnswerOfTheOneReusedWindow) {
  TEventLog log;
  TFakeQuestionInstall install(log);
  install.Answers = {mrYes, mrNo, mrCancel};
  EXPECT_EQ(YNCForm(), nullptr) << "created on the first question only";
  EXPECT_EQ(YesNoCancel("first?"), mrYes);
  TYNCForm *const form = YNCForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(YesNoCancel("  second  "), mrNo);
  EXPECT_EQ(YesNoCancel(""), mrCancel);
  EXPECT_EQ(YNCForm(), form);
  EXPECT_EQ(install.Created, 1);
  EXPECT_EQ(static_cast<TFakeQuestion &>(form->Window()).Message, "") << "the last message";
  EXPECT_EQ(log, (TEventLog{"focus yes", "ask: first?", "focus yes", "ask:   second  ", "focus yes", "ask: "}))
      << "each question shows only its own message, untrimmed, with Yes focused";
}

TEST(YesNoCancel, WithoutAWindowFactoryItRaises) {
  SetYncWindowFactory(nullptr);
  // Frees any form left by an earlier question, which could otherwise answer without needing the
  // factory.
  FreeYNCForm();
  EXPECT_THROW(YesNoCancel("anyone?"), Exception);
  EXPECT_EQ(YNCForm(), nullptr);
}

TEST(YesNoCancel, AResultOutsideSixteenBitsIsARangeError) {
  TEventLog log;
  TFakeQuestionInstall install(log);
  // 70000 is above 65535, the largest 16-bit value; cut to 16 bits it would pass as 4464.
  install.Answers = {70000};
  EXPECT_THROW(YesNoCancel("?"), ERangeError);
}

}  // namespace
