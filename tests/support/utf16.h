// Test support: the UTF-16 form of UTF-8 text, as an editor saves it when
// told to save "Unicode".
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zvsw::testing {

// Two bytes of one code unit, in the given byte order: for units that UTF-8
// cannot carry, such as a surrogate alone.
inline std::string Utf16Unit(char32_t unit, bool little_endian) {
  const char low = static_cast<char>(unit & 0xFF);
  const char high = static_cast<char>(unit >> 8);
  return little_endian ? std::string{low, high} : std::string{high, low};
}

// The UTF-16 code units of valid UTF-8 text, each as two bytes in the given
// byte order, after the byte-order mark FF FE or FE FF.
inline std::string Utf16(std::string_view utf8, bool little_endian) {
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  const auto put = [&bytes, little_endian](char32_t unit) {
    bytes += Utf16Unit(unit, little_endian);
  };
  for (std::size_t at = 0; at < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + length > utf8.size()) throw std::invalid_argument("cut-off UTF-8");
    char32_t character = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
      character = (character << 6) | (static_cast<unsigned char>(utf8[at + k]) & 0x3F);
    }
    at += length;
    if (character < 0x10000) {
      put(character);
    } else {
      put(0xD800 + ((character - 0x10000) >> 10));
      put(0xDC00 + ((character - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

}  // namespace zvsw::testing
