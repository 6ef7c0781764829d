#pragma once
// FDatePicker and FTimePicker: a dialog's date-and-time picker for one FDate or one FTime, in
// fixed display formats. A picker without a value (its check box cleared) reads as the
// undefined date or time.
#include "platform/mfc/date_time_ctrl.h"

class FDate;
class FTime;

class FDatePicker : public CDateTimeCtrl {
 public:
  // " Tue 5 Mar 2024". 1 once attached and formatted, whatever the date gave; "DatePkr:Sub:E001"
  // when the format is refused.
  int SubclassItem(UINT id, CWnd* dialog, const FDate* date);
  // "DatePkr:SetDat:E001" and 0 when the picker refuses the date (the undefined date among them).
  int SetDate(const FDate* date);
  FDate GetDate() const;
};

// The time of day is shown and read as stored, never moved into local time: the picker's clock
// shows the stored seconds whatever the time zone.
class FTimePicker : public CDateTimeCtrl {
 public:
  // "  07 : 08 : 09". As the date picker, with "TimePkr:Sub:E001".
  int SubclassItem(UINT id, CWnd* dialog, const FTime* time);
  // The seconds as a moment after 1970-01-01 00:00 UTC, shown in UTC; "TimePkr:SetTim:E001" and
  // 0 when refused.
  int SetTime(const FTime* time);
  // The picker's moment back in seconds (the low 32 bits), with the duration picture.
  FTime GetTime() const;
};
