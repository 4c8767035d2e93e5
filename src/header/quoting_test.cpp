/*
 * Compares both functions with literal results, in which C++ source itself writes each backslash
 * twice.
 */
#include "header/quoting.h"

#include <gtest/gtest.h>

#include "ground/run_error.h"
#include "support/raised_code.h"

namespace zvsw {
namespace {

TEST(DoubleBackslashes, WritesEveryBackslashTwice) {
  const struct {
    std::string text;
    std::string doubled;
  } cases[] = {
      {"C:\\LAYOUT\\MAIN.LAY", "C:\\\\LAYOUT\\\\MAIN.LAY"},
      {"\\\\SERVER\\DATA\\", "\\\\\\\\SERVER\\\\DATA\\\\"},
      {"MAIN.LAY", "MAIN.LAY"},
      {"", ""},
      {"\\", "\\\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleBackslashes(c.text), c.doubled) << c.text;
}

TEST(DoubleBackslashes, ResultLongerThanTheLimitFails) {
  // 16375 backslashes double to exactly 32750 bytes, the longest result allowed; the added x makes
  // it 32751.
  EXPECT_EQ(DoubleBackslashes(std::string(16375, '\\')).size(), 32750u);
  EXPECT_EQ(testing::RaisedCode([] { DoubleBackslashes(std::string(16375, '\\') + "x"); }),
            kTextTooLong);
}

TEST(QuoteText, EscapesNothing) {
  EXPECT_EQ(QuoteText("A\"B"), "\"A\"B\"");
  EXPECT_EQ(QuoteText(""), "\"\"");
  // Neither the backslash nor the non-ASCII byte 0x81 is changed between the quotes.
  EXPECT_EQ(QuoteText("C:\\X \x81"), "\"C:\\X \x81\"");
}

}  // namespace
}  // namespace zvsw
