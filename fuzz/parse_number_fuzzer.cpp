// Fuzz target: ParseNumber on arbitrary text, ColourValue on it, and NumberText
// of the results and of raw doubles taken from the input. Checked:
//   - ParseNumber never fails and always gives a finite number; the radix form
//     (an '&' after the leading blanks, tabs and LFs) gives a whole number from
//     -32768 to 32767;
//   - ParseNumber gives the same 80 bits as the reading in the x87 long double
//     with strtold that the tool used before its own extended arithmetic (the
//     reference under tests/reference/), and so do 16 x the background plus the
//     foreground of the text as a colour pair, and ColourValue's single value;
//   - ColourValue raises nothing but RunError 5, and only without a comma;
//   - NumberText raises nothing but RunError 6, and exactly for infinite and
//     not-a-number values; for every finite float it gives 2 to 13 bytes of
//     blank, '-', digits, '.', 'E' and '+', with '-' first exactly for a value
//     below zero, and ParseNumber reads the text back to the value within the
//     rounding to seven significant digits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "config/value_fields.h"
#include "fuzz_check.h"
#include "ground/run_error.h"
#include "header/number_text.h"
#include "number/extended_number.h"
#include "number/parse_number.h"
#include "reference/long_double_number.h"

namespace {

using zvsw::RunError;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The 80 bits of an extended number and of an x87 long double.
struct Bits {
  std::uint16_t sign_and_exponent;
  std::uint64_t significand;
  bool operator==(const Bits&) const = default;
};

Bits BitsOf(zvsw::ExtendedNumber number) {
  return {number.SignAndExponent(), number.significand()};
}

Bits BitsOf(long double value) {
  Bits bits;
  std::memcpy(&bits.significand, &value, 8);
  std::memcpy(&bits.sign_and_exponent, reinterpret_cast<const char*>(&value) + 8, 2);
  return bits;
}

long double ToLongDouble(zvsw::ExtendedNumber number) {
  const Bits bits = BitsOf(number);
  long double value = 0;
  std::memcpy(&value, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.sign_and_exponent, 2);
  return value;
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
  long double back = ToLongDouble(zvsw::ParseNumber(text));
  long double error = std::fabs(back - static_cast<long double>(value));
  FUZZ_CHECK(error <= 5.0000001e-7L * std::fabs(static_cast<long double>(value)),
             "the number text does not read back to its value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);

  const zvsw::ExtendedNumber extended = zvsw::ParseNumber(text);
  FUZZ_CHECK(BitsOf(extended) == BitsOf(zvsw::reference::LongDoubleParseNumber(text)),
             "ParseNumber differs from the long double reading");
  const long double number = ToLongDouble(extended);
  FUZZ_CHECK(std::isfinite(number), "ParseNumber gave an infinite or NaN number");
  std::size_t first = text.find_first_not_of(" \t\n");
  if (first != std::string_view::npos && text[first] == '&') {
    FUZZ_CHECK(number == std::floor(number) && number >= -32768 && number <= 32767,
               "the radix form gave a number outside the signed 16-bit range");
  }

  try {
    const float colour = zvsw::ColourValue(text);
    const auto [foreground, background] = zvsw::SplitPair(text);
    const zvsw::ExtendedNumber sum =
        zvsw::ParseNumber(background).TimesSixteen() + zvsw::ParseNumber(foreground);
    const long double reference_sum = 16.0L * zvsw::reference::LongDoubleParseNumber(background) +
                                      zvsw::reference::LongDoubleParseNumber(foreground);
    FUZZ_CHECK(BitsOf(sum) == BitsOf(reference_sum),
               "16 x background + foreground differs from the long double sum");
    const float reference_colour = zvsw::reference::LongDoubleColourValue(text);
    FUZZ_CHECK(std::memcmp(&colour, &reference_colour, sizeof colour) == 0,
               "ColourValue differs from the long double reading");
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
