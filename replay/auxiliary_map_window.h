#pragma once
// The instrument panel's small map: FAuxiliaryMapWindow, a collapsible section whose content
// holds FTrackWindow, a square map window with the current task, the open flights with their
// replay positions, and the outline of the main map's view (FFrameLayer).
#include <memory>

#include "map/oro_window.h"
#include "ui/clam_window.h"

class FTrackWindow : public ROroWindow {
 public:
  static constexpr UINT kId = 113;
  static constexpr COLORREF kBackground = RGB(40, 45, 65);
  static constexpr DWORD kWindowKind = 2;

  // Named "Panel Track", with its task, flight and frame layers, in that order.
  FTrackWindow();

  // The map window at the rectangle made square (bottom = top + width).
  BOOL Create(UINT id, const RECT& rect, CWnd* parent);
  const FRect& GetCreatedRect() const { return createdRect_; }

  // A pointer over the map while the application is active tells the views (hint 0).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  FRect createdRect_;
};

class FAuxiliaryMapWindow : public FClamWindow {
 public:
  static constexpr UINT kId = 125;

  FAuxiliaryMapWindow();
  ~FAuxiliaryMapWindow() override;

  // The section, then its map in the content at the content's width; 0 when either could not
  // be made.
  int Create(UINT id, CWnd* parent, const RECT& rect) override;
  // Folded away, the section keeps only its strip.
  void FitToContents() override;
  // The content's child of id 113; null before Create.
  FTrackWindow* GetMap();

 private:
  std::unique_ptr<FTrackWindow> map_;
};
