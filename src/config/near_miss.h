// Lines that write nothing but look meant as keyword lines. The reader passes
// over every line that matches no keyword, as it must; a user who made a typo
// should still learn why the line did nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/keyword_table.h"

namespace zvsw {

struct NearMiss {
  enum class Kind {
    kIndented,          // blanks or tabs in front of a keyword: " ClkCol 14,1"
    kLetterCase,        // a keyword in other letter case: "clkcol", "BODY"
    kHelpWithoutBlank,  // "Help" without the blank that belongs to its keyword
    kMisspelt,          // one edit away from keywords of four letters or more
  };
  Kind kind = Kind::kIndented;
  // The word of the line that looks like a keyword, as it stands there (the
  // keyword itself for kIndented).
  std::string word;
  // The keywords probably meant, in table order ("Help " with its blank).
  std::vector<std::string> keywords;
  // The blanks and tabs in front of the word; kIndented always has some.
  std::string indent;
};

// What makes a line that matches no entry of the table look like a keyword
// line, or nothing when it does not: for a line that matches an entry, an
// empty line, free text near no keyword, a line that starts with ';' after
// blanks. The rules, the first that applies counting:
//   - after blanks or tabs, the line starts with a keyword (kIndented);
//   - it starts with a keyword in other letter case, followed by no letter
//     when the keyword ends in one (kLetterCase: "clkcol14,1", "BODY 3,20");
//   - its first word is "Help" in any letter case, not followed by a blank
//     (kHelpWithoutBlank);
//   - its first word (ASCII letters and digits, or else only its letters) is
//     one edit away, letter case aside, from keywords of at least four
//     letters: a letter missing, added or changed, or two neighbours swapped
//     (kMisspelt: "ColBr", "Bdoy", "Pseduo"). Col1 to Col7 have three.
// The last three also apply after blanks or tabs, which `indent` then holds.
std::optional<NearMiss> FindNearMiss(std::string_view line, KeywordTable table);

}  // namespace zvsw
