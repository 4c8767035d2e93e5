// File names as DOS sees them. DOS, OS/2 and Windows ignore letter case in
// file names, so files copied from such a disk often arrive in lower case; on
// a file system that tells case apart, the tool's fixed upper-case names still
// find them.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zvsw {

// The name to use for the file `name` in a directory holding `entries`:
// `name` itself when it is one of them; otherwise the one entry that equals it
// when ASCII letters A-Z and a-z are taken as equal; otherwise, with no such
// entry or with several, `name`.
std::string_view MatchDosName(std::string_view name, std::span<const std::string> entries);

// MatchDosName for each of `names` over one listing of the current directory;
// the results are in the order of `names`. Where letter case is ignored by the
// file system already (Windows), and when the directory cannot be listed, the
// names are returned unchanged.
std::vector<std::string> FindDosNames(std::initializer_list<std::string_view> names);

}  // namespace zvsw
