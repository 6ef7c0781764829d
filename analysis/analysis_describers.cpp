/*
 * Builds the one-line text of a structure array by setting its name and row size around the
 * description of its memory block.
 */
#include "analysis/analysis_describers.h"

#include "analysis/structure_array.h"
#include "messages/memory_describers.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

CString StrDescribeStructureArrayFields(const FStructureArray& array) {
  // This text brings its own angle brackets, which are stripped below so that the joined result
  // has a single pair.
  CString block = StrDescribeVirtualFields(array);
  return StrAngleBracket(StrJoin(StrTraceText(array.GetDisplayName()), StrStripAngleBrackets(block),
                                 StrTraceLong(array.GetRowSize())),
                         CString());
}

CString StrDescribeStructureArray(const FStructureArray* array) {
  return array ? StrDescribeStructureArrayFields(*array) : StrDescribeNull();
}
