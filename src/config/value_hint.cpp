#include "config/value_hint.h"

#include "config/space_character.h"
#include "ground/utf8.h"

namespace zvsw {
namespace {

constexpr unsigned char kNoBreakSpace = 0xFF;  // in code page 437

bool IsLower(unsigned char c) {
  return c >= 'a' && c <= 'z';
}
bool IsUpper(unsigned char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLetter(unsigned char c) {
  return IsLower(c) || IsUpper(c);
}
bool IsLowerVowel(unsigned char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}
// A blank, a tab or a no-break space, as the entries see them.
bool IsBlankLike(unsigned char c) {
  return c == ' ' || c == '\t' || c == kNoBreakSpace;
}

// ä, ö, ü and Ä, Ö, Ü of Windows-1252.
bool IsLowerUmlaut(unsigned char c) {
  return c == 0xE4 || c == 0xF6 || c == 0xFC;
}
bool IsUpperUmlaut(unsigned char c) {
  return c == 0xC4 || c == 0xD6 || c == 0xDC;
}
constexpr unsigned char kSharpS = 0xDF;

// The place of the first byte that reads as an umlaut or ß of Windows-1252
// by the shape of its word (see FindValueHints); npos when there is none.
std::size_t Windows1252Umlaut(std::string_view text) {
  if (!HasHighByte(text)) return std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) continue;
    const unsigned char before = i > 0 ? static_cast<unsigned char>(text[i - 1]) : 0;
    const unsigned char after = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (IsLowerUmlaut(c) && (IsLower(before) || IsLower(after))) return i;
    if (c == kSharpS && (IsLowerVowel(before) || IsLowerUmlaut(before))) return i;
    if (IsUpperUmlaut(c)) {
      const bool word_starts = before < 0x80 && !IsLetter(before);
      if ((word_starts && IsLower(after)) || (IsUpper(before) && IsUpper(after))) return i;
    }
  }
  return std::string_view::npos;
}

// The word around the byte at `at`: its ASCII letters and bytes above 0x7F.
std::string_view WordAround(std::string_view text, std::size_t at) {
  auto in_word = [](char c) {
    return IsLetter(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
  };
  std::size_t first = at;
  while (first > 0 && in_word(text[first - 1])) --first;
  std::size_t end = at + 1;
  while (end < text.size() && in_word(text[end])) ++end;
  return text.substr(first, end - first);
}

// Blanks, tabs and no-break spaces of code page 437 in UTF-8, the blanks
// left out unless `with_blanks`.
std::string AsUtf8(std::string_view blank_like, bool with_blanks) {
  std::string text;
  for (char c : blank_like) {
    if (c == ' ' && !with_blanks) continue;
    AppendUtf8(text, static_cast<unsigned char>(c) == kNoBreakSpace ? U'\u00A0' : char32_t(c));
  }
  return text;
}

// The value's ';' that follows a blank or a tab, or npos. `blank_before`:
// blanks stood between the keyword and the value.
std::size_t CommentAt(std::string_view value, bool blank_before) {
  for (std::size_t at = value.find(';'); at != std::string_view::npos;
       at = value.find(';', at + 1)) {
    if (at == 0 ? blank_before : value[at - 1] == ' ' || value[at - 1] == '\t') return at;
  }
  return std::string_view::npos;
}

}  // namespace

// Kept out of the walk: inlined into its loop, it slows the matching of
// every line more than it costs itself.
[[gnu::noinline]] void FindValueHints(const KeywordEntry& entry, std::string_view as_read,
                                      std::string_view line, std::vector<ValueHint>& hints) {
  const std::string_view keyword = entry.keyword;
  const std::string_view rest = line.substr(keyword.size());
  std::size_t blanks = 0;
  while (blanks < rest.size() && rest[blanks] == ' ') ++blanks;
  const std::string_view value = rest.substr(blanks);  // ValueTextOf
  auto add = [&](ValueHint::Kind kind, std::string text) {
    hints.push_back({kind, entry, std::move(text)});
  };
  const bool colour = entry.kind == ValueKind::kColourPair;
  const bool switch_value = entry.kind == ValueKind::kOnOffSwitch;

  if (!rest.empty() && IsLetter(static_cast<unsigned char>(keyword.back())) &&
      IsLetter(static_cast<unsigned char>(rest.front()))) {
    add(ValueHint::Kind::kRunOn, std::string(value));
  }

  std::size_t front = 0;  // the tabs and spaces in front of the value
  bool no_break_space = false;
  while (front < value.size() && IsBlankLike(static_cast<unsigned char>(value[front]))) {
    no_break_space = no_break_space || static_cast<unsigned char>(value[front]) == kNoBreakSpace;
    ++front;
  }
  // A colour's numbers pass over tabs, not over a no-break space.
  if (front > 0 && (!colour || no_break_space)) {
    add(ValueHint::Kind::kSeparator, AsUtf8(value.substr(0, front), false));
  }

  if (switch_value) {
    if (value != "on" && value != "off") add(ValueHint::Kind::kNotOnOrOff, std::string(value));
    return;
  }
  if (colour) return;

  const std::size_t comment = CommentAt(value, rest.size() > value.size());
  if (comment != std::string_view::npos) {
    add(ValueHint::Kind::kComment, std::string(value.substr(comment)));
  } else {
    // A magic entry's path loses the blanks in front, and only its end is
    // the value's end.
    std::string_view tail = value.substr(front);
    if (entry.kind == ValueKind::kMagicEntry) {
      const std::size_t comma = tail.find(',');
      tail = comma == std::string_view::npos ? std::string_view() : tail.substr(comma + 1);
      while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    }
    std::size_t end = tail.size();
    while (end > 0 && IsBlankLike(static_cast<unsigned char>(tail[end - 1]))) --end;
    if (end > 0 && end < tail.size()) {
      add(ValueHint::Kind::kTrailingBlanks, AsUtf8(tail.substr(end), true));
    }
  }

  const std::size_t umlaut = Windows1252Umlaut(value);
  if (umlaut != std::string_view::npos && !IsUtf8(as_read)) {
    add(ValueHint::Kind::kWindows1252, std::string(WordAround(value, umlaut)));
  }
}

std::string RunOnWord(const ValueHint& hint) {
  std::string word(hint.entry.keyword);
  for (char c : hint.text) {
    if (!IsLetter(static_cast<unsigned char>(c))) break;
    word += c;
  }
  return word;
}

std::optional<ValueHint> SeparatorFault(const KeywordEntry& entry, std::string_view as_read,
                                        std::size_t column) {
  // The keyword is ASCII: as many characters as bytes.
  std::size_t at = entry.keyword.size();
  std::size_t characters = at;
  bool found = false;
  std::string spaces;
  char32_t character;
  while (const std::size_t length = SpaceAt(as_read.substr(at), character)) {
    at += length;
    found = found || ++characters == column;
    if (character != U' ') AppendUtf8(spaces, character);
  }
  if (!found) return std::nullopt;
  return ValueHint{ValueHint::Kind::kSeparator, entry, std::move(spaces)};
}

}  // namespace zvsw
