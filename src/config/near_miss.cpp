#include "config/near_miss.h"

#include <cstddef>
#include <utility>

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

}  // namespace

std::optional<NearMiss> FindNearMiss(std::string_view line, KeywordTable table) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view rest = line.substr(start);
  // No keyword starts with anything but a letter.
  if (!IsLetter(rest.front())) return std::nullopt;
  NearMiss miss;
  miss.indent = line.substr(0, start);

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
      if (entry.keyword != "Help ") continue;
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
      if (LetterCount(keyword) >= kFewestLettersForEdits && OneEditApart(tried, keyword)) {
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
