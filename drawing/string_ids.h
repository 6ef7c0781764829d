#pragma once
// The string-table ids this folder and those above it load, each named once.
#include "platform/core/types.h"
#include "shapes/string_ids.h"  // the ids the drawing model under the windows loads

