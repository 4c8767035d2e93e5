// What each keyword entry writes to the header, and the 39 entries themselves.
#pragma once

#include <array>
#include <string_view>

#include "config/keyword_table.h"
#include "header/header_writer.h"

namespace zvsw {

// The 39 keyword entries, in the order they are tested.
extern const std::array<KeywordEntry, 39> kKeywordEntries;

// Writes an entry's statements through the header writer. The magic entry
// reads and advances the run's magic count.
class EntryStatements : public EntryStatementWriter {
 public:
  EntryStatements(HeaderWriter& header, float& magic_count)
      : header_(header), magic_count_(magic_count) {}

  void WriteEntryStatements(const KeywordEntry& entry, std::string_view value) override;

 private:
  HeaderWriter& header_;
  float& magic_count_;
};

}  // namespace zvsw
