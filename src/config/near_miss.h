// Lines that write nothing but look meant as keyword lines. The reader passes
// over every line that matches no keyword, as it must; a user who made a typo
// should still learn why the line did nothing, and one who wrote prose should
// not be told of a keyword it never meant.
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
  // The blanks, tabs and other spaces (space_character.h) in front of the
  // word, in UTF-8: a no-break space of a code page 437 line as U+00A0.
  // kIndented always has some.
  std::string indent;
};

// What makes a line that matches no entry of the table look like a keyword
// line, or nothing when it does not: for a line that matches an entry, an
// empty line, free text near no keyword, a line that starts with ';' after
// blanks. The rules, the first that applies counting:
//   - after blanks, tabs or other spaces, the line starts with a keyword
//     (kIndented);
//   - it starts with a keyword in other letter case, followed by no letter
//     when the keyword ends in one (kLetterCase: "clkcol14,1", "BODY 3,20");
//   - its first word is "Help" in any letter case, not followed by a blank
//     (kHelpWithoutBlank);
//   - its first word (ASCII letters and digits, or else only its letters) is
//     one edit away, letter case aside, from keywords of at least four
//     letters: a letter missing, added or changed, or two neighbours swapped
//     (kMisspelt: "ColBr", "Bdoy", "Pseduo"). Col1 to Col7 have three.
// The last three also apply after blanks, tabs or other spaces, which
// `indent` then holds, and name a keyword only when the rest of the line
// could be its value (CouldBeValueOf): "Bodo war hier" names no Body.
std::optional<NearMiss> FindNearMiss(std::string_view line, KeywordTable table);

// Whether `rest`, what follows a word that looks like a keyword of this kind,
// could be meant as its value, with the blanks and tabs around it aside. Prose
// seldom has the shape of a value:
//   - a path (kQuotedPath): nothing at all, or one piece without blanks that
//     holds a letter or digit and a '\', '/', ':' or '.' ("C:\X.HLP",
//     "help.txt"), which "der Arbeit" and "nothing" are not;
//   - a pair or a colour (kFieldPair, kColourPair): two fields with a comma
//     between them, each of one piece without blanks ("3,20", "14, 1");
//   - a triple (kFieldTriple): three such fields with two commas;
//   - a switch (kOnOffSwitch): "on" or "off" in any letter case;
//   - a magic entry (kMagicEntry): a name, a comma and a path or command of
//     one piece without blanks ("Mail,C:\\MAIL.EXE", "Chat,chat");
//   - a name and text (kQuotedPair): a name, a comma, and any text.
bool CouldBeValueOf(ValueKind kind, std::string_view rest);

}  // namespace zvsw
