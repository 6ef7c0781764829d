/*
 * Builds a date field out of day, month and year elements with separators between, and converts
 * between their texts and an FDate. GetDate does more than read: on a faulty date it moves the
 * focus to the element at fault, and OnElementKillFocus calls it for that effect. Disabling the
 * window hides the three elements and makes GetDate give the undefined date.
 */
#include "ui/date_wnd.h"

#include "platform/win/painting.h"
#include "platform/win/window_messages.h"
#include "foundation/string_ids.h"

namespace {

// The fault of the parts as the date's validation orders them: the last one found of day not
// numeric, month not numeric, year not numeric, month out of range, day out of range.
UINT LastFault(LONG flags) {
  // Each test overwrites the one before, so a day not numeric together with a month out of range
  // gives kIdsMonthOutOfRange.
  UINT fault = 0;
  if (flags & (kDateDayNotNumeric | kDateDayLength)) fault = kIdsDayNotNumeric;
  if (flags & (kDateMonthNotNumeric | kDateMonthLength)) fault = kIdsMonthNotNumeric;
  if (flags & (kDateYearNotNumeric | kDateYearLength)) fault = kIdsYearNotNumeric;
  if (flags & kDateMonthRange) fault = kIdsMonthOutOfRange;
  if (flags & kDateDayRange) fault = kIdsDayOutOfRange;
  return fault;
}

}  // namespace

CDateWnd::CDateWnd(int elementFlags)
    : CCompoundWnd(elementFlags),
      day_(kElementRightAligned | kElementReportsKillFocus, 31, 1),
      month_(kElementPictureFormat | kElementReportsKillFocus, 12, 1) {}

int CDateWnd::SubclassItem(UINT id, CWnd* dialog, const FDate* date) {
  CCompoundWnd::SubclassItem(id, dialog);
  day_.Create(kDayElement, "00", this);
  day_.SetRange(31, 1);
  firstSeparator_.Create(0xFFFF, this, " / ", TRUE);
  month_.Create(kMonthElement, "00", this);
  month_.SetRange(12, 1);
  secondSeparator_.Create(0xFFFF, this, " / ", TRUE);
  year_.Create(kYearElement, "0000.", this);
  CentreElements();
  if (!date || date->CompareToZeroDate())
    Disable();
  else
    SetDate(date);
  return 1;
}

void CDateWnd::SetDate(const FDate* date) {
  // The field also stays enabled or disabled as it was: after a start with the zero date, Enable
  // has to be called as well.
  if (!date || date->CompareToZeroDate()) return;
  day_.SetWindowText(date->GetDayText(FALSE).GetString());
  month_.SetWindowText(date->GetMonthText(FALSE).GetString());
  year_.SetWindowText(date->GetYearText(FALSE).GetString());
}

FDate CDateWnd::GetDate() {
  FDate date;
  date.SetFromParts(day_.GetText(), month_.GetText(), year_.GetText(), FALSE);
  // Checked before the faults, so the parts of a disabled field cause no beep and take no focus.
  if (!IsWindowEnabled()) return FDate();
  const UINT fault = LastFault(date.GetFlags());
  if (fault == 0) return date;
  if (fault == kIdsMonthNotNumeric || fault == kIdsMonthOutOfRange)
    month_.SelectAndFocus(TRUE);
  else if (fault == kIdsYearNotNumeric)
    year_.SelectAndFocus(TRUE);
  else
    day_.SelectAndFocus(TRUE);
  return FDate();
}

void CDateWnd::ShowParts(int command) {
  day_.ShowWindow(command);
  month_.ShowWindow(command);
  year_.ShowWindow(command);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::InvalidateRect(firstSeparator_.m_hWnd, nullptr, TRUE);
  ::InvalidateRect(secondSeparator_.m_hWnd, nullptr, TRUE);
}

void CDateWnd::Enable() {
  EnableWindow(TRUE);
  ShowParts(SW_SHOW);
}

void CDateWnd::Disable() {
  EnableWindow(FALSE);
  ShowParts(SW_HIDE);
}

void CDateWnd::OnElementKillFocus(CWnd* newFocus) {
  // Moves between the field's own elements are let through, so a date that is wrong for the moment
  // can be finished.
  if (IsWindowEnabled() && !HasElement(newFocus ? newFocus->m_hWnd : nullptr)) GetDate();
}
