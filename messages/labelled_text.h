#pragma once
// Labelled lines of reports and traces: the label (in title case when asked), a colon, blanks
// up to a column width and the value: "Distance: 312 km", or "Distance:     312 km" at 14.
#include "platform/core/cstring.h"

// Passed as width: the default, the label and its colon and one blank.
constexpr int kStrDefaultWidth = -2147483647 - 1;

// Words that keep their capitals in title-cased labels.
extern const char kStrLabelKeepWords[];

CString StrLabelledText(const CString& label, const CString& value, bool titleCase, int width);
CString StrLabelled(const CString& label, const CString& value, bool titleCase, int width = kStrDefaultWidth);
CString StrLabelledNumber(const CString& label, int number, bool titleCase);
CString StrLabelledFromId(UINT labelId, const CString& value, bool titleCase);
CString StrLabelledNumberFromId(UINT labelId, int number, bool titleCase);
