#pragma once
// FMasterBitmap: an off-screen copy of the main map (the clipboard copy, the printed map) with
// layers of its own: backdrop, airspace (with the main map's airspace selection), waypoints,
// task and flight, and no user layer. It owns those layers and deletes them with itself.
#include "map/map_bitmap.h"

class FMasterBitmap : public ROroBitmap {
 public:
  // A corner of the pixel rectangle beyond this, in x or y, makes no bitmap.
  static constexpr double kPixelLimit = 147483647;

  explicit FMasterBitmap(const FChart* chart = nullptr);
  ~FMasterBitmap() override;

  // The grid rectangle on a bitmap of at most the size. Exact: the bitmap is the size and the
  // rectangle is widened about its centre to its proportions. Not exact: the bitmap takes the
  // rectangle's proportions at the largest size that fits, centred in the size. False without
  // a current chart.
  BOOL CreateForRect(const FPoint& size, const FGridRect& rect, const FScale& scale, BOOL exact);
  // The bitmap of the transform's pixels at its metres per pixel about its centre, and its
  // layers. False, silently, for a corner beyond the pixel limit, metres per pixel not above 0
  // or an undefined view; false, reported, when the bitmap cannot be made.
  BOOL Create(const ROroTransform* transform, const FScale& scale);
  // The five layers in their places; none when one of them cannot be allocated (reported).
  void MakeLayers();

 private:
  // The main map's airspace selection, as hints 0x20018 with each selected id.
  static void CopyAirspaceSelection(ROroLayer* airspace);
};
