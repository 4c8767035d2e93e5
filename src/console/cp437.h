// Code page 437, the character set of the screen texts, shown on a terminal
// that speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zvsw {

// The Unicode character that shows the code page 437 glyph of a byte. The
// control range 0x01-0x1F and 0x7F give their graphic glyphs (smileys, arrows,
// the house); 0x00 and 0xFF show as blanks.
char32_t Cp437ToUnicode(unsigned char byte);

// Appends the UTF-8 form of a Unicode character.
void AppendUtf8(std::string& out, char32_t character);

// Appends the glyphs of the code page 437 bytes, each as its UTF-8 form.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);

}  // namespace zvsw
