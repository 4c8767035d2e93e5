// Lines that write, but plainly not what their writer meant. A keyword line
// writes exactly what its value text says, as it must; these are the habits
// of editing that make the value say something else without a sign: a
// comment after the value, blanks at its end, "On" for "on", a tab or a
// no-break space after the keyword, a keyword run into the next word, a file
// saved as Windows-1252. Each is found on the value as the entry takes it and
// named only where it reaches the header.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/keyword_table.h"

namespace zvsw {

struct ValueHint {
  enum class Kind {
    // The keyword ends in a letter and runs straight into another ("Clocks
    // 1,72" is Clock with the value "s 1,72"). `text`: the value.
    kRunOn,
    // Tabs or other spaces (space_character.h) between the keyword and the
    // value, where only blanks part them. `text`: those characters, in UTF-8,
    // without the blanks among them.
    kSeparator,
    // A ';' after a blank or tab: a comment meant, but only a line's first
    // byte starts one. `text`: the value from that ';' on.
    kComment,
    // Blanks, tabs or no-break spaces at the end of the value. `text`: those
    // characters, in UTF-8.
    kTrailingBlanks,
    // A switch's value other than exactly "on" or "off". `text`: the value.
    kNotOnOrOff,
    // A line that is not UTF-8 holds the umlauts of Windows-1252 inside
    // words. `text`: the first such word, as the line holds it.
    kWindows1252,
  };
  Kind kind = Kind::kRunOn;
  // The entry whose value it is; its texts are those of the table.
  KeywordEntry entry;
  std::string text;
};

// Appends to `hints` what looks unmeant in the value that a line gives
// `entry`, in this order: a run-on keyword, then what stands between keyword
// and value, a comment, blanks at the end, a switch's value, Windows-1252.
// `line` is the line in code page 437 as the entries take it, `as_read` the
// line as the file holds it (the same bytes unless it was UTF-8). Appends
// nothing for a value that writes as meant, and only what reaches the header:
//   - a colour pair is read as numbers, which pass over tabs in front and
//     stop before a comment or blanks at the end: only a run-on keyword and
//     a no-break space in front count there;
//   - a switch gets kNotOnOrOff for any value but "on" and "off", which says
//     all that a comment or blanks at its end would, and kSeparator;
//   - kTrailingBlanks is left out when the value is a comment to its end or
//     nothing but such characters;
//   - kWindows1252 needs a line that is not UTF-8 (as_read), and a byte of
//     ä, ö, ü, ß, Ä, Ö or Ü in Windows-1252 (E4 F6 FC DF C4 D6 DC) where a
//     word of German puts that letter and a line of code page 437 puts none
//     of the glyphs of those bytes (Σ ÷ ⁿ ▀ ─ ╓ ▄): ä, ö or ü next to a lower
//     case ASCII letter; ß after a lower-case vowel or one of them; Ä, Ö or Ü
//     at the start of a word before a lower-case letter, or between two
//     upper-case letters. "Grüße", "Köln", "Äpfel", "SCHÖN" count;
//     "─Titel─", "▀▀ Menü ▀▀" and code page 437's own umlauts do not.
void FindValueHints(const KeywordEntry& entry, std::string_view as_read, std::string_view line,
                    std::vector<ValueHint>& hints);

// The word a run-on keyword made with the letters it ran into: "Clocks".
std::string RunOnWord(const ValueHint& hint);

// When a line that matched `entry` (as the file holds it, UTF-8) cannot
// become code page 437 because of the character at `column` (counted from 1
// in characters), and that character stands in the blanks, tabs and other
// spaces between the keyword and the value: kSeparator with them.
std::optional<ValueHint> SeparatorFault(const KeywordEntry& entry, std::string_view as_read,
                                        std::size_t column);

}  // namespace zvsw
