#pragma once
// The date-and-time picker control class "SysDateTimePick32": one SYSTEMTIME shown in a display
// format (DTM_SETFORMAT: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh H HH, m mm, s ss, t tt,
// text between single quotes shown as it is, '' a quote). With DTS_SHOWNONE a check box at the
// left says whether there is a value at all: cleared, DTM_GETSYSTEMTIME answers GDT_NONE. Left
// and Right choose a field, Up and Down step it; a click or Space on the check box toggles it.
#include <string>

#include "platform/core/clock.h"
#include "platform/win/window_types.h"

inline constexpr const char* DATETIMEPICK_CLASS = "SysDateTimePick32";

constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;

// wParam GDT_VALID or GDT_NONE, lParam the SYSTEMTIME: TRUE, or FALSE for a time out of range,
// or GDT_NONE without DTS_SHOWNONE.
constexpr UINT DTM_GETSYSTEMTIME = 0x1001;  // lParam SYSTEMTIME*: GDT_VALID, GDT_NONE or GDT_ERROR
constexpr UINT DTM_SETSYSTEMTIME = 0x1002;
constexpr UINT DTM_SETFORMAT = 0x1005;  // lParam the format (null: the style's own); TRUE

constexpr LRESULT GDT_ERROR = -1;
constexpr LRESULT GDT_VALID = 0;
constexpr LRESULT GDT_NONE = 1;

namespace platform {

void RegisterDateTimePickerClass();

// The text a picker shows for t in the format (for the control and its tests).
std::string FormatPickerTime(const std::string& format, const SYSTEMTIME& t);
// Whether t is a date and time the control takes (years 1601 to 9999, a real day of the month).
bool IsPickerTimeValid(const SYSTEMTIME& t);

}  // namespace platform
