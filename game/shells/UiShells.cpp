#include "game/shells/UiShells.h"
