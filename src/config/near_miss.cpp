#include "config/near_miss.h"

#include <cstddef>
#include <utility>

#include "config/space_character.h"
#include "ground/utf8.h"

namespace zvsw {
namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool SameLetters(char a, char b) {
  return Lower(a) == Lower(b);
}
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameLetters(a[i], b[i])) return false;
  }
  return true;
}

// Whether a and b, letter case aside, are exactly one edit apart: one letter
// missing, added or changed, or two neighbours swapped.
bool OneEditApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && SameLetters(a[i], b[i])) ++i;
  if (a.size() < b.size()) return EqualIgnoringCase(a.substr(i), b.substr(i + 1));  // added
  if (i == a.size()) return false;                                                  // equal
  if (EqualIgnoringCase(a.substr(i + 1), b.substr(i + 1))) return true;             // changed
  return i + 1 < a.size() && SameLetters(a[i], b[i + 1]) && SameLetters(a[i + 1], b[i]) &&
         EqualIgnoringCase(a.substr(i + 2), b.substr(i + 2));  // swapped
}

// The keyword without the blank that ends "Help ".
std::string_view LettersOf(std::string_view keyword) {
  return keyword.ends_with(' ') ? keyword.substr(0, keyword.size() - 1) : keyword;
}

std::size_t LetterCount(std::string_view keyword) {
  std::size_t count = 0;
  for (char c : keyword) count += IsLetter(c) ? 1 : 0;
  return count;
}

constexpr std::size_t kFewestLettersForEdits = 4;

bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrTab(text.back())) text.remove_suffix(1);
  return text;
}

// One piece without blanks or tabs, the blanks around it aside.
bool IsOnePiece(std::string_view field) {
  field = Trimmed(field);
  if (field.empty()) return false;
  for (char c : field) {
    if (IsBlankOrTab(c)) return false;
  }
  return true;
}

bool LooksLikePath(std::string_view text) {
  text = Trimmed(text);
  if (!IsOnePiece(text)) return false;
  bool separator = false;
  bool letter_or_digit = false;
  for (char c : text) {
    separator = separator || c == '\\' || c == '/' || c == ':' || c == '.';
    letter_or_digit = letter_or_digit || IsLetter(c) || IsDigit(c);
  }
  return separator && letter_or_digit;
}

// The bytes of `text` before its first comma and after it; false when it
// has none.
bool CutAtComma(std::string_view text, std::string_view& before, std::string_view& after) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  before = text.substr(0, comma);
  after = text.substr(comma + 1);
  return true;
}

// The length of the blanks, tabs and other spaces at the front of the line,
// with those other than blanks and tabs taken as their UTF-8 form into
// `indent` (which holds the indent when the function returns).
std::size_t Indent(std::string_view line, std::string& indent) {
  std::size_t length = line.find_first_not_of(" \t");
  if (length == std::string_view::npos) return line.size();
  // Nearly every indent is blanks and tabs; only a byte above 0x7F can start
  // another space.
  if (static_cast<unsigned char>(line[length]) < 0x80) {
    indent = line.substr(0, length);
    return length;
  }
  indent.clear();
  length = 0;
  char32_t character;
  while (const std::size_t size = SpaceAt(line.substr(length), character)) {
    AppendUtf8(indent, character);
    length += size;
  }
  return length;
}

}  // namespace

bool CouldBeValueOf(ValueKind kind, std::string_view rest) {
  std::string_view first;
  std::string_view second;
  switch (kind) {
    case ValueKind::kQuotedPath:
      return Trimmed(rest).empty() || LooksLikePath(rest);
    case ValueKind::kFieldPair:
    case ValueKind::kColourPair:
      return CutAtComma(rest, first, second) && IsOnePiece(first) && IsOnePiece(second);
    case ValueKind::kFieldTriple: {
      std::string_view third;
      return CutAtComma(rest, first, second) && CutAtComma(second, second, third) &&
             IsOnePiece(first) && IsOnePiece(second) && IsOnePiece(third);
    }
    case ValueKind::kOnOffSwitch:
      return EqualIgnoringCase(Trimmed(rest), "on") || EqualIgnoringCase(Trimmed(rest), "off");
    case ValueKind::kMagicEntry:
      return CutAtComma(rest, first, second) && !Trimmed(first).empty() && IsOnePiece(second);
    case ValueKind::kQuotedPair:
      return CutAtComma(rest, first, second) && !Trimmed(first).empty();
  }
  return false;
}

std::optional<NearMiss> FindNearMiss(std::string_view line, KeywordTable table) {
  NearMiss miss;
  const std::size_t start = Indent(line, miss.indent);
  if (start == line.size()) return std::nullopt;
  const std::string_view rest = line.substr(start);
  // No keyword starts with anything but a letter.
  if (!IsLetter(rest.front())) return std::nullopt;

  for (const KeywordEntry& entry : table) {
    if (!KeywordMatches(rest, entry.keyword)) continue;
    if (start == 0) return std::nullopt;  // the line itself matches: it writes
    miss.kind = NearMiss::Kind::kIndented;
    miss.word = LettersOf(entry.keyword);
    miss.keywords.emplace_back(entry.keyword);
    return miss;
  }

  for (const KeywordEntry& entry : table) {
    const std::string_view keyword = entry.keyword;
    if (rest.size() < keyword.size() ||
        !EqualIgnoringCase(rest.substr(0, keyword.size()), keyword)) {
      continue;
    }
    // "magically" is no "Magic"; "col12,1" is "Col1" followed by "2,1".
    if (IsLetter(keyword.back()) && rest.size() > keyword.size() &&
        IsLetter(rest[keyword.size()])) {
      continue;
    }
    if (!CouldBeValueOf(entry.kind, rest.substr(keyword.size()))) continue;
    miss.kind = NearMiss::Kind::kLetterCase;
    miss.word = LettersOf(rest.substr(0, keyword.size()));
    miss.keywords.emplace_back(keyword);
    return miss;
  }

  std::size_t letters = 0;
  while (letters < rest.size() && IsLetter(rest[letters])) ++letters;
  std::size_t alphanumerics = letters;
  while (alphanumerics < rest.size() &&
         (IsLetter(rest[alphanumerics]) || IsDigit(rest[alphanumerics]))) {
    ++alphanumerics;
  }

  const std::string_view word = rest.substr(0, alphanumerics);
  if (EqualIgnoringCase(word, "Help")) {
    for (const KeywordEntry& entry : table) {
      if (entry.keyword != "Help " || !CouldBeValueOf(entry.kind, rest.substr(word.size()))) {
        continue;
      }
      miss.kind = NearMiss::Kind::kHelpWithoutBlank;
      miss.word = word;
      miss.keywords.emplace_back(entry.keyword);
      return miss;
    }
  }

  // The whole word first ("Pseud0"), then its letters alone, for a keyword
  // that runs into its value ("ColBr1,1").
  miss.kind = NearMiss::Kind::kMisspelt;
  for (const std::string_view tried : {word, rest.substr(0, letters)}) {
    for (const KeywordEntry& entry : table) {
      const std::string_view keyword = LettersOf(entry.keyword);
      if (LetterCount(keyword) >= kFewestLettersForEdits && OneEditApart(tried, keyword) &&
          CouldBeValueOf(entry.kind, rest.substr(tried.size()))) {
        miss.keywords.emplace_back(entry.keyword);
      }
    }
    if (!miss.keywords.empty()) {
      miss.word = tried;
      return miss;
    }
    if (letters == alphanumerics) break;
  }
  return std::nullopt;
}

}  // namespace zvsw
