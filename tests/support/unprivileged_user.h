// Test support: a user to whom file permissions apply. Root passes over them,
// so a test that runs as root does such steps as uid/gid 65534 (the usual
// "nobody"); any other user is bound by them already and stays who it is.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace zvsw::testing {

inline constexpr uid_t kUnprivilegedId = 65534;

// Whether the steps that rely on file permissions must change user.
inline bool MustChangeUser() {
  return ::geteuid() == 0;
}

// Takes uid/gid 65534 without supplementary groups, for good: meant for a
// child process. False when the system refuses it.
inline bool BecomeUnprivileged() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedId) == 0 &&
         ::setuid(kUnprivilegedId) == 0;
}

// Why uid 65534, started by root in `directory`, has not the `access` (as for
// access(2)) to `path`, absolute or relative to that directory; nullopt when
// it has. Tried in a child process that does the same. A test that needs such
// a step skips with this reason.
inline std::optional<std::string> UnprivilegedAccessProblem(const std::filesystem::path& directory,
                                                            const std::filesystem::path& path,
                                                            int access = X_OK) {
  int report[2];
  if (::pipe(report) != 0) return "cannot make a pipe to try uid 65534";
  const pid_t child = ::fork();
  if (child == 0) {
    int failure[2] = {0, 0};  // the step that failed and its errno
    if (::chdir(directory.c_str()) != 0) {
      failure[0] = 1;
    } else if (!BecomeUnprivileged()) {
      failure[0] = 2;
    } else if (::access(path.c_str(), access) != 0) {
      failure[0] = 3;
    }
    failure[1] = errno;
    const bool sent = ::write(report[1], failure, sizeof failure) == sizeof failure;
    ::_exit(sent ? 0 : 1);
  }
  ::close(report[1]);
  int failure[2] = {-1, 0};
  const bool received = child > 0 && ::read(report[0], failure, sizeof failure) == sizeof failure;
  ::close(report[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  if (!received) return "cannot try uid 65534 in a child process";
  const std::string reason = std::strerror(failure[1]);
  switch (failure[0]) {
    case 0:
      return std::nullopt;
    case 1:
      return "cannot enter " + directory.string() + " (" + reason + ")";
    case 2:
      return "cannot run as uid/gid 65534 (" + reason +
             "): that user is not mapped in this user namespace, or root may not change user";
    default:
      return "uid 65534 has no access to " + (directory / path).string() + " (" + reason +
             "): a directory on the way is closed to other users, or the file system is "
             "mounted noexec";
  }
}

}  // namespace zvsw::testing
