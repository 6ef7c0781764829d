#pragma once
// The model stands in shapes/ under the windows; this name stays for its includers.
#include "shapes/arc_commands.h"
