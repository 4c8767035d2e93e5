#include "console/key_event.h"

namespace zvsw {
namespace {

bool IsContinuationByte(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// A UTF-8 character, or a single byte that starts none.
std::size_t CharacterLength(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return 0;
    // A broken character ends before the byte that does not continue it.
    if (!IsContinuationByte(static_cast<unsigned char>(bytes[i]))) return i;
  }
  return length;
}

// ESC [ followed by parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F
// and one final byte 0x40-0x7E.
std::size_t ControlSequenceLength(std::string_view bytes) {
  if (bytes.size() > 2 && bytes[2] == '[') return bytes.size() > 3 ? 4 : 0;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x40 && byte <= 0x7E) return i + 1;
    // Anything but a parameter or intermediate byte cuts the sequence off.
    if (byte < 0x20 || byte > 0x3F) return i;
  }
  return 0;
}

}  // namespace

std::size_t KeyEventLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  if (bytes[0] != kEscapeByte) return CharacterLength(bytes);
  if (bytes.size() == 1) return 0;
  switch (bytes[1]) {
    case '[':
      return ControlSequenceLength(bytes);
    case 'O':
      if (bytes.size() == 2) return 0;
      return bytes[2] == kEscapeByte ? 2 : 3;
    case kEscapeByte:
      return 1;
    default: {
      const std::size_t rest = CharacterLength(bytes.substr(1));
      return rest == 0 ? 0 : rest + 1;
    }
  }
}

}  // namespace zvsw
