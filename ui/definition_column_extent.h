#pragma once
#include "platform/core/types.h"

class CWnd;
class FDefinitionSet;

// The extent of the set's widest field of that number in the window's font (of equal widths the
// first); (0, 0) for an empty set or without a window.
SIZE GetDefinitionColumnExtent(const FDefinitionSet& set, CWnd* window, int column);
