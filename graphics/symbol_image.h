#pragma once
// FSymbolImage: the small picture the map draws at a point (a waypoint, an airspace point, a
// backdrop feature, a measuring mark), composed once for one size from layers of the document's
// symbol shapes, each recoloured and shifted, bottom first, into a transparent square.
#include "graphics/image.h"

class FColourList;
class FDWORDList;
class FIntegerList;
class FULargeList;

class FSymbolImage : public FImage {
 public:
  // One layer per shape id. Each layer is smaller than the one below by its inset (the first
  // than the size) and takes the cell the shape supplies for that size, centred and then moved
  // by its offset, in its colour; exhausted lists give inset 0, no colour at opacity 0 (an
  // invisible layer) and offset (0, 0). A shape id that names no shape ("SymbImg:Cstr:E001") or
  // a failed layer ("SymbImg:Cstr:E003") keeps the layers drawn so far and stops. With
  // "REPORTS,Image,0,sym" and "REPORTS,Image,0,alpha" set, a complete image is captured.
  FSymbolImage(const FItem& identity, int size, const FDWORDList& shapeIds, const FIntegerList& insets,
               const FColourList& colours, const FULargeList& offsets);
  ~FSymbolImage() override = default;

  // Centred on the point; 1 when drawn. 0 without bitmap or for an undefined point, and
  // "SymbImg:Draw:E001" (or "SymbImg:Draw2:E001" turned) without a DC.
  int Draw(CDC* dc, const FPoint& point) const;
  int DrawRotated(CDC* dc, const FPoint& point, const FAngle& angle) const;

  // Captures the symbol over opaque white, captioned "<name> - <caption>"; the capture's path,
  // empty without bitmap or when it failed.
  CString Report(const CString& caption) override;
};
