#pragma once
// The airspace browser: a docking frame of kind 7 along the left edge and its form (1229): the
// chart airspace as a tree of groups, "&Map" to mark the chosen entity on the map and show it
// in an open airspace inspector, and "&Close". Its width is kept under "SETTINGS,
// AirspaceBrowser" from one opening to the next.
#include "airspace_ui/airspace_browser_tree.h"
#include "platform/mfc/image_list.h"
#include "shell/docking_frame.h"
#include "ui/button.h"
#include "ui/form_view.h"

class FAirspaceBrowserFrame : public FDockingFrame {
  DECLARE_DYNCREATE(FAirspaceBrowserFrame)
};

class FAirspaceBrowserView : public FFormView {
  DECLARE_DYNCREATE(FAirspaceBrowserView)

 public:
  static constexpr UINT kFormId = 1229;
  static constexpr int kTreeId = 1297;
  static constexpr int kMapButton = 153;
  static constexpr UINT kIconsBitmap = 1230;

  FAirspaceBrowserView();

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Enter runs "&Map" while it is enabled; the replay control sees every key first.
  BOOL PreTranslateMessage(MSG* msg) override;

  void BuildTree(BOOL withNotams = TRUE);
  // Enabled and the default while an entity node (one without children) is selected.
  void UpdateMapButton();
  // The selected entity marked on the map and shown in an open airspace inspector; nothing
  // when the airspace no longer holds it.
  void OnMap();
  // A double click on an entity: "&Map", and the airspace inspector opened on the entity when
  // no layer window is open.
  void OnDoubleClick();

  FAirspaceBrowserTree& GetTree() { return tree_; }

 private:
  // "Airspace - " and the airspace's file title.
  void ShowCaption();
  void OnDestroyView();

  CImageList icons_;
  FAirspaceBrowserTree tree_;
  FButton mapButton_;
  FButton closeButton_;
};
