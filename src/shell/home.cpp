#include "shell/home.h"

namespace vantoro {

bool home::isSinglePlayer = false;

}  // namespace vantoro
