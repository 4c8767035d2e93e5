#include "config/keyword_index.h"

#include <algorithm>

namespace zvsw {

KeywordIndex::KeywordIndex(KeywordTable table) : entries_(table.size()) {
  const auto all = static_cast<std::uint32_t>(table.size());
  if (std::any_of(table.begin(), table.end(),
                  [](const KeywordEntry& entry) { return entry.keyword.empty(); })) {
    // Every line, the empty one too, is tested against every entry.
    for (std::size_t i = 0; i < table.size(); ++i) entries_[i] = &table[i];
    last_.fill(all);
    return;
  }
  // The entries sorted by their first byte, table order kept within a byte
  // (a counting sort); an empty line can match none.
  for (const KeywordEntry& entry : table) ++last_[static_cast<unsigned char>(entry.keyword[0])];
  std::uint32_t start = 0;
  for (std::size_t byte = 0; byte < kEmptyLine; ++byte) {
    first_[byte] = start;
    start += last_[byte];
    last_[byte] = first_[byte];
  }
  for (const KeywordEntry& entry : table) {
    entries_[last_[static_cast<unsigned char>(entry.keyword[0])]++] = &entry;
  }
}

}  // namespace zvsw
