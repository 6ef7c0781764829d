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
// A double by a digit picture; an empty picture is "99999999990.0999999999999999".
CString StrLabelledDecimal(const CString& label, double value, const CString& picture, bool titleCase);
CString StrLabelledDecimalFromId(UINT labelId, double value, const CString& picture, bool titleCase);

// Appends the labelled text (title case) and one blank.
CString& StrAppendLabelled(CString& target, UINT labelId, const CString& value);
// Appends the labelled text (title case) as a paragraph: CR LF, the line, CR LF.
CString& StrAppendLabelledLine(CString& target, UINT labelId, const CString& value);
// The value written after the label (as StrAppendLabelled writes it) up to the end of its
// line; empty when the label is absent.
CString StrFindLabelledValue(const CString& text, UINT labelId);
