// Splits the bytes a terminal sends for the keyboard into key events: one
// byte, one UTF-8 character, or the whole escape sequence of a function or
// cursor key.
#pragma once

#include <cstddef>
#include <string_view>

namespace zvsw {

inline constexpr char kEscapeByte = '\x1b';

// Given the bytes read so far for a key event (at least one), returns the
// length of the first key event they hold, or 0 when they are only its
// beginning and one more byte is needed to tell. A reader that gets no further
// byte within a short wait takes all bytes read so far as one event (a lone
// ESC is the Escape key).
//
// Recognised events: a byte that starts no longer form; a UTF-8 character;
// ESC [ parameters intermediates final (final byte 0x40-0x7E); ESC [ [ x of
// the Linux console's function keys; ESC O x; ESC followed by another event
// (a key pressed with Alt). Two ESC in a row are two events.
std::size_t KeyEventLength(std::string_view bytes);

}  // namespace zvsw
