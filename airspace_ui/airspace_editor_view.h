#pragma once
// FAirspaceEditorView: the view of the airspace-editing activity, in a docking frame of kind 4
// along the bottom edge. It steps through every zone of the chart airspace (at any depth), shows
// the zone's title, label, notes, type, class, base and top for changing, adds, moves and
// deletes its labels, deletes zones (with a segment and path left empty) and marks zones to find
// them again. Changes go straight into the airspace's entities; the airspace's save stores them.
//
// The lists refer to entities and commands the airspace owns: before each use the current zone
// is looked up in the chart airspace, and a NOTAM merge or clearing reloads them, so a zone
// freed under the open view is never read.
#include <vector>

#include "foundation/pointer_list.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form_view.h"
#include "ui/icon_button.h"
#include "ui/p_toggle_button.h"

class FAirspace;
class FAirspaceEntity;
class FCommand;
class FDrawingEntity;
class ROroFeature;

class FAirspaceEditorView : public FFormView {
  DECLARE_DYNCREATE(FAirspaceEditorView)

 public:
  static constexpr int kActivity = 4;
  static constexpr UINT kFormId = 1144;
  static constexpr int kViewId = 0;
  static constexpr int kTitle = 10236, kLabel = 258, kNotes = 10234, kBase = 259, kTop = 260;
  static constexpr int kType = 1177, kClass = 1321, kName = 1289, kZoom = 3;
  static constexpr int kFirst = 10212, kUp = 10238, kDown = 10239, kLast = 10213, kSetMark = 341, kFindMark = 342;
  static constexpr int kNewLabel = 1319, kDeleteLabel = 1322, kReplace = 10122, kApply = 1213, kDeleteZone = 10235;
  // The zone mark.
  static constexpr DWORD kFlagMark = 16;

  FAirspaceEditorView();

  // The zone shown while the chart airspace still holds it, else null.
  FAirspaceEntity* GetCurrentZone() const;
  FCommand* GetCurrentLabel() const;
  int GetCurrentIndex() const { return current_; }
  int GetZoneCount() const { return static_cast<int>(zones_.size()); }
  int GetLabelCount() const { return static_cast<int>(labels_.GetCount()); }

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC*) override {}
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  void LoadZones();
  // The view's refresh: the zone's fields, caption and marks; the label feature's command
  // becomes the current label.
  void ShowEntity(ROroFeature* labelFeature);
  void Refresh() override { ShowEntity(nullptr); }
  void SelectLabel();
  void UpdateButtons();
  void Step(int id);
  void OnApply();
  void OnNewLabel();
  void OnDeleteLabel();
  void OnDeleteZone();
  void OnReplace();
  void OnSetMark();
  void OnFindMark();
  void OnZoom();
  // The posted feature when the airspace layer of the map still holds it under its serial.
  ROroFeature* LiveFeature(WPARAM wParam, ROroFeature* posted) const;
  // The map's label drag (0x8028) and pick (0x802A).
  void OnLabelMoved(ROroFeature* feature);
  void OnFeaturePicked(ROroFeature* feature);

 private:
  void OnDestroyEditor();
  void DropNotamZones();
  BOOL IsModified() const;
  BOOL IsFieldFocused() const;
  void ClearModified();
  // The label moved by the arrow key, or the hint without a label on its key-up.
  void MoveLabelByKey(WPARAM key);
  void PostHint(WPARAM hint, const void* object) const;
  void RememberCurrent();

  // The zones are about to be deleted (hint 5): the list is made again before its next use.
  void ReloadIfStale();
  FAirspaceEntity* ZoneAt(int index) const;
  int IndexOfZone(const FDrawingEntity* entity) const;

  std::vector<FAirspaceEntity*> zones_;  // the airspace's zones, not owned
  bool stale_ = false;
  FPointerList labels_;  // the current zone's label commands, not owned
  int current_ = -1;
  int currentLabel_ = -1;
  int rememberedZone_ = -1;
  int rememberedLabel_ = -1;
  FEdit title_, label_, notes_, base_, top_;
  FComboBox type_, class_;
  PToggleButton zoom_;
  FIconButton steps_[4];
  FIconButton setMark_, findMark_;
  FButton close_;
};
