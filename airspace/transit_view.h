#pragma once
// FTransitView: the airspace transits of one flight, in a docking frame of kind 6 along the
// bottom edge; its window answers WM_QUERY_PROCESS with 5. So far it hands its frame the
// settings and takes the flight and transit posted with WM_SHOW_TRANSITS; stepping through
// the transits comes with the airspace analysis.
#include "platform/mfc/view.h"

class FTransitView : public CView {
  DECLARE_DYNCREATE(FTransitView)

 public:
  static constexpr int kViewId = 5;

  // The flight shown while the document still holds it, else none (and it is forgotten).
  CObject* GetFlight();
  LPARAM GetTransit() const { return transit_; }

  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // A posted flight that has left the document's list meanwhile is dropped with its message.
  void OnShowTransits(CObject* flight, LPARAM transit);

  CObject* flight_ = nullptr;  // not owned
  LPARAM transit_ = 0;
};
