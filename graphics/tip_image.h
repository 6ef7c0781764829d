#pragma once
// FTipImage: one member of a silhouette set (an arrow head, its point facing right) with a work
// image of its size into which the head is drawn turned along a line, together with the line's
// start. The measuring line makes one each time it draws.
#include <memory>

#include "graphics/alpha_image.h"

class FPlusContext;
class FSilhouetteSet;

class FTipImage : public FAlphaImage {
 public:
  // The set's member for the size and a transparent work image of its size; neither without a
  // set (or a set without strip).
  FTipImage(LONG identifier, const CString& name, const FSilhouetteSet* set, int size);
  ~FTipImage() override;

  const FAlphaImage* GetWorkImage() const { return work_.get(); }

  // The line runs from (left, top) to (right, bottom). The work image is cleared, the head drawn
  // into it turned to point back along the line towards its start, and the segment from the
  // image's centre towards the line's end drawn in the context's width and pen colour at full
  // opacity, flat at its start. Placed with its top-left at start − A (A the head's point in
  // the image), the work image shows the head on the line's start. The DC is not drawn on.
  // False without a work image or when the turned drawing failed.
  BOOL PaintAlongLine(CDC* dc, const FRect& line, const FPlusContext* context);
  // A: where the head's point lies in the work image for the line.
  FPoint GetTipPoint(const FRect& line) const;

 private:
  std::unique_ptr<FAlphaImage> work_;
};
