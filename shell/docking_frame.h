#pragma once
// FDockingFrame: the MDI child frame of the airspace editor, the NOTAM briefing, the transits
// and the airspace browser. Its view's settings name the edge and size; the frame attaches
// itself to that edge of the MDI client, gives way to frames docking beside it, and
// minimises when another claims its edge (the one docked last stays). Every change is told to
// the main frame's windows by sent messages, so the map refits before the change returns.
#include "foundation/rect.h"
#include "platform/win/window_types.h"
#include "shell/child_frame.h"
#include "ui/alignment.h"

class FDockingFrame : public FChildFrame {
  DECLARE_DYNCREATE(FDockingFrame)

 public:
  // The rectangle, in MDI-client coordinates, the frame takes on its settings' edge: the
  // client's full length along the edge, the wanted size plus the frame's borders across it.
  // Along the bottom it stands on the top children docked there (the barograph) when it fits.
  FRect GetDockRect() const;
  // Not minimised and on the dock rectangle's edge.
  BOOL IsDocked() const;
  void Dock(BOOL repaint);
  const FAlignment& GetAlignment() const { return alignment_; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The view names the frame ("NOTAM - ...", "Airspace - ..."): the document's title, which
  // the framework gives its frames when a flight opens or closes, never replaces it.
  void OnUpdateFrameTitle(BOOL) override {}
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void GiveWay(int kind, int mode);
  // A minimised frame's icon off the frame of the kind that took its edge.
  void KeepIconClearOf(int kind, int mode);
  void RenewAlignment();
  FRect GetRectInClient() const;
  HWND GetMainFrameHandle() const;
  // The bottom edge above the shown top children that reach the client's bottom, when a pane
  // of the height fits above them; else the bottom itself.
  LONG BottomClearOfTopChildren(LONG bottom, LONG height) const;
  // Docked along the bottom, the frame moves up or down onto its dock rectangle's bottom as the
  // barograph opens, moves or closes beneath it, keeping its height.
  void FollowTopChildren();

  FAlignment alignment_;
};
