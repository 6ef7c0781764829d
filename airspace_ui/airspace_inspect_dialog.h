#pragma once
// The airspace inspector ("Inspect Airspace"): the zone the pilot points at on the map, or that
// the browser or the transit view names, with its limits and notes. It is the airspace layer's
// window (kind 1, subject 9350); "&Zoom" decides whether the map only marks the zone or brings
// it into view. Inspecting the zone shown again, or nothing, closes it.
//
// A feature is never read after it was handed over: its entity is taken at once and looked up
// in the chart airspace before each use, since NOTAM merges free zones and their features
// while the inspector stays open.
#include "ui/dialog.h"
#include "ui/p_toggle_button.h"

class FAirspaceEntity;
class FDrawingEntity;
class ROroFeature;

class FAirspaceInspectDialog : public FModelessDialog {
 public:
  static constexpr UINT kTemplateId = 1169;
  static constexpr int kZoomId = 3;
  static constexpr int kTextId = 1233;
  static constexpr int kExportId = 1230;
  static constexpr int kWindowKind = 1;

  FAirspaceInspectDialog(const ROroFeature* feature, DWORD placement);
  // A new one, modeless, deleting itself when its window goes; null when it could not be made
  // (or closed at once: the feature shows no zone).
  static FAirspaceInspectDialog* Open(const ROroFeature* feature, DWORD placement);

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The zone (or segment, or waypoint) the entity belongs to; closes for none or for the one
  // already shown.
  void ShowEntity(FDrawingEntity* entity);
  // The inspected entity again while the airspace still holds it; else closes.
  void Refresh();
  void OnInspectFeature(const ROroFeature* feature);
  void OnInspectObject(FDrawingEntity* entity);
  void OnUpdateHint(WPARAM hint);
  void OnZoom();
  // "&Export": the zone shown as an XML file, at a path the pilot chooses.
  void OnExport();

  FDrawingEntity* GetShownEntity() const { return shown_; }
  BOOL IsZoomDown() const { return zoom_ && zoom_->IsPressed(); }

 private:
  // Hint 9 with the zone while "&Zoom" is down, else 0x10018.
  void TellViews() const;
  // With placement 8, the bottom edge to the top of the transit view's frame (else the NOTAM
  // viewer's) plus a caption's height.
  void PlaceAboveFrame();

  const ROroFeature* feature_;  // compared, never read after the constructor
  FDrawingEntity* inspected_ = nullptr;  // the feature's entity, not owned
  FDrawingEntity* shown_ = nullptr;  // not owned
  DWORD placement_;
  PToggleButton* zoom_ = nullptr;  // owned by the dialog once attached
};
