#pragma once
// The labelled lines of an imported flight's header text: StrLabelled's title-cased, padded
// label, worked out once per label text in each thread (every import writes the same few).
#include <string_view>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// StrLabelled(label, value, true).
CString ImportLabelled(const CString& label, const CString& value);
// The same with the label of the string id.
CString ImportLabelledFromId(UINT labelId, const CString& value);
// The same appended to text, without a line made on the way.
void AppendImportLabelled(CString& text, const CString& label, const CString& value);
void AppendImportLabelledFromId(CString& text, UINT labelId, const CString& value);
// The padded label alone, StrLabelled(label, "", true): valid until the next call in the thread.
const CString& ImportPaddedLabel(std::string_view label);
// The same for the label of a string id, kept by the id (its text never changes while the
// program runs), so no text is loaded or looked up by its letters.
const CString& ImportPaddedLabelFromId(UINT labelId);
// The same for the texts of two ids joined as words (StrAppendWord), "Declared Task".
const CString& ImportPaddedLabelFromIds(UINT first, UINT second);
