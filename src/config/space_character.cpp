/*
 * Sorts on the first byte, so that most text is turned down without decoding; a caller measures a
 * run of spaces by calling again past each returned length.
 */
#include "config/space_character.h"

#include "ground/utf8.h"

namespace zvsw {

std::size_t SpaceAt(std::string_view bytes, char32_t& character) {
  if (bytes.empty()) return 0;
  const unsigned char lead = static_cast<unsigned char>(bytes.front());
  if (lead == ' ' || lead == '\t') {
    character = lead;
    return 1;
  }
  if (lead == 0xFF) {
    character = 0xA0;
    return 1;
  }
  // Every other space starts with one of these bytes in UTF-8.
  if (lead != 0xC2 && lead != 0xE2 && lead != 0xE3 && lead != 0xEF) return 0;
  char32_t decoded;
  // Decoded into a local, so that `character` keeps the caller's value whenever 0 is returned.
  const std::size_t length = DecodeUtf8Character(bytes, decoded);
  if (length == 0) return 0;
  const bool space = decoded == 0xA0 || (decoded >= 0x2000 && decoded <= 0x200B) ||
                     decoded == 0x202F || decoded == 0x3000 || decoded == 0xFEFF;
  if (!space) return 0;
  character = decoded;
  return length;
}

}  // namespace zvsw
