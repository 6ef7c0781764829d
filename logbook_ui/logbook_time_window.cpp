/*
 * Turns a placeholder control into an hours and minutes field described by the control's own
 * caption. Subclass reads the caption, creates the elements it asks for and splits the duration
 * between them; GetMinutes puts the elements' values together again.
 */
#include "logbook_ui/logbook_time_window.h"

#include "foundation/digit_picture.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"

FLogbookTimeWindow::FLogbookTimeWindow(int hoursStyle, int minutesStyle)
    : CCompoundWnd(0), hours_(hoursStyle | kElementRightAligned, 0, 0),
      minutes_(minutesStyle | kElementPictureFormat, 0, 0) {}

BOOL FLogbookTimeWindow::Subclass(UINT id, CWnd* dialog, LONG minutes) {
  if (!CCompoundWnd::SubclassItem(id, dialog)) return FALSE;
  CString caption;
  GetWindowText(caption);
  // The caption splits into kind, an unused item, picture, hours maximum, hours minimum and
  // minutes maximum.
  const FNestedCSVList items(caption, FALSE, TRUE);
  const CString kind = items.GetCount() > 0 ? items.GetHead() : CString();
  // The comparison is exact, so "%lt" is refused.
  if (kind != CString("%LT")) {
    ReportDefinition("TimWnd:Sub:E001", StrJoin(StrTraceText(kind), StrTraceText(caption)));
    return FALSE;
  }
  const CString picture = items.GetAt(2);
  // Without a colon the whole picture belongs to the hours and no minutes element is created: 185
  // minutes show as 3 and read back as 180.
  const int colon = picture.Find(':');
  const CString hoursPicture = colon < 0 ? picture : picture.Left(colon);
  const CString minutesPicture = colon < 0 ? CString() : picture.Mid(colon + 1);
  if (!hours_.Create(kHoursElement, hoursPicture, this)) {
    ReportDefinition("TimWnd:Sub:E002", StrJoin(StrTraceText(hoursPicture), StrTraceText(caption)));
    return FALSE;
  }
  hours_.SetRange(ReadElementInteger(items.GetAt(3)), ReadElementInteger(items.GetAt(4)));
  hours_.SetWindowText(FormatByPicture(minutes / 60, hoursPicture).GetString());
  if (!minutesPicture.IsEmpty()) {
    separator_.Create(kSeparator, this, " : ", TRUE);
    if (!minutes_.Create(kMinutesElement, minutesPicture, this)) {
      ReportDefinition("TimWnd:Sub:E003", StrJoin(StrTraceText(minutesPicture), StrTraceText(caption)));
      return FALSE;
    }
    minutes_.SetRange(ReadElementInteger(items.GetAt(5)), 0);
    minutes_.SetWindowText(FormatByPicture(minutes % 60, minutesPicture).GetString());
  }
  // Comes after the texts are set, so that the starting value does not count as an edit.
  SetChanged(FALSE);
  CentreElements();
  return TRUE;
}

// An element without a window counts as 0, which covers hours-only and incomplete fields.
LONG FLogbookTimeWindow::GetMinutes() const {
  const LONG hours = hours_.m_hWnd ? hours_.GetValue() : 0;
  return hours * 60 + (minutes_.m_hWnd ? minutes_.GetValue() : 0);
}
