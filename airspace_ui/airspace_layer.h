#pragma once
// FAirspaceLayer: the map layer of the chart's airspace (or of an airspace given to it). It
// owns one feature per zone and label, sorts them into two drawing passes by airspace type
// (controlled airspace, prohibited, restricted and danger areas and airways first, their
// outer lines under every inner line; the rest once, over them), draws them with the
// "Airspace" layer style, and builds its features again when the airspace changes. With
// shading on in the style it tints surface-based controlled airspace and aerodrome traffic
// zones, parachute jump zones, and a hatched inner margin of prohibited, restricted and danger
// areas, from one-bit masks made when the view changes.
#include <cstdint>
#include <memory>

#include "airspace_ui/kept_notam_margins.h"
#include "drawing/kept_plus_paths.h"
#include "graphics/monochrome.h"
#include "map/feature_list.h"
#include "map/oro_layer.h"

class FAirspace;
class FAirspaceEntity;
class CWnd;
class FCommand;
class FDrawFont;
class FMonoImage;
class ROroTransform;

class FAirspaceLayer : public ROroLayer {
 public:
  static constexpr LONG kLayerId = 9350;
  static constexpr const char* kDefaultStyle = "((32,32,80),(255,255,255)),(3,1),0";

  // A null airspace shows the current chart's.
  FAirspaceLayer(ROroWindow* window, FAirspace* airspace);
  ~FAirspaceLayer() override;

  // The layer's own airspace, else the current chart's; null without either.
  FAirspace* GetAirspace() const;

  void BuildFeatures() override;
  // Every feature gone, the passes emptied.
  void ClearLayer(BOOL refresh);
  // The features scaled, those in view sorted into the passes and the NOTAM list, and in
  // shaded mode the masks painted. Nothing is done again while the view is the one of the last
  // preparation (and its masks are there when shaded), except when printing.
  void Prepare(ROroContext* context) override;
  // The shading (when the option word has bit 0), then the passes.
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  // The three masks tinted onto the map; nothing without a current chart.
  void DrawShading(ROroContext* context, const FRect& pixels) override;
  int DrawSelection(ROroContext* context, const FRect& pixels) override;
  // The layer's table of update hints (airspace_layer_notices.cpp); the result tells the map
  // what to redraw: 8 the selections, 0x2001 everything.
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;
  // The airspace (12) and NOTAM (13) change notices by their code; another code is reported.
  DWORD DoContentChanges(ROroContext* context, LPARAM hint, DWORD code);
  // A NOTAM feature per NOTAM zone of the airspace, scaled, and listed when in view.
  void RebuildNotams(ROroContext* context);
  // Every NOTAM feature out of every list and deleted.
  void RemoveNotamFeatures();
  // The shading option of "MAP LAYER STYLES" moved on (0 and 1; anything else becomes 0).
  static void ToggleShading();
  // The filter of "MAP LAYER FILTERS" moved on ("waypoints" and "nothing", case kept).
  static void ToggleWaypointFilter();
  // A label moved by the editor (hint 23): follows it with the transient copy; without a label,
  // the first selected feature takes the copy's place (8).
  DWORD HandleLabelMoved(ROroContext* context, const FCommand* label);
  // Selected and posted to the current process's window; nothing while a label is dragged.
  void SelectForProcess(ROroContext* context, ROroFeature* feature);
  // At the head of the selection; the map redrawn when it is in view, else moved to it.
  void RevealFeature(ROroFeature* feature);
  // The feature (or child) showing the label command.
  ROroFeature* FindFeatureOfCommand(const void* command) const;

  // --- The pointer (airspace_layer_pointer.cpp): the select tool on the active layer, the
  // NOTAM briefing's pick tool and the airspace editor.
  enum class PointerTool { kNone, kSelect, kNotamPick, kEditor };
  PointerTool GetPointerTool() const;
  BOOL HandlesMouseMessage(UINT message) const override;
  DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) override;
  void OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) override;
  int OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) override;
  void ResetTransients(ROroContext* context, BOOL keepHitFeature) override;
  void OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) override;
  // The inspector (select tool) or the briefing's pick (NOTAM pick tool) for a posted feature.
  void OnInspectFeature(ROroContext* context, LONG layerId, ROroFeature* feature);
  void OpenInspector(ROroContext* context, ROroFeature* feature);
  // The briefing view (window kind 6) asked whether it lists the NOTAM: no beeps, yes toggles it
  // in the selection.
  void PickNotam(ROroFeature* feature);
  // The transient copy of the first selected feature, when the press is on it.
  BOOL BeginLabelDrag(const FPoint& pixel);
  DWORD TrackTransientLabel(ROroContext* context, const FPoint& pixel);
  void DrawTransient(ROroContext* context);
  // The entity's features selected and the map zoomed to them; a hidden airspace waypoint
  // among them switches the filter to show waypoints. 0 when the airspace lacks the entity.
  int ShowEntity(ROroContext* context, FAirspaceEntity* entity);

  // The style's colours, widths and shading option, and the filter, pushed on the context
  // (unless it has flag 0x40).
  void ReadStyles(ROroContext* context) const;
  void PopLayerStyles(ROroContext* context) const;

  // The label font, bold under context flag 0x2000; null (reported) without a context.
  FDrawFont* GetDefaultLabelFont(ROroContext* context);

  // The entity's features and its descendants' selected (after emptying the selection when
  // bit 0 of clear is set); null when the airspace does not hold the entity.
  FAirspaceEntity* SelectEntity(ROroContext* context, FAirspaceEntity* entity, BOOL clear);

  const FFeatureList& GetFirstPass() const { return firstPass_; }
  const FFeatureList& GetSecondPass() const { return secondPass_; }
  const FFeatureList& GetNotamList() const { return notams_; }
  const FMonochromeBitmap& GetTrafficMask() const { return trafficMask_; }
  const FMonochromeBitmap& GetParachuteMask() const { return parachuteMask_; }
  const FMonochromeBitmap& GetEmphasisMask() const { return emphasisMask_; }

  // The NOTAMs not selected framed by a translucent purple band inside their shapes.
  void DrawNotamMargins(ROroContext* context);
  // The selected NOTAMs' union framed by a dark band inside its outer outline, one outline for
  // adjoining NOTAMs, and lightened within.
  void DrawNotamSelection(ROroContext* context);
  // The four point symbols made for the context's scale step.
  void LoadSymbols(ROroContext* context);

  // The grid rectangle widened on every side by the size of a long label, so that labels
  // whose anchors lie just outside the view are placed too.
  FGridRect GetLabelMarginRect(ROroContext* context, const FGridRect& rect);

 protected:
  void SetAirspace(FAirspace* airspace) { airspace_ = airspace; }

 private:

  // The preparation would give what the last one gave.
  BOOL IsPrepared(ROroContext* context, BOOL shaded) const;
  void ResetMasks();
  // The hit under the pointer for the tool (the NOTAM list's last for the pick tool); a hidden
  // entity's feature is no hit.
  ROroFeature* HitFor(PointerTool tool, const FPoint& pixel) const;
  void PostToMap(UINT message, WPARAM wParam, LPARAM lParam) const;
  // The window of the current process (a child of the main frame answering its kind).
  static CWnd* ProcessWindow();

  FAirspace* airspace_;
  FFeatureList firstPass_;
  FFeatureList secondPass_;
  FFeatureList notams_;
  FMonochromeBitmap trafficMask_;
  FMonochromeBitmap parachuteMask_;
  FMonochromeBitmap emphasisMask_;
  // The masks anything was drawn in (bits 0 traffic, 1 parachute, 2 emphasis): a white mask
  // tints nothing and is not shaded.
  DWORD paintedMasks_ = 0;
  // The masks as images to tint, made at their first shading after they were painted: the
  // copy of a window-sized mask costs more than its tinting.
  std::unique_ptr<FMonoImage> shadeImages_[3];
  // The view of the last preparation; none until one was made, or after the features changed.
  std::unique_ptr<ROroTransform> preparedView_;
  // The zones' outline paths, kept from one redraw to the next while the view stays.
  FKeptPlusPaths::Store keptPaths_;
  // Counts the preparations that scaled the features and the changes of the NOTAM features: a
  // kept image serves only the one it was drawn under.
  std::uint64_t preparations_ = 1;
  FKeptNotamMargins keptMargins_;
  // A transient feature existed at the last reset of the transients.
  BOOL hadTransient_ = FALSE;
};

// Fills this layer's places of the main map and its off-screen copy (map/master_layers.h) with
// its makers; the program does it at start-up, and a test that builds a main map with it too.
void InstallAirspaceLayerPlaces();
