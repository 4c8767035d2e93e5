#include "header/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ground/run_error.h"
#include "support/raised_code.h"

namespace zvsw {
namespace {

struct Case {
  double value;
  const char* text;
};

template <std::size_t N>
void ExpectTexts(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << "value " << std::hexfloat << c.value;
  }
}

TEST(NumberText, WritesSingleValuesWithSevenSignificantDigits) {
  // Each value is the single-precision number nearest the decimal.
  const Case cases[] = {
      {0.0f, " 0"},
      {-1.0f, "-1"},
      {30.0f, " 30"},
      {255.0f, " 255"},
      {1.5f, " 1.5"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {0.1f, " .1"},
      {0.0001f, " .0001"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-8"},
      {0.00000015f, " 1.5E-7"},
      {0.0123f, " .0123"},
      {0.01234567f, " 1.234567E-2"},
      {1234.5678f, " 1234.568"},
      {1234567.0f, " 1234567"},
      {1234568.5f, " 1234569"},
      {-1234568.5f, "-1234569"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+7"},
      {12345678.0f, " 1.234568E+7"},
      {3.4028235E+38f, " 3.402823E+38"},
  };
  ExpectTexts(cases);
}

TEST(NumberText, ChoosesTheFormByTheDigitsBeforeAndAfterThePoint) {
  const Case cases[] = {
      {-0.0, " 0"},
      {1200.0, " 1200"},
      {1000000.0, " 1000000"},
      {123.25, " 123.25"},
      {-9999999.0, "-9999999"},
      {16777216.0, " 1.677722E+7"},  // eight digits before the point
      {-10000000.0, "-1E+7"},
      {0.1234567, " .1234567"},
      {0.01234567, " 1.234567E-2"},  // eight digits after the point
      {0.0000001, " .0000001"},
      {0.0000012, " .0000012"},
      {0.00000012, " 1.2E-7"},
      {0.00000001, " 1E-8"},
      {0x1p127, " 1.701412E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {std::numeric_limits<double>::max(), " 1.797693E+308"},
      {-std::numeric_limits<double>::denorm_min(), "-4.940656E-324"},
  };
  ExpectTexts(cases);
}

TEST(NumberText, RoundsTheEighthDigitUpFromFive) {
  const Case cases[] = {
      {1234568.5, " 1234569"},  // an exact tie rounds away from zero
      {-1234568.5, "-1234569"},
      {1234567.49, " 1234567"},
      {99999995.0, " 1E+8"},  // seven nines carry into one more digit
      {99999994.0, " 9.999999E+7"},
      {-9999999.5, "-1E+7"},
      {0.01f, " .01"},  // 0.00999999977648...
      {0.00001f, " .00001"},
      {0.000000001f, " 1E-9"},
      {99999998000.0f, " 1E+11"},
      // 100.00084999999999997953...: 18 digits give 100.000850000000000,
      // whose eighth digit rounds up; rounding the value straight to seven
      // digits would give 100.0008.
      {0x1.9000ded288ce7p+6, " 100.0009"},
  };
  ExpectTexts(cases);
}

TEST(NumberText, WritesWholeNumbersPlainly) {
  // Appended rather than `" " + std::to_string(n)`: g++ 12 with link-time
  // optimisation warns wrongly about the insert that the latter inlines.
  auto plain = [](long n) {
    std::string text = n < 0 ? "" : " ";
    return text += std::to_string(n);
  };
  for (long n = -100000; n <= 100000; ++n) {
    ASSERT_EQ(NumberText(static_cast<double>(n)), plain(n));
  }
  for (long n = 9999999; n > 9000000; n -= 997) {
    ASSERT_EQ(NumberText(static_cast<double>(n)), plain(n));
    ASSERT_EQ(NumberText(static_cast<double>(-n)), plain(-n));
  }
}

TEST(NumberText, RaisesNoNumberTextForInfinityAndNotANumber) {
  for (const double value :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(testing::RaisedCode([&] { NumberText(value); }), kNoNumberText) << value;
  }
}

}  // namespace
}  // namespace zvsw
