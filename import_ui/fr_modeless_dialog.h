#pragma once
// FFRModelessDialog: the base of the recorder window's pages, a modeless dialog over the tab
// strip's body, placed on the view's page area. Its Close button closes the recorder window.
#include "ui/dialog.h"

class FFlightRecorderView;
class FListCtrl;

class FFRModelessDialog : public FDialog {
 public:
  FFRModelessDialog(UINT templateId, FFlightRecorderView* view);
  ~FFRModelessDialog() override = default;

  // Made modeless as a child of the view.
  BOOL CreatePage();
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // What the page does when the window is restored; nothing here.
  virtual void Refresh() {}

  FFlightRecorderView* GetView() const { return view_; }
  // Set by the pages whose recorder side holds data that may be sent.
  LONG GetChanged() const { return changed_; }
  void SetChanged(LONG changed) { changed_ = changed; }

  static constexpr int kCloseId = 9001;

 protected:
  // A report list where the template placed it, its columns from the definition text (heading,
  // row-map key, width in characters, alignment); false when it fails.
  BOOL SubclassList(FListCtrl& list, int id, const char* columns);
  // Enables the item, when the page has it.
  void EnableItem(int id, BOOL enable);

  FFlightRecorderView* view_;
  LONG changed_ = 0;
};
