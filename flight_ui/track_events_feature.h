#pragma once
// Single fixes of a flight marked with a symbol of the flight's strip. FPerformSymbol: one such
// symbol (also the flight feature's highlight at a fix), drawn only once the drawn track
// reaches its fix. FTrackEventsFeature: a track feature whose children are those symbols,
// placed also just outside the view and drawn only with the layer's selection, over the
// tracks. FTrackSelectionFeature marks the flight's selected fixes, FPerformanceFeature the
// fixes where the flight achieved the current task's points; both follow their source through
// the hints until the next rebuild.
#include "flight_ui/track_feature.h"
#include "foundation/list_cursor.h"
#include "map/symbol_feature.h"

class FDWORDList;

class FPerformSymbol : public FSymbolFeature {
 public:
  // Fix index 0 stands for no fix.
  FPerformSymbol(ROroLayer* layer, FFlightFeature* flightFeature, DWORD fixIndex);
  DWORD GetFixIndex() const { return fixIndex_; }
  FFlightFeature* GetFlightFeature() const { return flightFeature_; }
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;

 private:
  // The fix lies in a drawn part of the track.
  BOOL IsReached() const;

  DWORD fixIndex_;
  FFlightFeature* flightFeature_;
};

class FTrackEventsFeature : public FTrackFeature {
 public:
  FTrackEventsFeature(ROroLayer* layer, FFlightFeature* flightFeature);
  // The symbols scaled for the area grown by one symbol's extent on every side.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override { (void)context, (void)pixels; }
  void DrawSelected(ROroContext* context, const FRect& pixels) override { DrawSymbols(context, pixels); }
  int DrawShading(ROroContext* context, const FRect& pixels) override { (void)context, (void)pixels; return 0; }
  virtual void DrawSymbols(ROroContext* context, const FRect& pixels) { (void)context, (void)pixels; }
  int GetSymbolCount() const { return static_cast<int>(children_.GetCount()); }

 protected:
  // Symbols whose index is not listed deleted; each listed index without one added (scaled
  // when there is a context).
  void FollowIndexes(ROroContext* context, const FDWORDList& indexes);
};

class FTrackSelectionFeature : public FTrackEventsFeature {
 public:
  FTrackSelectionFeature(ROroLayer* layer, FFlightFeature* flightFeature);
  void ShowSelection(ROroContext* context) override;
  void DrawSymbols(ROroContext* context, const FRect& pixels) override;
  FPerformSymbol* FindSymbol(DWORD fixIndex) const;
  BOOL HasSymbol(DWORD fixIndex) const { return FindSymbol(fixIndex) != nullptr; }
};

class FPerformanceFeature : public FTrackEventsFeature {
 public:
  FPerformanceFeature(ROroLayer* layer, FFlightFeature* flightFeature);
  void RefreshPerformance(ROroContext* context) override;
  // Not while the layer's "Events" entry is hidden.
  void DrawSymbols(ROroContext* context, const FRect& pixels) override;
};

// Walks a list of symbols; built with a fix index, it stands on the first symbol of that index.
class FPerformCursor : public FConstantCursor {
 public:
  FPerformCursor(const FPointerList* symbols, DWORD fixIndex);
  FPerformSymbol* GetCurrentSymbol() const;
  // 0 when unpositioned.
  DWORD GetCurrentIndex() const;
};
