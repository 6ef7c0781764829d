/*
 * Wraps a date-and-time picker by turning each call into one DTM_ message to the window, which
 * holds the time and the format.
 */
#include "platform/mfc/date_time_ctrl.h"

#include "platform/win/date_time_picker.h"
#include "platform/win/standard_controls.h"

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Must come before CreateEx, which can only make a window of a class that is already registered.
  platform::RegisterStandardControls();
  // The rectangle holds edges but CreateEx wants a size: left 10 and right 110 give a width of
  // 100.
  return CreateEx(0, DATETIMEPICK_CLASS, "", style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, platform::SafeHwnd(parent),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

BOOL CDateTimeCtrl::SetFormat(LPCTSTR format) {
  return ::SendMessage(m_hWnd, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format)) != 0;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* time) {
  const WPARAM flag = time ? static_cast<WPARAM>(GDT_VALID) : static_cast<WPARAM>(GDT_NONE);
  return ::SendMessage(m_hWnd, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(time)) != 0;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* time) const {
  return static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
}
