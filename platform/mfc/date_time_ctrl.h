#pragma once
// CDateTimeCtrl: the framework's object on a date-and-time picker (platform/win/date_time_picker.h).
#include "platform/core/clock.h"
#include "platform/mfc/wnd.h"

class CDateTimeCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Null restores the style's own format.
  BOOL SetFormat(LPCTSTR format);
  // Null clears the check box of a DTS_SHOWNONE picker (GDT_NONE).
  BOOL SetTime(const SYSTEMTIME* time);
  // GDT_VALID, GDT_NONE or GDT_ERROR.
  DWORD GetTime(SYSTEMTIME* time) const;
};
