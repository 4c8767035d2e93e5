// Bytes one at a time from an input that is not a console (a file, a pipe,
// NUL), read on a helper thread: a read from a pipe blocks until a byte or
// the end comes, and waiting for the helper instead lets a break end the
// wait.
#pragma once

#include <windows.h>

namespace zvsw {

class ByteReader {
 public:
  enum class Result {
    kByte,     // one byte was read (and is dropped: each byte is a key)
    kPending,  // the read is under way
    kEnd,      // end of input, or the read failed: no byte will ever come
  };

  // What a read under way shares with its helper thread.
  struct Read;

  // Reads from `input`, which is not closed.
  explicit ByteReader(HANDLE input) : input_(input) {}
  // A read still under way is cancelled; a byte it may yet take is lost.
  ~ByteReader();

  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  // Starts a read of one byte when none is under way, and reports what has
  // come of it without waiting.
  Result Take();
  // Signalled once the read under way has finished; null when none is.
  HANDLE finished_event() const;
  // True once the input has ended.
  bool ended() const { return ended_; }

 private:
  HANDLE input_;
  Read* read_ = nullptr;  // shared with the helper thread
  HANDLE thread_ = nullptr;
  bool ended_ = false;
};

}  // namespace zvsw
