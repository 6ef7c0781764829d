/*
 * Copies an arrow head out of a silhouette set and draws it turned along a line in a separate work
 * image, so the upright head stays unchanged for the next paint. The constructor needs the member
 * first, since its size sets that of the work image. PaintAlongLine and GetTipPoint take the same
 * reversed angle, which keeps the turned head and the segment aligned.
 */
#include "graphics/tip_image.h"

#include <cmath>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/rounded_division.h"
#include "geo/angle.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "graphics/silhouette_set.h"

FTipImage::FTipImage(LONG identifier, const CString& name, const FSilhouetteSet* set, int size) {
  SetId(identifier);
  SetName(name);
  GBitmap* member = set ? set->CloneMember(size) : nullptr;
  if (!member) return;
  AdoptBitmap(member);
  work_ = std::make_unique<FAlphaImage>(GetWidth(), GetHeight());
}

FTipImage::~FTipImage() = default;

// Half the size along the angle, from the centre: in an image 20 wide, a line running right gives
// cosine -1, so the point lies 10 left of the centre.
FPoint FTipImage::GetTipPoint(const FRect& line) const {
  const FAngle theta = FAngle::FromPixelLine(line.Reversed());
  const FPoint size = GetSize();
  return GetRect().Centre().Plus(FPoint(RoundToNearestInt(size.x * std::cos(theta.GetValue()) * 0.5),
                                        -RoundToNearestInt(size.y * std::sin(theta.GetValue()) * 0.5)));
}

BOOL FTipImage::PaintAlongLine(CDC*, const FRect& line, const FPlusContext* context) {
  if (!work_ || !context) return FALSE;
  // The work image is reused, so a head from an earlier line would otherwise remain under this
  // one.
  work_->ClearGBitmap(0, 0);
  // From the end back to the start, y upwards: the head points at the start.
  const FAngle theta = FAngle::FromPixelLine(line.Reversed());
  const FRect whole = GetRect();
  if (!DrawRotatedInContext(work_.get(), whole, whole, theta)) return FALSE;
  // Carries map pixels into the work image: with the head's point at (0, 7) and the line's start
  // at (100, 50), the shift is (-100, -43), and an end at (200, 50) becomes (100, 7).
  const FPoint shift = GetTipPoint(line).Minus(line.TopLeft());

  FPlusContext segment;
  segment.PushStyle(context->GetLineWidth(TRUE), -1);
  segment.PushPenColour(context->GetPenColour());
  segment.PushAlpha(255);
  segment.PushCaps(context->GetCaps() & 0xFFFF0000u);
  DrawLinePlus(FRect(whole.Centre(), line.BottomRight().Plus(shift)), work_.get(), &segment);
  return TRUE;
}
