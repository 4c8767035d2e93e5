/*
 * Wraps messages at blanks for a terminal and passes them on unchanged to any other output.
 * WriteMessages takes the width from the terminal's columns, WrapAtBlanks splits the text at its
 * line ends, and AppendWrapped fills the rows word by word. Widths count decoded characters, not
 * bytes.
 */
#include "console/wrapped_message.h"

#include <algorithm>
#include <cstddef>

#include "ground/utf8.h"

namespace zvsw {
namespace {

constexpr int kWidestMessage = 79;

std::size_t CharacterCount(std::string_view bytes) {
  std::size_t count = 0;
  while (!bytes.empty()) {
    char32_t character;
    const std::size_t length = DecodeUtf8Character(bytes, character);
    // At least one byte is removed each time, so a length of 0 cannot keep the loop going for
    // ever.
    bytes.remove_prefix(std::max<std::size_t>(length, 1));
    ++count;
  }
  return count;
}

// Appends one line, without its line end, wrapped.
void AppendWrapped(std::string& out, std::string_view line, std::size_t width, std::size_t indent) {
  std::size_t used = 0;       // characters on the row so far
  bool row_has_word = false;  // a row takes its first word whatever its length
  std::size_t position = 0;
  while (position < line.size()) {
    const std::size_t word_start = line.find_first_not_of(' ', position);
    if (word_start == std::string_view::npos) {
      // Blanks at the end of the line: kept as far as the row has room.
      out.append(used < width ? std::min(line.size() - position, width - used) : 0, ' ');
      return;
    }
    const std::size_t gap = word_start - position;
    const std::size_t word_end = std::min(line.find(' ', word_start), line.size());
    const std::string_view word = line.substr(word_start, word_end - word_start);
    const std::size_t length = CharacterCount(word);
    // With width 10, "alpha beta gamma" keeps "alpha beta" on one row (5 + 1 + 4 = 10); "gamma"
    // would bring it to 16, so it starts the next row without the blank before it.
    if (!row_has_word || used + gap + length <= width) {
      out += line.substr(position, word_end - position);
      used += gap + length;
    } else {
      out += '\n';
      out.append(indent, ' ');
      out += word;
      used = indent + length;
    }
    row_has_word = true;
    position = word_end;
  }
}

}  // namespace

int MessageWidth(int columns) {
  if (columns <= 0) return kWidestMessage;
  // One column stays free: 80 columns give 79 and 40 give 39, while 1 still gives 1.
  return std::clamp(columns - 1, 1, kWidestMessage);
}

std::string WrapAtBlanks(std::string_view text, int width, int indent) {
  const std::size_t row_width = static_cast<std::size_t>(std::max(width, 1));
  const std::size_t row_indent = static_cast<std::size_t>(std::max(indent, 0));
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    AppendWrapped(out, text.substr(0, end), row_width, row_indent);
    if (end == std::string_view::npos) break;
    out += '\n';
    // After a final line end the text is empty and the loop stops, so no further row is added.
    text.remove_prefix(end + 1);
  }
  return out;
}

void WriteMessages(StandardStream stream, std::string_view utf8_text) {
  if (!ShowsOnTerminal(stream)) {
    WriteText(stream, utf8_text);
    return;
  }
  WriteText(stream, WrapAtBlanks(utf8_text, MessageWidth(TerminalColumns(stream))));
}

}  // namespace zvsw
