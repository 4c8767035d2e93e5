#include "run/run_sequence.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "config/config_reader.h"
#include "console/screen_panels.h"
#include "header/entry_statements.h"
#include "header/header_writer.h"
#include "header/number_text.h"
#include "run/break_request.h"
#include "run/run_error.h"

namespace zvsw {
namespace {

constexpr const char* kConfigFileName = "ZORVIK.CFG";

// The configuration file, open for reading; closed when the run ends.
class ConfigFile {
 public:
  ConfigFile() = default;
  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;
  ~ConfigFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  // A directory cannot be read as a configuration; it is refused here, before
  // the header is touched.
  void Open(const char* path) {
    int fd;
    do {
      fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseErrno(errno);
    fd_ = fd;
    struct stat status {};
    if (::fstat(fd_, &status) != 0) RaiseErrno(errno);
    if (S_ISDIR(status.st_mode)) RaiseErrno(EISDIR);
  }

  void Close() {
    int fd = fd_;
    fd_ = -1;
    if (fd >= 0) ::close(fd);  // nothing was written to it, so nothing can be lost
  }

  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

void WriteCountStatement(HeaderWriter& header, float magic_count) {
  header.WriteStatement("midx", NumberText(magic_count));
}

}  // namespace

int RunSequence(TextConsole& console) {
  ScreenPanels panels(console);
  HeaderWriter header;
  ConfigFile config;
  bool header_complete = false;
  try {
    try {
      CheckBreak();
      console.ClearScreen();
      float magic_count = 0;
      panels.ShowTitleFrame();
      // The configuration is opened first: when it is missing or unreadable,
      // an existing header stays as it is.
      config.Open(kConfigFileName);
      header.OpenHeader();
      ConfigReader reader(config.fd());
      EntryStatements entries(header, magic_count);
      ConvertLines(reader, kKeywordEntries, entries);
      WriteCountStatement(header, magic_count);
      header.CloseHeader();
      config.Close();
      header_complete = true;
      panels.ShowCompletionPanel();
      panels.WaitForKey();
      return kExitCompleted;
    } catch (const RunError& error) {
      // Only a missing configuration file is reported; every other failure
      // ends the run at once, keeping what the header holds so far.
      if (error.code() == kFileNotFound) {
        panels.ShowFileNotFoundPanel();
        panels.WaitForKey();
      }
      return error.code();
    }
  } catch (const BreakRequest&) {
    console.DiscardInput();
    return header_complete ? kExitCompleted : kExitBreak;
  }
}

}  // namespace zvsw
