#pragma once
// The framework's collections in one include: lists, maps and arrays.
#include "platform/core/dynamic_array.h"
#include "platform/core/linked_list.h"
#include "platform/core/ordered_map.h"
