// The RunError of configuration text that cannot become code page 437, with
// the place in its line and the character at fault, so that the run can say
// which character it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ground/run_error.h"

namespace zvsw {

class TextError : public RunError {
 public:
  enum class Kind {
    kNotInCodePage,      // a character, or a letter with marks, that code page 437 lacks
    kUnpairedSurrogate,  // UTF-16: half of a surrogate pair without the other
    kOddByte,            // UTF-16: the file ends in the middle of a code unit
    kUtf32,              // the file is UTF-32, which is not read
  };

  // The longest sequence kept: a letter and the marks after it.
  static constexpr std::size_t kMaxCharacters = 16;

  // `column` counts the characters of the line from 1; `character` is the
  // character, the surrogate's code unit or the odd byte.
  TextError(Kind kind, std::size_t column, char32_t character)
      : TextError(kind, column, std::u32string_view(&character, 1)) {}
  // A character followed by combining marks: the whole sequence, of which
  // the first kMaxCharacters are kept.
  TextError(Kind kind, std::size_t column, std::u32string_view characters)
      : RunError(kBadCharacter),
        kind_(kind),
        column_(column),
        characters_(characters.substr(0, kMaxCharacters)),
        cut_(characters.size() > kMaxCharacters) {}

  Kind kind() const { return kind_; }
  std::size_t column() const { return column_; }
  char32_t character() const { return characters_.empty() ? 0 : characters_.front(); }
  // The character and the combining marks after it, as the editor shows
  // them as one; `cut()` when there were more than kept.
  const std::u32string& characters() const { return characters_; }
  bool cut() const { return cut_; }

 private:
  Kind kind_;
  std::size_t column_;
  std::u32string characters_;
  bool cut_;
};

}  // namespace zvsw
