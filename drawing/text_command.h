#pragma once
// FTextCommand (302): a placed text of a chart backdrop: the scale it was laid out at, up to
// four placement points, an alignment, its lines and optionally a ready-made alpha image.
// Record: 24 bytes (scale low and high words at 8 and 12, alignment low and high words at 16
// and 20), the packed placement points, the text lines, then the image's compact buffer when
// the record's length leaves bytes for one. The text's placement comes with the entity that
// owns it.
#include <memory>

#include "drawing/command.h"
#include "foundation/string_list.h"
#include "foundation/ularge.h"
#include "geo/grid_polyline.h"

class FAlphaImage;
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
  ~FTextCommand() override;

  FGridEntity* GetOwner() const { return owner_; }
  const FGridPolyline& GetPlacementPoints() const { return points_; }
  const FStringList& GetOwnLines() const { return lines_; }
  const FTextAlignment& GetAlignment() const { return alignment_; }
  const FAlphaImage* GetImage() const { return image_.get(); }

  FCommand* Clone() const override;
  FScale GetScale() const override { return scale_; }
  int RecordLength() const override;
  int WriteRecord(FBuffer* buffer) const override;

  static constexpr int kHeadLength = 24;

 private:
  FGridEntity* owner_ = nullptr;
  FScale scale_;
  FGridPolyline points_;
  FStringList lines_;
  FTextAlignment alignment_;
  std::unique_ptr<FAlphaImage> image_;
};
