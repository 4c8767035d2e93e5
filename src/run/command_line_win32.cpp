#include "run/command_line.h"

namespace zvsw {

const bool kSlashAsksForHelp = true;

}  // namespace zvsw
