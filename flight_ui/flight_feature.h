#pragma once
// FFlightFeature: one flight drawn on a flight layer: its flown track as stretches clipped to
// the view (each exit from the view ends a stretch), the position symbol at the replay time,
// the labels of inspected fixes, one transient label or highlight symbol, and as further
// children the flight's thermals, selected fixes and task-point fixes. The drawn range is the
// part of the flying range shown now: all of it, or during a replay up to the replay time
// (with several flights only the last two minutes of it).
//
// FFlightInspectLabel: the label of an inspected fix, showing the glider's identifier.
#include <memory>
#include <vector>

#include "flight/flight_fix.h"
#include "flight/flight_handle.h"
#include "foundation/colour.h"
#include "foundation/index_range.h"
#include "graphics/bitmap.h"
#include "map/symbol_feature.h"

class CFlight;
class FIndexRangeList;
class FSymbolsBitmap;
class FThermalResult;
class FTrackFeature;

// Position-symbol codes: one black pixel, and the arrow turned along the track; any other
// code draws the label bitmap.
constexpr LONG kPositionSymbolPixel = 16;
constexpr LONG kPositionSymbolArrow = 48;
// Context flag of a sample drawing: no profile styles, the whole track with its symbol.
constexpr DWORD kContextSample = 0x40;
// The symbol strip of the flights and of their layer.
constexpr int kFlightSymbolStrip = 1070;

class FFlightInspectLabel : public FLabelFeature {
 public:
  FFlightInspectLabel(ROroLayer* layer, CFlight* flight, DWORD fixIndex);
  CFlight* GetFlight() const { return flight_; }
  DWORD GetFixIndex() const { return fixIndex_; }

 private:
  CFlight* flight_;
  DWORD fixIndex_;
};

class FFlightFeature : public ROroFeature {
 public:
  // For a flight of the list the layer shows, held by its handle from then on.
  FFlightFeature(ROroLayer* layer, CFlight* flight);
  ~FFlightFeature() override;
  FFlightFeature(const FFlightFeature&) = delete;
  FFlightFeature& operator=(const FFlightFeature&) = delete;

  // Stretches, then the thermals (at the head), selection and performance children by the
  // layer's flags, every child scaled, and the label bitmap made for the scale.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  // The last inspected label's pixel position; undefined without one.
  FPoint GetLabelPixelPosition() const;
  void UpdateDrawnRange(ROroContext* context, BOOL trail);

  // The flight while the list the layer shows holds it; else null.
  CFlight* GetFlight() const { return flight_.Get(); }
  // The flight the feature was made for, as an identity only: never read through.
  CFlight* GetSubject() const { return subject_; }
  void RefreshColours();
  const FIndexRange& GetDrawnRange() const { return drawn_; }
  // The stretches' overlaps with the drawn range (during a replay up to the stretch that holds
  // the replay position), and the stretches' own ranges.
  void CollectDrawnRanges(FIndexRangeList& ranges) const;
  void CollectRanges(FIndexRangeList& ranges) const;
  // The drawn fix nearest the rectangle's centre closer than best; 0 when none.
  DWORD FindNearestFix(double& best, const FGridRect& rect) const;

  BOOL ShowLabelAtFix(ROroContext* context, const FFlightFix& fix);
  FFlightInspectLabel* InspectFix(ROroContext* context, const FFlightFix& fix);
  BOOL ClearInspected(ROroContext* context);
  BOOL RemoveTransient();
  BOOL DrawTransient(ROroContext* context);
  BOOL SetFixHighlight(ROroContext* context, const FFlightFix& fix);
  FFlightFix GetInspectedFix() const;
  ROroFeature* GetTransient() const { return transient_.get(); }
  const FFeatureList& GetInspectedLabels() const { return inspected_; }

  ROroFeature* FindThermalFeature(const FThermalResult* result) const;
  ROroFeature* FindThermalFeatureAt(ROroContext* context, const FPoint& pixel) const;
  void DrawTrackAndPosition(ROroContext* context, const FRect& pixels);

  // Passed to every child.
  void ShowSelection(ROroContext* context);
  void RefreshPerformance(ROroContext* context);
  void OnThermalsChanged(ROroContext* context, LPARAM hint);
  void OnThermalsHint(LPARAM hint);

  FSymbolsBitmap* GetSymbolsBitmap() const { return symbols_.get(); }
  const FBitmap& GetLabelBitmap() const { return labelBitmap_; }
  COLORREF GetLineColour() const { return line_; }
  COLORREF GetSecondColour() const { return second_; }
  void PushColours(ROroContext* context) const;

 private:
  std::vector<FTrackFeature*> TrackChildren() const;
  void BuildStretches(ROroContext* context, const FGridRect& area);
  void MakeLabelBitmap(ROroContext* context);
  void DrawPositionSymbol(ROroContext* context);

  FFlightHandle flight_;
  CFlight* subject_;
  FIndexRange drawn_;
  std::unique_ptr<ROroFeature> transient_;
  FBitmap labelBitmap_;
  FFeatureOblist inspected_;
  std::unique_ptr<FSymbolsBitmap> symbols_;
  COLORREF line_ = kNoColour;
  COLORREF second_ = kNoColour;
  COLORREF third_ = kNoColour;
  COLORREF fill_ = kNoColour;
};

// Whether the document's current activity is the replay.
BOOL IsReplayActivity();
// A new thermals track feature of the flight feature (analysis/thermals_track_feature.cpp, beside
// the thermal results it draws).
ROroFeature* MakeThermalsTrackFeature(ROroLayer* layer, FFlightFeature* flightFeature);
