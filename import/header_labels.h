#pragma once
// The labelled lines of an imported flight's header text: StrLabelled's title-cased, padded
// label, worked out once per label text in each thread (every import writes the same few).
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// StrLabelled(label, value, true).
CString ImportLabelled(const CString& label, const CString& value);
// The same with the label of the string id.
CString ImportLabelledFromId(UINT labelId, const CString& value);
// The same appended to text, without a line made on the way.
void AppendImportLabelled(CString& text, const CString& label, const CString& value);
void AppendImportLabelledFromId(CString& text, UINT labelId, const CString& value);
