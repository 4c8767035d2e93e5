#include "header/number_text.h"

#include <charconv>
#include <cmath>

#include "ground/run_error.h"

namespace zvsw {
namespace {

constexpr int kShownDigits = 7;

}  // namespace

std::string NumberText(double value) {
  if (!std::isfinite(value)) throw RunError(kNoNumberText);

  // Sign column, digits and point, "E", exponent sign and up to three
  // exponent digits: at most 14 bytes, so the string needs no heap storage.
  char text[16];
  int length = 0;
  text[length++] = value < 0 ? '-' : ' ';
  if (value == 0) {
    text[length++] = '0';
    return std::string(text, length);
  }

  // |value| correctly rounded to 18 significant digits, "d.<17 digits>e<sign><digits>";
  // 32 bytes always hold it.
  char scientific[32];
  const char* const end = std::to_chars(scientific, scientific + sizeof scientific,
                                        std::fabs(value), std::chars_format::scientific, 17)
                              .ptr;
  char digits[kShownDigits];
  digits[0] = scientific[0];
  for (int k = 1; k < kShownDigits; ++k) digits[k] = scientific[k + 1];
  const char eighth = scientific[kShownDigits + 1];
  int exponent = 0;
  for (const char* p = scientific + 21; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  if (scientific[20] == '-') exponent = -exponent;

  // Seven digits, the eighth rounding the seventh away from zero when 5 or more.
  if (eighth >= '5') {
    int k = kShownDigits - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {  // 9999999 became 10000000: one digit fewer, one power of ten more
      digits[0] = '1';
      ++exponent;
    }
  }
  int n = kShownDigits;
  while (digits[n - 1] == '0') --n;
  const int x = exponent + 1;  // digits before the point; <= 0 counts zeros after it

  if (x <= kShownDigits && n - x <= kShownDigits) {
    if (x >= n) {
      for (int k = 0; k < n; ++k) text[length++] = digits[k];
      for (int k = n; k < x; ++k) text[length++] = '0';
    } else if (x >= 1) {
      for (int k = 0; k < x; ++k) text[length++] = digits[k];
      text[length++] = '.';
      for (int k = x; k < n; ++k) text[length++] = digits[k];
    } else {
      text[length++] = '.';
      for (int k = x; k < 0; ++k) text[length++] = '0';
      for (int k = 0; k < n; ++k) text[length++] = digits[k];
    }
  } else {
    text[length++] = digits[0];
    if (n > 1) {
      text[length++] = '.';
      for (int k = 1; k < n; ++k) text[length++] = digits[k];
    }
    text[length++] = 'E';
    const int shown_exponent = x - 1;
    text[length++] = shown_exponent < 0 ? '-' : '+';
    const auto written = std::to_chars(text + length, text + sizeof text,
                                       shown_exponent < 0 ? -shown_exponent : shown_exponent);
    length = static_cast<int>(written.ptr - text);
  }
  return std::string(text, length);
}

}  // namespace zvsw
