#pragma once
// The describer of a structure array for error details and traces, in the shapes of
// messages/object_describers.h; "<null>" for none.
#include "platform/core/cstring.h"

class FStructureArray;

// The array name, the block as StrDescribeVirtual without brackets, the row size.
CString StrDescribeStructureArrayFields(const FStructureArray& array);
CString StrDescribeStructureArray(const FStructureArray* array);
