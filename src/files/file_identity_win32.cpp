/*
 * Identifies an open file by its handle.
 */
#include <windows.h>

#include "files/file_identity.h"

namespace zvsw {

FileIdentity IdentityOfOpenFile(std::intptr_t handle) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &information)) return {};
  // The high half is widened before the shift: halves 1 and 2 give 0x100000002.
  return {
      true, information.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace zvsw
