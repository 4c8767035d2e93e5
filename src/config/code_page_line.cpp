#include "config/code_page_line.h"

#include <optional>

#include "config/text_error.h"
#include "ground/composition.h"
#include "ground/utf8.h"

namespace zvsw {

namespace {

// The first sequence of a line that the code page lacks.
struct Missing {
  std::size_t column = 0;
  std::u32string characters;
};

// Takes a line that holds a byte above 0x7F to code page 437: appends its
// bytes to `out` when it is given, notes the first sequence the code page
// lacks in `missing`, and returns the length in code page 437 (a sequence it
// lacks counted a character each). Nothing when the line is not UTF-8.
std::optional<std::size_t> ToCodePage(std::string_view line, std::string* out,
                                      std::optional<Missing>& missing) {
  std::size_t length = 0;
  std::size_t column = 0;
  // The sequence at hand: a character and the marks after it.
  bool open = false;
  char32_t base = 0;
  std::u32string marks;
  std::size_t base_column = 0;
  const auto close = [&] {
    if (!open) return;
    const int byte = ComposedCp437(base, marks);
    if (byte >= 0) {
      ++length;
      if (out != nullptr) out->push_back(static_cast<char>(byte));
    } else {
      length += 1 + marks.size();
      if (!missing) missing = Missing{base_column, base + marks};
    }
    marks.clear();
  };
  for (std::size_t at = 0; at < line.size();) {
    char32_t character;
    const std::size_t size = DecodeUtf8Character(line.substr(at), character);
    if (size == 0) return std::nullopt;
    at += size;
    ++column;
    // A mark belongs to the character in front of it; one at the start of
    // the line is a sequence of its own.
    if (open && IsCombiningMark(character)) {
      marks.push_back(character);
      continue;
    }
    close();
    open = true;
    base = character;
    base_column = column;
  }
  close();
  return length;
}

}  // namespace

std::string_view CodePageLine::Of(std::string_view line) {
  if (!HasHighByte(line)) return line;
  text_.clear();
  std::optional<Missing> missing;
  // Not UTF-8: the bytes stay as they are. Only a line that is UTF-8 to its
  // end is judged by its characters.
  if (!ToCodePage(line, &text_, missing)) return line;
  if (missing) {
    throw TextError(TextError::Kind::kNotInCodePage, missing->column, missing->characters);
  }
  return text_;
}

std::size_t CodePageLength(std::string_view line) {
  if (!HasHighByte(line)) return line.size();
  std::optional<Missing> missing;
  return ToCodePage(line, nullptr, missing).value_or(line.size());
}

}  // namespace zvsw
