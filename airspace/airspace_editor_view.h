#pragma once
// FAirspaceEditorView: the view of the airspace-editing activity, in a docking frame of kind 4
// along the bottom edge. So far it hands its frame the settings, answers as the activity's
// window and, as it goes, ends the activity while that is still airspace editing; the editing
// comes with the airspace editor.
#include "platform/mfc/view.h"

class FAirspaceEditorView : public CView {
  DECLARE_DYNCREATE(FAirspaceEditorView)

 public:
  static constexpr int kActivity = 4;

  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // Tells the views the editor closed (hint 4 with the airspace layer) and ends its activity.
  void OnDestroyEditor();
};
