// Code page 437, the character set of the screen texts and of the header,
// shown on a terminal that speaks UTF-8, and the way back from Unicode.
#pragma once

#include <string>
#include <string_view>

namespace zvsw {

// The Unicode character that shows the code page 437 glyph of a byte. The
// control range 0x01-0x1F and 0x7F give their graphic glyphs (smileys, arrows,
// the house); 0x00 and 0xFF show as blanks.
char32_t Cp437ToUnicode(unsigned char byte);

// The code page 437 byte of a Unicode character, or -1 when the code page
// lacks it. U+0000 to U+007F are their own bytes; every other character that
// the code page has is one of the bytes 0x80 to 0xFF, the one that shows it
// (a no-break space is 0xFF). The glyphs that the screen gives the control
// bytes (smileys, arrows, the section sign, the house) do not count: as text
// those bytes are controls, and 0x0A, 0x0D and 0x1A end a configuration's
// lines and data.
int UnicodeToCp437(char32_t character);

// Appends the glyphs of the code page 437 bytes, each as its UTF-8 form.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);

}  // namespace zvsw
