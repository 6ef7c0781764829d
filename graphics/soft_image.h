#pragma once
// FSoftImage: a silhouette set copied from another and softened member by member, so that its
// symbols have blurred edges (the soft disc, from which the ghost cross is cut).
#include "graphics/silhouette_set.h"

class FSoftImage : public FSilhouetteSet {
 public:
  // The base's sizes and strip, softened; with "REPORTS,Image,0,table" and "alpha" set, the mask
  // is captured as "<plural name>-alpha". No sizes for no base.
  FSoftImage(LONG identifier, const CString& name, const FSilhouetteSet* base);
  ~FSoftImage() override = default;
  FSoftImage* MakeCopy() const override { return static_cast<FSoftImage*>(CopyInto(new FSoftImage)); }

 private:
  // For copies.
  FSoftImage() = default;
};

constexpr LONG kSoftDiscShape = 403;
