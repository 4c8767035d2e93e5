/*
 * Satisfies the shared declaration on Windows with an empty function.
 */
#include "files/standard_descriptors.h"

namespace zvsw {

void OpenClosedStandardDescriptors() {}

}  // namespace zvsw
