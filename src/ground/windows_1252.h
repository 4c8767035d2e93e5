// Windows-1252, what Windows editors in Western Europe save as "ANSI": the
// character of a byte, to show a user how a line saved that way was meant.
#pragma once

namespace zvsw {

// The Unicode character of a Windows-1252 byte; U+FFFD for the five bytes
// that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t Windows1252ToUnicode(unsigned char byte);

}  // namespace zvsw
