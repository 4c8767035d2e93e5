// The standard input, output and error a run starts with.
#pragma once

namespace zvsw {

// POSIX: opens each of the descriptors 0, 1 and 2 that is closed on the
// null device, so that no file of the run can take its number: a header
// opened as descriptor 1 would otherwise receive the screen. Windows: nothing
// to do, as no handle the run opens ever stands in for a standard one.
void OpenClosedStandardDescriptors();

}  // namespace zvsw
