#pragma once
// FFlightRecorderView: the recorder window's form (template 1134): a tab strip over the pages
// of flights, waypoints, task and declaration, and the binding to the recorder's library,
// connected when the window opens and released when it closes. The pages are made when first
// shown and follow the document through its update hints.
#include <memory>

#include "foundation/item_list.h"
#include "foundation/rect.h"
#include "ui/form_view.h"
#include "ui/tab_control.h"

class FFRModelessDialog;
class FVolksloggerDLL;

// The four tabs as (id, caption); a tab's id, its item data, selects its page.
class FFlightRecorderTabs : public FTabControl {
 public:
  FFlightRecorderTabs();
  // False when any step fails.
  BOOL Create(UINT id, CWnd* view);
  // The selected tab's item data, -1 without a selection.
  int GetSelectedPage() const;

  static constexpr int kFlightsPage = 0;
  static constexpr int kWaypointsPage = 1;
  static constexpr int kTaskPage = 2;
  static constexpr int kDeclarationPage = 3;

 private:
  FItemList items_;
};

class FFlightRecorderView : public FFormView {
  DECLARE_DYNCREATE(FFlightRecorderView)

 public:
  FFlightRecorderView();
  ~FFlightRecorderView() override;

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The page area in the view's client coordinates: the rectangle of static 1198 extended to
  // include 1199's.
  FRect GetPageRect() const;
  void ShowFlightsPage();
  void ShowWaypointsPage();
  void ShowTaskPage();
  void ShowDeclarationPage();

  FVolksloggerDLL* GetRecorder() const { return recorder_.get(); }
  FFlightRecorderTabs& GetTabs() { return tabs_; }
  // Null until first shown, and again once its window is gone.
  FFRModelessDialog* GetPage(int pageId) const;

  static constexpr UINT kFormId = 1134;
  static constexpr int kTabsId = 1197;
  static constexpr int kTopLeftId = 1198;
  static constexpr int kBottomRightId = 1199;

 private:
  // The selected tab's page gets its refresh.
  void RefreshSelectedPage();
  void ShowPage(int pageId);
  // A frame caption: the view's title (the document's), the separator and the text.
  void SetCaptionWith(const CString& text, const CString& separator);
  void CentreFrame();

  FFlightRecorderTabs tabs_;
  std::unique_ptr<FVolksloggerDLL> recorder_;
  FFRModelessDialog* pages_[4] = {};
};
