#include "game/shells/TankShells.h"

// Every stand-in here lives in its header; this file keeps the header compiled on its own.
