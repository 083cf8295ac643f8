// The recent texts of a column give the pool's id of every text, also where many texts of
// the same length share their first or last bytes, or meet in one slot and push each other
// out: against a plain pool that interns each text.
#include "RecentTexts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(RecentTexts, GiveThePoolsIdOfEveryText) {
  std::mt19937 random(33);
  // Few letters and lengths around the word sizes, so near-alike texts are common.
  const std::string letters = "ab\xe9 ,0";
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> texts;
    for (int k = 0; k < 1 + int(random() % 200); ++k) {
      std::string text(random() % 20, 'a');
      for (char &c : text) c = letters[random() % letters.size()];
      texts.push_back(text);
    }
    TTextPool pool, plain;
    TRecentTexts recent;
    std::vector<TTextPool::TId> idOfPlain;  // by the plain pool's id, the one the recent texts gave
    for (int n = 0; n < 3000; ++n) {
      const std::string &text = texts[random() % texts.size()];
      const TTextPool::TId id = recent.Intern(pool, text.data(), text.size());
      const TTextPool::TId plainId = plain.InternWindows1252(text.data(), text.size());
      if (idOfPlain.size() <= plainId) idOfPlain.resize(plainId + 1, ~TTextPool::TId(0));
      if (idOfPlain[plainId] == ~TTextPool::TId(0)) idOfPlain[plainId] = id;
      ASSERT_EQ(id, idOfPlain[plainId]) << text;
      ASSERT_EQ(pool.Text(id), plain.Text(plainId)) << text;
    }
    EXPECT_EQ(pool.Count(), plain.Count());
  }
}

}  // namespace
