// The entries of a keyword table by the first byte of their keyword. A line
// can match only the entries whose keyword starts with the line's first
// byte; the walk tests those alone, in table order, in place of every entry
// of the table for every line. An entry with an empty keyword would match
// every line: a table that has one is not divided.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "config/keyword_table.h"

namespace zvsw {

class KeywordIndex {
 public:
  explicit KeywordIndex(KeywordTable table);

  // The entries that the line may match, in table order.
  std::span<const KeywordEntry* const> CandidatesFor(std::string_view line) const {
    const std::size_t list = line.empty() ? kEmptyLine : static_cast<unsigned char>(line[0]);
    return std::span(entries_).subspan(first_[list], last_[list] - first_[list]);
  }

 private:
  // The lists: one for each first byte, and one for an empty line.
  static constexpr std::size_t kEmptyLine = 256;

  // The entries, by their keyword's first byte; list k is
  // entries_[first_[k], last_[k]).
  std::vector<const KeywordEntry*> entries_;
  std::array<std::uint32_t, kEmptyLine + 1> first_{};
  std::array<std::uint32_t, kEmptyLine + 1> last_{};
};

}  // namespace zvsw
