// The one failure type of a run: a whole-number code, raised anywhere and caught
// by the single handler in RunSequence.
#pragma once

#include <exception>

namespace zvsw {

// Codes raised by the tool's own rules.
inline constexpr int kMissingComma = 5;   // a value text lacks a comma it needs
inline constexpr int kNoNumberText = 6;   // infinite or not-a-number value
inline constexpr int kTextTooLong = 15;   // a text longer than 32,750 bytes
inline constexpr int kFileNotFound = 53;  // the configuration file does not exist
inline constexpr int kReadPastEnd = 62;   // a line read with no data left
// A character that code page 437 lacks in a line that writes statements, or
// a UTF-16 configuration that breaks the rules of UTF-16. No file system
// failure maps onto it.
inline constexpr int kBadCharacter = 65;

// Codes for failures the file system reports.
inline constexpr int kDiskFull = 61;  // fewer bytes accepted than given
inline constexpr int kTooManyFiles = 67;
inline constexpr int kWriteProtected = 70;
inline constexpr int kAccessDenied = 75;
inline constexpr int kDeviceUnavailable = 71;
inline constexpr int kDiskError = 72;
inline constexpr int kDeviceFailure = 57;
inline constexpr int kPathNotFound = 76;

class RunError : public std::exception {
 public:
  explicit RunError(int code) : code_(code) {}
  int code() const { return code_; }
  const char* what() const noexcept override { return "run error"; }

 private:
  int code_;
};

}  // namespace zvsw
