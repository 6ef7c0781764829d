#pragma once
// FPanelClockWindow: the panel time in large figures with "UTC" and the current flight's date
// beside it.
#include "foundation/date.h"
#include "foundation/time_of_day.h"
#include "ui/window.h"

class FPanelClockWindow : public FWindow {
 public:
  static constexpr UINT kId = 126;
  FPanelClockWindow();
  // Bordered, the sample text's height in the large font plus 10; 0 without the fonts.
  int Create(UINT id, CWnd* parent, const RECT& rect);
  // The current flight's date (today without one) and the time (0 s when undefined); the
  // caller repaints.
  void SetTime(const FTime& time);
  const FDate& GetDate() const { return date_; }
  const FTime& GetTime() const { return time_; }
  // "Clock,13/05/21,12:34:56".
  CString GetReadingLine() const;

  void Paint(CDC* dc);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  using FWindow::Create;
  CString GetDateText(const char* separator) const;
  CString GetTimeText() const { return time_.GetString("24:00:00"); }

  FDate date_;
  FTime time_;
};
