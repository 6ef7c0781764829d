#pragma once
// FStatusBar: the framework's status bar with the frame's progress display. A progress shows
// its caption in the message pane and, when it counts steps, a frame after the caption that
// fills from the left as the steps come (WM_PROGRESS_STEP adds, WM_PROGRESS_SET places). The
// bar is drawn at once on every step, so it moves while a long import keeps the loop busy, but
// reaches the screen at most every few tens of milliseconds.
#include "foundation/rect.h"
#include "platform/mfc/status_bar.h"

class CDC;

class FStatusBar : public CStatusBar {
 public:
  // The progress colour, palette-relative in the original (0x02606030).
  static constexpr COLORREF kProgressColour = 0x00606030;
  // The least time between two showings of the progress while the loop is blocked.
  static constexpr DWORD kShowInterval = 40;

  FStatusBar() = default;
  ~FStatusBar() override = default;

  // The caption (a string id) in the message pane; with steps above 0 the progress frame after
  // it, outlined, with an empty bar.
  virtual void BeginProgress(UINT captionId, LPARAM steps);
  // No progress: total and position 0, both rectangles empty, the bar drawn again.
  virtual void ResetProgress();
  // The bar's width for the position, rounded half away from zero and never wider than the
  // frame (a position past the total keeps to the frame), filled from the frame's left.
  void DrawProgress();
  // A step (WM_PROGRESS_STEP adds the value) or a place (WM_PROGRESS_SET) while a progress
  // counts steps. The frame calls it directly: a message per imported line costs more than the
  // line's own reading.
  virtual void AdvanceProgress(UINT message, LPARAM value);

  LPARAM GetProgressTotal() const { return total_; }
  LPARAM GetProgressPosition() const { return position_; }
  const FRect& GetProgressFrame() const { return frame_; }
  const FRect& GetProgressBar() const { return bar_; }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // The panes, then the progress as it stands (a repaint keeps it).
  void DrawBar(CDC* dc) override;

 private:
  void DrawFrame(CDC* dc) const;
  void FillBar(CDC* dc, BOOL grownOnly = FALSE);

  LPARAM total_ = 0;
  LPARAM position_ = 0;
  FRect frame_;
  FRect bar_;
};
