#pragma once
// FNotamBriefingView: the NOTAM briefing, in a docking frame of kind 5 along the bottom edge.
// So far it hands its frame the settings; the briefing comes with the NOTAMs.
#include "platform/mfc/view.h"

class FNotamBriefingView : public CView {
  DECLARE_DYNCREATE(FNotamBriefingView)

 public:
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
};
