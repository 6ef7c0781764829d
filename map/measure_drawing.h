#pragma once
// FMeasureDrawing: one measurement of the measuring tool, a line from its start point (the
// feature's position) to its end point and the circle about the start through the end. The low
// 16 bits of its flag word are the measure state, whose symbol is its one child; the two bits
// above choose what is drawn. While a completed measurement is under the pointer a snap symbol
// marks where it would be taken hold of.
#include <memory>

#include "shapes/drawing_entity.h"
#include "map/drawing_feature.h"

class FSymbolFeature;

class FMeasureDrawing : public FDrawingFeature {
 public:
  // Measure states.
  static constexpr DWORD kStateNone = 0;
  static constexpr DWORD kStateMove = 3;
  static constexpr DWORD kStateStretch = 4;
  static constexpr DWORD kStateComplete = 5;
  static constexpr DWORD kStateDrag = 6;
  static constexpr DWORD kStateMask = 0xFFFF;
  // Draw modes.
  static constexpr DWORD kDrawLine = 0x10000;
  static constexpr DWORD kDrawCircle = 0x20000;
  static constexpr DWORD kModeMask = kDrawLine | kDrawCircle;
  // The layer's images: the state symbols, and the snap symbols at the start point (drag) and
  // on the line or circle (restart).
  static constexpr LONG kImageMove = 1;
  static constexpr LONG kImageStretch = 2;
  static constexpr LONG kImageComplete = 3;
  static constexpr LONG kImageDragHit = 4;
  static constexpr LONG kImageDragOrigin = 5;
  static constexpr LONG kImageRestart = 6;
  // The grab tolerance in pixels.
  static constexpr LONG kSnapPixels = 7;

  // Both entities hold a line of no length at the start; the word sets state and modes.
  FMeasureDrawing(ROroLayer* layer, const FGridPoint& start, DWORD word);
  ~FMeasureDrawing() override;

  // Whether the drawing still exists: notices about a drawing are posted, and it may be gone
  // (replaced by the next marker, or reset) before they are read.
  static BOOL IsAlive(const FMeasureDrawing* drawing);

  DWORD GetMeasureState() const { return GetFeatureFlags() & kStateMask; }
  FGridPoint GetStretchPoint() const override { return end_; }
  const FDrawingEntity& GetLineEntity() const { return line_; }
  const FDrawingEntity& GetCircleEntity() const { return circle_; }
  FSymbolFeature* GetSnapSymbol() const { return snap_.get(); }

  // The state symbol and the snap symbol scaled; the pixel position is the state symbol's.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  // An arrow tip on the end point, then the drawing.
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  // A new state replaces the state symbol; true when the state changed.
  int SetFeatureFlags(DWORD value, DWORD mask) override;
  // The end point moves with the start, so length and bearing stay.
  BOOL MoveToPixel(ROroContext* context, const FPoint& pixel) override;
  // False when the pointer's grid point is the end point already.
  LONG StretchTo(ROroContext* context, const FPoint& pixel) override;
  void SetEndPoint(const FGridPoint& end);

  // The snap symbol for the pointer: at the start point within the tolerance, else on the
  // circle or line; removed for an undefined pointer. True when it changed.
  BOOL UpdateSnapSymbol(ROroContext* context, const FPoint& pixel);
  BOOL SetSnapSymbol(ROroContext* context, const FGridPoint& point, LONG imageId);
  BOOL DeleteSnapSymbol();
  // Highlighted, turned along the line for the restart symbol; false without one.
  BOOL DrawSnapSymbol(ROroContext* context);
  // The snap symbol's image id (0 without one); the symbol is deleted.
  LONG TakeSnapSymbolId();

 private:
  FDrawingEntity circle_;
  FDrawingEntity line_;
  FGridPoint end_;
  std::unique_ptr<FSymbolFeature> snap_;
};
