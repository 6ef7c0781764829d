#pragma once
// FNotamBriefingView: the NOTAM viewer, a form (template 1153) in a docking frame of kind 5. It
// steps through the chart's NOTAMs that are not hidden: the text of each, its place in the list,
// a new or archive mark, its picture, and buttons to hide or protect it, show its Q-line circle
// and see why it is filtered or what its parsing warned about. Showing a NOTAM marks it viewed and
// brings it into view on the map. Cycle zooms the map to each part of the NOTAM in turn; Collect
// picks further NOTAMs on the map, printed with the current one by Print.
#include "shapes/entity_list.h"
#include "foundation/pointer_list.h"
#include "notam_ui/notam_graphic_window.h"
#include "ui/form_view.h"

class FAirspace;
class FNotamEntity;

class FNotamBriefingView : public FFormView {
  DECLARE_DYNCREATE(FNotamBriefingView)

 public:
  FNotamBriefingView();
  ~FNotamBriefingView() override;

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC*) override {}
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void Refresh() override { ShowCurrentNotam(); }

  // A content notice: kind 13 for NOTAM notices, 12 for airspace ones, with its change code.
  void RebuildViewerList(int kind, int code);
  void ShowCurrentNotam();
  void SetButtons();

  FNotamEntity* GetCurrentNotam() const;
  const FPointerList& GetViewerList() const { return list_; }
  const FEntityList& GetCollection() const { return collection_; }
  const FPointerList& GetZoomList() const { return zoom_; }
  int GetHiddenCount() const { return hidden_; }

  const FNOTAMGraphicWindow& GetGraphicWindow() const { return graphic_; }

  static constexpr UINT kFormId = 1153;
  static constexpr int kGraphic = 1311;
  static constexpr int kTextPane = 1227;
  static constexpr int kTop = 10212, kUp = 10238, kDown = 10239, kBottom = 10213;
  static constexpr int kQCircle = 1364, kWarn = 1365, kExplain = 1366, kCycle = 1367;
  static constexpr int kHide = 10240, kProtect = 10242, kCollect = 1362, kPrint = 9268;
  // The kind the airspace layer's NOTAM pick asks the main frame's windows for.
  static constexpr int kWindowKind = 6;

 private:
  void SetCurrentAt(int index);
  void Step(int button);
  BOOL IsChecked(int id) const;
  void SetChecked(int id, BOOL checked);
  void OnHideOrProtect(int button);
  void OnQCircle();
  // "Warn" (the parse messages) and "Explain" (the hide reasons).
  void Explain(UINT captionId);
  // The map to the next part of the NOTAM, past the last to the whole NOTAM.
  void Cycle();
  // The parts Cycle steps through: the coordinates and reference drawings, else the zones
  // referred to; none for one part or while the Q circle stands for the NOTAM.
  void RebuildZoomList();
  void OnCollect();
  // Ends the collect tool when it is the document's current one.
  void EndCollectTool();
  void ReleaseCollect();
  // The picked map feature's NOTAM added to or taken out of the collection; 0 when the feature
  // is of no NOTAM of the list, or of the current one.
  LRESULT OnFeaturePicked(WPARAM layerId, LPARAM feature);
  void Print();
  CString MakeCaption(BOOL isNew) const;
  FAirspace* Airspace() const;
  // The airspace layer drops its marks, unless its own window is open and keeps them.
  void ClearMapMarks();

  FPointerList list_;
  FEntityList collection_;
  FPointerList zoom_;
  FNOTAMGraphicWindow graphic_;
  int hidden_ = 0;
  int remembered_ = 0;
};
