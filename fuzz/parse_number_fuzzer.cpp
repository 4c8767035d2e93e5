// Fuzz target: ParseNumber on arbitrary text, ColourValue on it, and NumberText
// of the results and of raw doubles taken from the input. Checked:
//   - ParseNumber never fails and always gives a finite number; the radix form
//     (an '&' after the leading blanks, tabs and LFs) gives a whole number from
//     -32768 to 32767;
//   - a plain decimal number of at most 18 digits with a small decimal scale
//     reads within two extended-precision units of what strtold reads;
//   - ColourValue raises nothing but RunError 5, and only without a comma;
//   - NumberText raises nothing but RunError 6, and exactly for infinite and
//     not-a-number values; for every finite float it gives 2 to 13 bytes of
//     blank, '-', digits, '.', 'E' and '+', with '-' first exactly for a value
//     below zero, and ParseNumber reads the text back to the value within the
//     rounding to seven significant digits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "config/parse_number.h"
#include "config/value_fields.h"
#include "fuzz_check.h"
#include "ground/run_error.h"
#include "header/number_text.h"

namespace {

using zvsw::RunError;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Text of the form [blanks][+|-]digits[.digits][(E|e)[+|-]digits], nothing
// after it, with 1 to 18 mantissa digits and a decimal scale (the exponent less
// the digits after the point) of at most 27 either way. Such a number is a
// whole number below 2^63 times or over a power of ten that the extended
// format holds exactly, so scaling it rounds once.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  int scale = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits, --scale;
  }
  if (digits == 0 || digits > 18) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int exponent = 0;
    int exponent_digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
      if (++exponent_digits > 2) return false;
    }
    if (exponent_digits == 0) return false;
    scale += negative ? -exponent : exponent;
  }
  return i == text.size() && scale >= -27 && scale <= 27;
}

void CheckNumberText(double value) {
  std::string text;
  try {
    text = zvsw::NumberText(value);
  } catch (const RunError& error) {
    FUZZ_CHECK(error.code() == zvsw::kNoNumberText, "NumberText raised a code other than 6");
    FUZZ_CHECK(!std::isfinite(value), "NumberText refused a finite value");
    return;
  }
  FUZZ_CHECK(std::isfinite(value), "NumberText gave a text for an infinite or NaN value");
  FUZZ_CHECK(text.size() >= 2, "a number text shorter than two bytes");
  FUZZ_CHECK(text[0] == (value < 0 ? '-' : ' '), "a wrong sign column");
  for (char c : text.substr(1)) {
    FUZZ_CHECK(IsDigit(c) || c == '.' || c == 'E' || c == '+' || c == '-',
               "a number text with a foreign byte");
  }
  if (value != static_cast<double>(static_cast<float>(value))) return;  // not a float
  FUZZ_CHECK(text.size() <= 13, "a float's number text longer than 13 bytes");
  long double back = zvsw::ParseNumber(text);
  long double error = std::fabs(back - static_cast<long double>(value));
  FUZZ_CHECK(error <= 5.0000001e-7L * std::fabs(static_cast<long double>(value)),
             "the number text does not read back to its value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);

  long double number = zvsw::ParseNumber(text);
  FUZZ_CHECK(std::isfinite(number), "ParseNumber gave an infinite or NaN number");
  std::size_t first = text.find_first_not_of(" \t\n");
  if (first != std::string_view::npos && text[first] == '&') {
    FUZZ_CHECK(number == std::floor(number) && number >= -32768 && number <= 32767,
               "the radix form gave a number outside the signed 16-bit range");
  }
  if (IsPlainDecimal(text)) {
    std::string copy(text);
    long double expected = std::strtold(copy.c_str(), nullptr);
    FUZZ_CHECK(std::fabs(number - expected) <=
                   2 * std::numeric_limits<long double>::epsilon() * std::fabs(expected),
               "a plain decimal number read wrongly");
  }

  try {
    float colour = zvsw::ColourValue(text);
    CheckNumberText(colour);
  } catch (const RunError& error) {
    FUZZ_CHECK(error.code() == zvsw::kMissingComma, "ColourValue raised a code other than 5");
    FUZZ_CHECK(text.find(',') == std::string_view::npos, "ColourValue refused a comma");
  }

  CheckNumberText(static_cast<double>(number));
  CheckNumberText(static_cast<double>(static_cast<float>(number)));
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, bytes, sizeof raw);
    CheckNumberText(raw);
    float raw_float;
    std::memcpy(&raw_float, bytes + size - sizeof raw_float, sizeof raw_float);
    CheckNumberText(raw_float);
  }
  return 0;
}
