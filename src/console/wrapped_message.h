// Messages and hints for the person at a terminal or console: each line is
// wrapped at blanks to the width the terminal shows, so that no word is torn
// apart at its right edge; the rows after a line's first are indented. A
// message that goes to a file or a pipe stays one line each, for editors and
// grep.
#pragma once

#include <string>
#include <string_view>

#include "console/standard_stream.h"

namespace zvsw {

// The rows after a line's first begin under the text that follows "zvsw: ".
inline constexpr int kMessageIndent = 6;

// The width messages are wrapped to on a terminal or console `columns` wide
// (0 when it does not tell): one column less, so that no row fills the last
// column, where a Windows console breaks the row at once and the line end
// that follows would leave an empty row; and at most 79, the width of the
// screen's frames, also on a wider terminal. At least 1.
int MessageWidth(int columns);

// Wraps each line of the UTF-8 text (lines end at '\n'; the last may lack
// it) at blanks (U+0020), so that its rows hold at most `width` characters:
// a row breaks at the last blank that leaves it within the width, the
// blanks there give way to the line end, and the next row begins with
// `indent` blanks. A word never breaks: one longer than the width stands
// alone on its row. Characters are counted, not bytes; a byte that is no
// UTF-8 counts as one. Empty lines and the blanks within a row stay.
std::string WrapAtBlanks(std::string_view text, int width, int indent = kMessageIndent);

// Writes messages (UTF-8, each line ended by '\n') on the stream: wrapped to
// the terminal's or console's width when the stream shows on one, and byte
// for byte as given otherwise.
void WriteMessages(StandardStream stream, std::string_view utf8_text);

}  // namespace zvsw
