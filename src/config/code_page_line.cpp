#include "config/code_page_line.h"

#include <cstdint>
#include <cstring>

#include "config/text_error.h"
#include "ground/cp437.h"
#include "ground/utf8.h"

namespace zvsw {

namespace {

// Whether a byte of the text is above 0x7F, looked at eight bytes at a time:
// nearly every line is ASCII, which is the same in both character sets.
bool HasHighByte(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const char* bytes = text.data();
  const std::size_t size = text.size();
  if (size < sizeof(std::uint64_t)) {
    unsigned char all = 0;
    for (std::size_t i = 0; i < size; ++i) all |= static_cast<unsigned char>(bytes[i]);
    return all >= 0x80;
  }
  // The last word overlaps the one before it when the size is no multiple
  // of eight; a byte looked at twice changes nothing.
  std::uint64_t all = 0;
  std::uint64_t word;
  for (std::size_t i = 0; i + sizeof word <= size; i += sizeof word) {
    std::memcpy(&word, bytes + i, sizeof word);
    all |= word;
  }
  std::memcpy(&word, bytes + size - sizeof word, sizeof word);
  return ((all | word) & kHighBits) != 0;
}

}  // namespace

std::string_view CodePageLine::Of(std::string_view line) {
  if (!HasHighByte(line)) return line;

  text_.clear();
  std::size_t missing_column = 0;  // of the first character the code page lacks
  char32_t missing = 0;
  std::size_t column = 0;
  for (std::size_t at = 0; at < line.size();) {
    char32_t character;
    const std::size_t length = DecodeUtf8Character(line.substr(at), character);
    if (length == 0) return line;  // not UTF-8: the bytes stay as they are
    at += length;
    ++column;
    const int byte = UnicodeToCp437(character);
    if (byte < 0) {
      if (missing_column == 0) {
        missing_column = column;
        missing = character;
      }
      continue;
    }
    text_.push_back(static_cast<char>(byte));
  }
  // Only a line that is UTF-8 to its end is judged by its characters.
  if (missing_column != 0) {
    throw TextError(TextError::Kind::kNotInCodePage, missing_column, missing);
  }
  return text_;
}

}  // namespace zvsw
