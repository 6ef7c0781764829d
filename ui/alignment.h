#pragma once
// FAlignment: where a window stood in its parent's client area when it was measured, and how it
// is anchored there: 1 left, 2 top, 4 right, 8 bottom (5 and 10 stretch), 16 centred
// horizontally, 0 never moved. Applying it re-places the window from that baseline, so
// repeated resizing of the parent never accumulates rounding.
#include "foundation/object.h"
#include "foundation/rect.h"

class CWnd;

class FAlignment : public FObject {
 public:
  static constexpr int kLeft = 1;
  static constexpr int kTop = 2;
  static constexpr int kRight = 4;
  static constexpr int kBottom = 8;
  static constexpr int kCentre = 16;

  // The given mode, measured on the window when there is one.
  FAlignment(int mode, CWnd* window);
  // Mode derived from the window's nearer edges (ties go to right and bottom): 3, 6, 9 or 12;
  // mode 0 without a window.
  explicit FAlignment(CWnd* window = nullptr);
  FAlignment(const FAlignment&) = default;
  FAlignment& operator=(const FAlignment&) = default;
  ~FAlignment() override = default;

  // Measures both rectangles anew, keeping the mode.
  void Rebaseline(CWnd* window);
  void Apply(CWnd* window, BOOL repaint) const;
  // Moves the window (keeping its size) so that its top is the parent coordinate.
  void MoveTopTo(CWnd* window, LONG top, BOOL repaint);

  int GetMode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  const FRect& GetWindowRect() const { return windowRect_; }
  const FRect& GetParentRect() const { return parentRect_; }

 private:
  int mode_ = 0;
  FRect windowRect_;
  FRect parentRect_;
};

// Trace text: the mode and both rectangles.
CString StrDescribeAlignment(const FAlignment& alignment);
