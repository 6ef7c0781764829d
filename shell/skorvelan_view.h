#pragma once
// FSkorvelanView: the view base of the flight document's drawn views (the main map, the
// barograph, the instrument panel). It lets the replay take its keys first, brings the
// current activity's window forward when it is activated, and gives the extent that shows the
// document's work.
#include "platform/mfc/dynamic_creation.h"
#include "ui/view.h"

class FGridRect;

class FSkorvelanView : public FView {
  DECLARE_DYNCREATE(FSkorvelanView)

 public:
  // The current document's replay control first: a key it takes goes no further.
  BOOL PreTranslateMessage(MSG* msg) override;
  // Once activated, WM_ACTIVATE_PREFERRED_CHILD is posted to the main frame.
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

  // Every open flight and the current task, widened by 2000 m on each side; without either the
  // current chart's rectangle, and undefined without a chart.
  FGridRect GetDocumentExtent() const;
};
