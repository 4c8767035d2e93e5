// UTF-8, the character set of the messages and of the configurations that
// editors of today save: a character's bytes, and the character at the front
// of some bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zvsw {

// Puts the UTF-8 form of a Unicode character, one to four bytes, at `out`
// and returns the place after it.
char* PutUtf8(char* out, char32_t character);

// Appends the UTF-8 form of a Unicode character.
void AppendUtf8(std::string& out, char32_t character);

// The length of the UTF-8 character at the front of `bytes` and, through
// `character`, the character; 0 when the bytes there are no character of
// valid UTF-8 (a stray continuation byte, a form cut short or longer than
// needed, a surrogate, a number above U+10FFFF).
std::size_t DecodeUtf8Character(std::string_view bytes, char32_t& character);

// Whether a byte of the text is above 0x7F. A text without one is ASCII, the
// same in UTF-8, code page 437 and Windows-1252; nearly every line of a
// configuration is.
bool HasHighByte(std::string_view text);

// Whether the whole text is valid UTF-8 (DecodeUtf8Character), the empty
// text too.
bool IsUtf8(std::string_view text);

}  // namespace zvsw
