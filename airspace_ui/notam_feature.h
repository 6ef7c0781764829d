#pragma once
// FNOTAMFeature: a NOTAM zone on the airspace layer, with a child feature per drawing of the
// NOTAM and the drawings' labels below those. The NOTAM shows its coordinate and reference
// drawings, else its Q-line circle; a NOTAM flagged as having only its circle shows that. The
// circle is drawn grey beside the coordinates only when the context asks for it (flag 0x8000).
#include <vector>

#include "airspace_ui/zone_feature.h"

class FAirDrawingFeature;
class FCommandList;
class FRegionList;

class FNOTAMFeature : public FZoneFeature {
 public:
  static constexpr DWORD kContextGreyCircle = 0x8000;
  static constexpr DWORD kContextNoLabels = 0x4000;
  static constexpr const char* kStyle = "((72,32,72),(72,32,72)),(0,3),0";
  static constexpr const char* kThinStyle = "((72,32,72),(72,32,72)),(0,2),0";

  FNOTAMFeature(ROroLayer* layer, FDrawingEntity* notam);

  // A drawing feature per drawing child, each with its labels.
  void BuildFeatures();
  // The coordinate and reference drawings' extent, else the circles'.
  FGridRect GetBounds() const override;
  BOOL IsInView(ROroContext* context) const override;
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  // The shape's outline with GDI+ at the selection band's width: the coordinates and
  // references, else the circle.
  void DrawOutlinePlus(ROroContext* context);
  // The regions of the shape (as DrawOutlinePlus chooses it) for the context.
  void AddShapeRegions(ROroContext* context, FRegionList& regions);
  // The command lists of the shape as DrawOutlinePlus chooses it, of drawings not hidden.
  std::vector<const FCommandList*> GetShapeLists();
  // The same appended to lists, which a caller going over many NOTAMs reuses.
  void AddShapeLists(std::vector<const FCommandList*>& lists);
  // The NOTAM has only its Q-line circle.
  BOOL HasCircleOnly() const;

 private:
  void DrawNotam(ROroContext* context, LONG labelWidth, COLORREF labelBrush, int labelOpacity);
  void DrawNotamLines(ROroContext* context);
  void DrawNotamLabels(ROroContext* context);
  // The drawing children of the types; 304 the circle, else coordinates and references.
  template <typename Visit>
  void ForEachShape(bool circles, Visit visit);
};
