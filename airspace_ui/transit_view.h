#pragma once
// FTransitView: the airspace transits of one flight, one at a time, in a docking frame of kind 6
// along the bottom edge; its window answers WM_QUERY_PROCESS with 5. Each transit shown marks
// its zone on the map and zooms to its fixes; the caption counts "3/5"; the step buttons and
// the page keys move through the list. The row is the transits dialog's (thumbnail, zone and
// limits, entry, exit) under the same column headings. The list refers to the transits of the flight's
// analysis, copied again whenever the analysis is rebuilt.
#include "airspace_ui/airspace_transit_dialog.h"
#include "flight/flight_handle.h"
#include "foundation/pointer_list.h"
#include "ui/button.h"
#include "ui/column_heading.h"
#include "ui/form_view.h"
#include "ui/heading_static.h"
#include "ui/icon_button.h"

class FTransitResult;

class FTransitView : public FFormView {
  DECLARE_DYNCREATE(FTransitView)

 public:
  static constexpr int kViewId = 5;
  static constexpr UINT kFormId = 1185;
  static constexpr int kRowList = 10109;
  static constexpr int kTop = 10212, kUp = 10238, kDown = 10239, kBottom = 10213, kSelect = 10218;

  FTransitView();

  // The flight shown while it is open, else none.
  CFlight* GetFlight() const { return flight_.Get(); }
  // The transit shown, null for none.
  FTransitResult* GetCurrent() const;
  int GetCurrentIndex() const { return current_; }
  int GetTransitCount() const { return static_cast<int>(transits_.GetCount()); }

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC*) override {}
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The replay control first; Page Up/Down, End and Home step when their button is enabled,
  // else beep.
  BOOL PreTranslateMessage(MSG* msg) override;

  // The transits of the flight's analysis, starting at the transit given (null: the first).
  void OnShowTransits(const FFlightHandle& flight, LPARAM transit);
  void Refresh() override;
  void UpdateButtons();
  void Step(int id);
  // The transit's fixes selected in the flight list; hint 42 posted.
  void OnSelect();

 private:
  void ShowCaption();
  void Empty();

  FColumnHeadingList columns_;
  FTransitsListbox row_;
  FIconButton steps_[4];
  FButton close_;
  FHeadingStatic headings_[3];
  FFlightHandle flight_;
  FPointerList transits_;  // the analysis's transits, not owned
  int current_ = -1;
};
