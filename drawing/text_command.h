#pragma once
// FTextCommand (302): a placed text of a chart backdrop: the scale it was laid out at, up to
// four placement points, an alignment, its lines and optionally a ready-made alpha image.
// Record: 24 bytes (scale low and high words at 8 and 12, alignment low and high words at 16
// and 20), the packed placement points, the text lines, then the image's compact buffer when
// the record's length leaves bytes for one.
//
// Placement, in grid units: one pixel of the text's layout is v = the scale's value; points
// snap to multiples of v (none at v = 0). Point 1 is the anchor, point 2 the reference point,
// points 3 and 4 the baseline ends; missing ones fall back as the operations say.
#include <memory>

#include "shapes/command.h"
#include "foundation/string_list.h"
#include "foundation/ularge.h"
#include "geo/grid_polyline.h"

class FAlphaImage;
class FAngle;
class FGridEntity;

// The low word holds a pixel offset (x in its low 16 bits, y in its high 16 bits, both
// signed); the high word is kept as it is.
class FTextAlignment : public FULarge {
 public:
  FTextAlignment() = default;
  FTextAlignment(DWORD low, DWORD high) : FULarge(low, high) {}
};

class FTextCommand : public FCommand {
 public:
  // Reads the record at the position; the owner is kept, not owned.
  FTextCommand(FGridEntity* owner, FBuffer* buffer);
  // Everything but the image.
  FTextCommand(const FTextCommand& other);
  // The same text laid out at another scale, everything but the image copied.
  FTextCommand(const FTextCommand& other, const FScale& scale);
  ~FTextCommand() override;

  FGridEntity* GetOwner() const { return owner_; }
  const FGridPolyline& GetPlacementPoints() const { return points_; }
  const FStringList& GetOwnLines() const { return lines_; }
  const FTextAlignment& GetAlignment() const { return alignment_; }
  const FAlphaImage* GetImage() const { return image_.get(); }

  FCommand* Clone() const override;
  // The first placement point as stored, and the one-point rectangle there.
  FGridPoint GetCentre() const override { return points_.GetAt(0); }
  FGridRect GetBounds(const FGridPoint& start) const override;
  void IncludeBoundsIn(FGridRect& bounds, const FGridPoint& start) const override;
  FScale GetScale() const override { return scale_; }
  int RecordLength() const override;
  int WriteRecord(FBuffer* buffer) const override;

  // The own lines when there are any, else the owner's notes; none without an owner.
  FStringList GetTextLines() const;
  FStringList GetOwnerLines() const;
  // Whether GetTextLines gives any, without copying the own lines.
  BOOL HasTextLines() const { return !lines_.IsEmpty() || !GetOwnerLines().IsEmpty(); }
  // The index of the scale in the current map document's scale steps; -1 without steps.
  int GetScaleIndex() const;
  DWORD GetAlignmentHigh() const { return alignment_.GetHigh(); }
  // The low word as a signed pixel pair: x its low half, y its high half (y downwards).
  POINT GetAlignmentOffset() const;

  FGridPoint GetAnchorPoint() const;
  FGridPoint GetReferencePoint() const;
  // The reference point moved by the alignment offset; undefined with the reference point.
  FGridPoint GetOrigin() const;
  // From the snapped origin, the lines' extent in the document's label font for the scale
  // step: west-north corner first. No extent without lines, font or step.
  FGridRect GetTextBounds() const;
  FGridPoint GetBaselineStart() const;
  FGridPoint GetBaselineEnd() const;
  // Radians from the baseline start to its end; 0 when they coincide or one is undefined.
  FAngle GetBaselineAngle() const;

  CString Dump(const CString& detail) override;

  static constexpr int kHeadLength = 24;

 private:
  FGridEntity* owner_ = nullptr;
  FScale scale_;
  FGridPolyline points_;
  FStringList lines_;
  FTextAlignment alignment_;
  std::unique_ptr<FAlphaImage> image_;

  double GetPixelValue() const { return scale_.GetValue(); }
  FGridPoint Snap(const FDecPoint& point) const;
  FGridPoint GetPlacementPoint(int index) const { return points_.GetAt(index); }
};
