/*
 * Turns characters into UTF-8 bytes and back, and tests whole texts. AppendUtf8 encodes through
 * PutUtf8; IsUtf8 steps through a text with DecodeUtf8Character, whose result of 0 means invalid
 * bytes. HasHighByte decodes nothing and merges the bytes with OR.
 */
#include "ground/utf8.h"

#include <cstdint>
#include <cstring>

namespace zvsw {

// The caller provides room for up to four bytes; no NUL is added. U+20AC takes the three-byte
// branch: 0xE0 | 2, 0x80 | 2, 0x80 | 0x2C, so E2 82 AC.
char* PutUtf8(char* out, char32_t character) {
  const auto put = [&out](char32_t byte) { *out++ = static_cast<char>(byte); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t character) {
  char bytes[4];
  out.append(bytes, PutUtf8(bytes, character));
}

// `character` is changed while decoding, even if the result is then 0, so it holds a character
// only after a nonzero result.
std::size_t DecodeUtf8Character(std::string_view bytes, char32_t& character) {
  if (bytes.empty()) return 0;
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length;
  char32_t smallest;  // the least character that needs this many bytes
  if (lead < 0x80) {
    character = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    character = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    character = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    character = lead & 0x07;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(bytes[k]);
    if ((next & 0xC0) != 0x80) return 0;
    character = (character << 6) | (next & 0x3F);
  }
  // Overlong forms show only once the bits are joined: C1 BF gives 0x7F, below the 0x80 that two
  // bytes start at.
  if (character < smallest || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return 0;
  }
  return length;
}

bool HasHighByte(std::string_view text) {
  // Eight bytes at a time.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const std::size_t size = text.size();
  // Below eight bytes, the last word would begin before the text.
  if (size < sizeof(std::uint64_t)) {
    unsigned char all = 0;
    for (char c : text) all |= static_cast<unsigned char>(c);
    return all >= 0x80;
  }
  // The last word overlaps the one before it when the size is no multiple
  // of eight; a byte looked at twice changes nothing.
  std::uint64_t all = 0;
  std::uint64_t word;
  for (std::size_t at = 0; at + sizeof word <= size; at += sizeof word) {
    // Copied with memcpy because the text may start at an unaligned address.
    std::memcpy(&word, text.data() + at, sizeof word);
    all |= word;
  }
  // With 17 bytes the loop reads 0 to 15, and this word reads 9 to 16.
  std::memcpy(&word, text.data() + size - sizeof word, sizeof word);
  return ((all | word) & kHighBits) != 0;
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t character;
    const std::size_t length = DecodeUtf8Character(text, character);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

}  // namespace zvsw
