// The RunError of configuration text that cannot become code page 437, with
// the place in its line and the character at fault, so that the run can say
// which character it was.
#pragma once

#include <cstddef>

#include "ground/run_error.h"

namespace zvsw {

class TextError : public RunError {
 public:
  enum class Kind {
    kNotInCodePage,      // a character that code page 437 lacks
    kUnpairedSurrogate,  // UTF-16: half of a surrogate pair without the other
    kOddByte,            // UTF-16: the file ends in the middle of a code unit
  };

  // `column` counts the characters of the line from 1; `character` is the
  // character, the surrogate's code unit or the odd byte.
  TextError(Kind kind, std::size_t column, char32_t character)
      : RunError(kBadCharacter), kind_(kind), column_(column), character_(character) {}

  Kind kind() const { return kind_; }
  std::size_t column() const { return column_; }
  char32_t character() const { return character_; }

 private:
  Kind kind_;
  std::size_t column_;
  char32_t character_;
};

}  // namespace zvsw
