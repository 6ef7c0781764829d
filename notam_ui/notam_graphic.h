#pragma once
// FNOTAMGraphic: one NOTAM drawn as a small map off the screen, for the briefing view's graphic
// window and the printed briefing. The NOTAM's shape fills the picture with a twentieth of its
// larger side to spare on every side, drawn and selected on an airspace layer of its own.
#include <memory>

#include "foundation/rect.h"
#include "map/map_bitmap.h"

class FAirspaceLayer;
class FNotamEntity;

class FNOTAMGraphic : public ROroBitmap {
 public:
  // The flags and option of the printed graphic and of the graphic window.
  static constexpr DWORD kPrintFlags = 0x4010;
  static constexpr DWORD kPrintOption = 4;
  static constexpr DWORD kWindowFlags = 0xC010;
  static constexpr DWORD kWindowOption = 0;

  FNOTAMGraphic();
  ~FNOTAMGraphic() override;

  // 1 when the NOTAM was drawn into a picture of the pixels' size; 0 for no NOTAM (silently)
  // or when the picture ("NtmGrphc:Crt:E001") or its layer ("NtmGrphc:Crt:E002") cannot be
  // made.
  int Create(const FRect& pixels, FNotamEntity* entity, DWORD contextFlags, DWORD drawingOption);
  // The area drawn: the NOTAM's shape bounds grown by a twentieth of the larger side.
  static FGridRect GetGridRect(const FNotamEntity& entity);
  const FAirspaceLayer* GetLayer() const { return layer_.get(); }

 private:
  std::unique_ptr<FAirspaceLayer> layer_;
};
