#pragma once
// FDrawFont: one font definition turned into GDI fonts: the font of the defined height, a
// zoomed font for drawing at a zoom ratio, and a large font eight times as tall for renderings
// that are reduced afterwards. The real heights are checked against the definition, so a face
// that renders too tall or too short is reported: the normal font's as it is made, at start-up,
// the large font's when first used (measuring it is most of a font's making, and a start draws
// few texts in large fonts).
//
// Definition: "name,face,height,weight,-,-,(high,low)", e.g. "Arial 08A,Arial,8,700,1,-2,(5,2)":
// height 8, zoomed 8 × 5 / 2 = 20, large 64. Fields 4 and 5 belong to the map's font lists.
#include <mutex>

#include "foundation/item.h"
#include "foundation/ularge.h"
#include "platform/gdi/gdi_object_classes.h"

class FPoint;
class FStringList;

class FDrawFont : public FItem {
 public:
  FDrawFont(LONG id, const CString& definition);
  ~FDrawFont() override;
  FDrawFont(const FDrawFont&) = delete;
  FDrawFont& operator=(const FDrawFont&) = delete;

  // Makes the fonts of the face; a failure or a real height outside the tolerance is a system
  // error ("DrwFont:Crt:…") and leaves the fonts made so far. The large font's height is
  // checked on its first use.
  void Create(const CString& face, LONG height, LONG weight);

  CFont* GetNormalFont() { return &normalFont_; }
  // The zoomed font, or the normal one when there is none.
  CFont* GetZoomedFont();
  // The first call of any thread checks its real height ("DrwFont:Crt:E002C").
  CFont* GetLargeFont();
  const FULarge& GetZoomRatio() const { return zoomRatio_; }
  // Metrics of the normal font as measured when it was made (all zero without it).
  const TEXTMETRIC& GetNormalMetrics() const { return normalMetrics_; }

  // The normal font's (normal set) or the large font's metrics; all zero without a font.
  static TEXTMETRIC GetMetrics(FDrawFont* font, BOOL normal);
  // Width of the widest line and the height of the lines, spacing.x pixels between characters
  // and spacing.y between lines; zoomed: in the zoomed font with the spacing zoomed. Mode 1
  // measures in MM_LOMETRIC (the height then negative). (0, 0) without lines.
  SIZE GetLinesExtent(const FStringList* lines, const FPoint& spacing, BOOL zoom, int mode);
  SIZE GetTextExtent(const CString& text, const FPoint& spacing, BOOL zoom, int mode);

  // How far a real height may miss the requested one: 1 up to 20, 2 up to 100, 4 up to 200,
  // 6 up to 300, the fallback above.
  static LONG GetHeightTolerance(LONG height, LONG fallback);

  // One report-file line: the font, then the normal and the large font's metrics.
  void Trace();

 private:
  CFont normalFont_;
  CFont zoomedFont_;
  CFont largeFont_;
  FULarge zoomRatio_;
  TEXTMETRIC normalMetrics_{};
  std::mutex largeCheck_;
  LONG uncheckedLarge_ = 0;  // the large height still to check; 0 when done or no large font
  CString face_;
};
