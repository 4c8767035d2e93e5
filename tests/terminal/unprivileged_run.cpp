#include "terminal/unprivileged_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/unprivileged_user.h"

namespace zvsw::testing {

namespace fs = std::filesystem;

std::optional<std::string> PrepareUnprivilegedRun(SessionOptions& options) {
  if (!MustChangeUser()) return std::nullopt;
  const fs::path& directory = options.working_directory;
  if (::chown(directory.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) {
    return "cannot hand " + directory.string() + " to uid/gid 65534 (" + std::strerror(errno) +
           "): that user is not mapped in this user namespace, or root may not give files away";
  }
  // The copy stays root's, open to all. Readable too: the symbolizer of a
  // sanitized tool reads the program to name the functions in its reports.
  const fs::perms open_to_all = fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec;
  const fs::path copy = fs::path("tool") / options.program.filename();
  fs::create_directory(directory / "tool");
  fs::permissions(directory / "tool", open_to_all);
  fs::copy_file(options.program, directory / copy);
  fs::permissions(directory / copy, open_to_all);
  options.drop_privileges = true;

  const std::optional<std::string> copy_problem = UnprivilegedAccessProblem(directory, copy);
  if (!copy_problem) {
    options.program = copy;
    return std::nullopt;
  }
  // With the temporary directory mounted noexec, the build may still be in reach.
  const std::optional<std::string> build_problem =
      UnprivilegedAccessProblem(directory, options.program);
  if (!build_problem) return std::nullopt;
  return *copy_problem + "; " + *build_problem;
}

}  // namespace zvsw::testing
