/*
 * Builds the sample lines with the expected look of each character, and the helpers that turn them
 * into a file and split a line into characters. The editor tests write the lines with FileOf, read
 * the colours back and compare them with the looks. A look has one letter per character as
 * Characters counts them, not per byte.
 */
#include "editors/syntax_cases.h"

#include "config/keyword_table.h"

namespace zvsw::testing {

// Some keywords end in a blank that belongs to them: \"Help C:\\X\" has five k, and \"Help\" alone
// or before a tab takes no effect. \"Body\" has none, so in \"Body 3,19\" the blank already counts
// as value.
std::vector<SyntaxCase> Utf8Cases() {
  return {
      // Comments, and lines that the tool passes over.
      {"; Farben", "cccccccc"},
      {"; Farben  ", "cccccccccc"},
      {"Freier Text", "nnnnnnnnnnn"},
      {"Freier Text ", "nnnnnnnnnnnn"},
      {"Text ; mehr", "nnnnnnnnnnn"},
      {" ; kein Kommentar", "nnnnnnnnnnnnnnnnn"},
      {"clkcol 14,1", "nnnnnnnnnnn"},
      {"CLKCOL 14,1", "nnnnnnnnnnn"},
      {" ClkCol 14,1", "nnnnnnnnnnnn"},
      {"\tClkCol 14,1", "nnnnnnnnnnnn"},
      {"Help", "nnnn"},
      {"Help\tC:\\X", "nnnnnnnnn"},
      {"Col 1,2", "nnnnnnn"},
      // Lines that take effect; a keyword runs into its value.
      {"Body 3,19", "kkkkvvvvv"},
      {"Body", "kkkk"},
      {"Help C:\\X", "kkkkkvvvv"},
      {"Help  C:\\X", "kkkkkvvvvv"},
      {"Col12,1", "kkkkvvv"},
      {"ColBarX 1,2", "kkkkkkvvvvv"},
      {"Body;3,19", "kkkkvvvvv"},
      {"Pseudo Gäste,Zugang für Gäste", "kkkkkkvvvvvvvvvvvvvvvvvvvvvvv"},
      // What such a line is probably not meant to hold.
      {"Body 3,19 ", "kkkkvvvvvw"},
      {"Body 3,19\t", "kkkkvvvvvw"},
      {"Body   ", "kkkkwww"},
      {"Body 3,19 ; Kopf", "kkkkvvvvvwwwwwww"},
      {"Body ;3,19", "kkkkwwwwww"},
      {"Body\t3,19", "kkkkwvvvv"},
      {"Body \xc2\xa0"
       "3,19",
       "kkkkwwvvvv"},
      {"Body\xc2\xa0 3,19", "kkkkwvvvvv"},
      {"HelpOnError on", "kkkkkkkkkkkvvv"},
      {"HelpOnError off", "kkkkkkkkkkkvvvv"},
      {"HelpOnError On", "kkkkkkkkkkkwww"},
      {"HelpOnError ja", "kkkkkkkkkkkwww"},
      {"HelpOnError on ", "kkkkkkkkkkkwwww"},
  };
}

// Each high byte counts as one character: 0xE1 could lead a UTF-8 sequence, but the \"e\" after it
// is no continuation byte.
std::vector<SyntaxCase> Cp437Cases() {
  return {
      {"; Gr\x81\xe1"
       "e",
       "ccccccc"},
      {"Gr\x81\xe1"
       "e",
       "nnnnn"},
      {"Magic Gr\x81n,C:\\X", "kkkkkvvvvvvvvvv"},
      {"Pseudo G\x84ste,Zugang f\x81r G\x84ste", "kkkkkkvvvvvvvvvvvvvvvvvvvvvvv"},
      {"Body\xff"
       "3,19",
       "kkkkwvvvv"},
  };
}

std::vector<SyntaxCase> KeywordCases() {
  std::vector<SyntaxCase> cases;
  for (const KeywordEntry& entry : kKeywordEntries) {
    const std::string keyword(entry.keyword);
    std::string rest = entry.kind == ValueKind::kOnOffSwitch ? "on" : "1,2";
    // A keyword without a blank of its own gets one as part of the value: \"Body 1,2\" looks like
    // kkkkvvvv.
    if (keyword.back() != ' ') rest.insert(0, " ");
    cases.push_back(
        {keyword + rest, std::string(keyword.size(), 'k') + std::string(rest.size(), 'v')});
    std::string lower = keyword;
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    cases.push_back({lower + rest, std::string(keyword.size() + rest.size(), 'n')});
    cases.push_back({" " + keyword + rest, std::string(1 + keyword.size() + rest.size(), 'n')});
  }
  return cases;
}

std::vector<std::string_view> Characters(std::string_view line) {
  std::vector<std::string_view> characters;
  while (!line.empty()) {
    const auto lead = static_cast<unsigned char>(line[0]);
    std::size_t length = 1;
    // 0xC0, 0xC1 and bytes above 0xF4 never start valid UTF-8, so they stand alone, as do stray
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xF4) length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    for (std::size_t i = 1; i < length; ++i) {
      // A broken or cut-off sequence shrinks to its first byte, which also ends the loop; the
      // bytes after it are looked at afresh on the next turns.
      if (i >= line.size() || (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) length = 1;
    }
    characters.push_back(line.substr(0, length));
    line.remove_prefix(length);
  }
  return characters;
}

std::string FileOf(const std::vector<SyntaxCase>& cases) {
  std::string text;
  for (const SyntaxCase& c : cases) text += c.line + "\n";
  return text;
}

}  // namespace zvsw::testing
