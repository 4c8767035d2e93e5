// What each keyword entry writes to the header: its value text cut, read or
// quoted as its value kind says, and its statements written one by one.
#pragma once

#include <string_view>

#include "config/keyword_table.h"
#include "header/header_writer.h"

namespace zvsw {

// Receives every (entry, value text) match of the table walk.
class EntryStatementWriter {
 public:
  virtual ~EntryStatementWriter() = default;
  virtual void WriteEntryStatements(const KeywordEntry& entry, std::string_view value) = 0;
};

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
