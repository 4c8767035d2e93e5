#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program/run_tool.h"

namespace zvsw::testing {

ToolResult RunTool(const std::filesystem::path& directory, const std::string& input) {
  std::string output_template =
      (std::filesystem::temp_directory_path() / "zvsw-output-XXXXXX").string();
  int output_fd = ::mkstemp(output_template.data());
  ::unlink(output_template.c_str());
  int input_pipe[2];
  if (output_fd < 0 || ::pipe(input_pipe) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(input_pipe[0], 0);
    ::dup2(output_fd, 1);
    ::close(input_pipe[0]);
    ::close(input_pipe[1]);
    ::close(output_fd);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::execl(ZVSW_BINARY, "zvsw", "ignored-argument", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input_pipe[0]);
  if (!input.empty()) {
    [[maybe_unused]] ssize_t ignored = ::write(input_pipe[1], input.data(), input.size());
  }
  ::close(input_pipe[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ToolResult result;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  ::lseek(output_fd, 0, SEEK_SET);
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(output_fd, buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<std::size_t>(got));
  ::close(output_fd);
  return result;
}

}  // namespace zvsw::testing
