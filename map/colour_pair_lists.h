#pragma once
// The lists stand in foundation/ under the windows; this name stays for its includers.
#include "foundation/colour_pair_lists.h"
