#pragma once
// What the report-style list wrappers share: attaching to a dialog's list control, columns from
// definition texts (nested CSV: heading, key, width in average characters, alignment "L" or
// "R", else centred) that fill the client width, and rows whose cells come from a string map
// by the columns' keys.
#include "platform/core/types.h"

class CImageList;
class CListCtrl;
class CString;
class CWnd;
class FDefinitionList;
class FStringMap;

// Subclasses the dialog's item, makes room for 1000 rows, sets the small images (none: kept)
// and moves the control to the rectangle when it lies within the coordinate limits.
BOOL AttachReportList(CListCtrl& list, UINT id, CWnd* dialog, const RECT& rect, CImageList* smallImages);
// The alignment of a definition's part 3 (case-sensitive first letter).
int ReportColumnFormat(const CString& alignment);
// Inserts one column per definition, each as wide as its characters or its heading plus one
// character, whichever is wider, and widens the last to the client width.
void InsertReportColumns(CListCtrl& list, const FDefinitionList& columns);
// Inserts a row at the index whose first text is the index, with the mask's other fields (the
// image 0, the data), then sets every column's text to the map's value for its key. The row's
// index, or -1.
int InsertReportRow(CListCtrl& list, int index, const FStringMap& values, const FDefinitionList& columns, UINT mask,
                    LPARAM data);
