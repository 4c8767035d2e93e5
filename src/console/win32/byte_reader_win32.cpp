#include <windows.h>

#include <atomic>

#include "console/win32/byte_reader.h"

namespace zvsw {

// What the helper thread and the reader share. Whichever lets go last frees
// it, so that a thread still blocked when the reader goes away never touches
// freed memory.
struct ByteReader::Read {
  HANDLE input;
  HANDLE finished;  // manual-reset event, set once the read has returned
  bool got_byte = false;
  std::atomic<int> holders{2};
};

namespace {

void LetGo(ByteReader::Read* read);

bool ReadByteNow(HANDLE input) {
  char byte;
  DWORD count = 0;
  return ReadFile(input, &byte, 1, &count, nullptr) != 0 && count == 1;
}

DWORD WINAPI ReadOneByte(void* parameter) {
  auto* read = static_cast<ByteReader::Read*>(parameter);
  read->got_byte = ReadByteNow(read->input);
  SetEvent(read->finished);
  LetGo(read);
  return 0;
}

void LetGo(ByteReader::Read* read) {
  if (read->holders.fetch_sub(1) != 1) return;
  CloseHandle(read->finished);
  delete read;
}

}  // namespace

ByteReader::~ByteReader() {
  if (read_ == nullptr) return;
  // A read from a pipe that nothing writes to would block for ever.
  CancelSynchronousIo(thread_);
  CloseHandle(thread_);
  LetGo(read_);
}

ByteReader::Result ByteReader::Take() {
  if (ended_) return Result::kEnd;
  bool got_byte = false;
  if (read_ == nullptr) {
    HANDLE finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (finished != nullptr) {
      read_ = new Read{input_, finished};
      thread_ = CreateThread(nullptr, 0, ReadOneByte, read_, 0, nullptr);
      if (thread_ == nullptr) {
        read_->holders.store(1);
        LetGo(read_);
        read_ = nullptr;
      }
    }
    // Without a helper thread the read is done right here.
    if (read_ == nullptr) got_byte = ReadByteNow(input_);
  }
  if (read_ != nullptr) {
    if (WaitForSingleObject(read_->finished, 0) != WAIT_OBJECT_0) return Result::kPending;
    got_byte = read_->got_byte;
    CloseHandle(thread_);
    thread_ = nullptr;
    LetGo(read_);
    read_ = nullptr;
  }
  if (got_byte) return Result::kByte;
  ended_ = true;
  return Result::kEnd;
}

HANDLE ByteReader::finished_event() const {
  return read_ == nullptr ? nullptr : read_->finished;
}

}  // namespace zvsw
