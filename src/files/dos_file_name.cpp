#include "files/dos_file_name.h"

namespace zvsw {
namespace {

// Only ASCII letters fold; every other byte, of a national character set or
// UTF-8 included, must be equal as it stands.
char FoldAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiLetter(a[i]) != FoldAsciiLetter(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view MatchDosName(std::string_view name, std::span<const std::string> entries) {
  const std::string* variant = nullptr;
  int variants = 0;
  for (const std::string& entry : entries) {
    if (entry == name) return name;
    if (EqualIgnoringAsciiCase(entry, name)) {
      variant = &entry;
      ++variants;
    }
  }
  return variants == 1 ? std::string_view(*variant) : name;
}

}  // namespace zvsw
