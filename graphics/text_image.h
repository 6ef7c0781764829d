#pragma once
// FTextImage: a label as an alpha mask. Its lines are drawn black on white at eight times the
// size in the font's large font, slanted (sheared) or turned there, and reduced by 8 with
// bicubic interpolation, which anti-aliases the text; the mask then draws in any colour. The
// extents give the size such an image will have by the same steps, without drawing, so a label's
// place can be worked out before (or without) its image.
#include <memory>

#include "graphics/alpha_image.h"

class FAngle;
class FDrawFont;
class FMonoImage;
class FStringList;

class FTextImage : public FAlphaImage {
 public:
  // Slanted by the factor (x' = x + factor × y at eight times; 0 upright). Without lines, font
  // or GDI+ the image stays without bitmap and nothing is reported. Spacing: extra pixels
  // between characters and between lines in the final image. Zoom: the final size scaled by
  // the font's zoom ratio. The flags align the lines.
  FTextImage(const FStringList* lines, FDrawFont* font, const FPoint& spacing, float shear, BOOL zoom,
             DWORD textFlags);
  // Turned by the angle, counter-clockwise on the screen for a positive one.
  FTextImage(const FStringList* lines, FDrawFont* font, const FPoint& spacing, const FAngle& angle, BOOL zoom,
             DWORD textFlags);

  // The lines at eight times, black on white, in a monochrome image; null after a report.
  static std::unique_ptr<FMonoImage> MakeExpanded(const FStringList* lines, FDrawFont* font, const FPoint& spacing,
                                                  DWORD textFlags);
  // The expanded text slanted (its rows drawn in bands of one line pitch, the first at x = 1)
  // or turned, on opaque white; null after a report.
  static std::unique_ptr<GBitmap> MakeSlanted(const FImage& expanded, float shear, LONG pitch,
                                              const FStringList* lines);
  static std::unique_ptr<GBitmap> MakeTurned(const FImage& expanded, const FAngle& angle, const FStringList* lines);
  // This image's mask: the wide drawing reduced to GetReducedSize of its size.
  void ReduceExpanded(const GBitmap* wide, FDrawFont* font, BOOL zoom);

  // (0, 0, width, height) of the image the same arguments make; undefined without lines or
  // font.
  static FRect GetShearedExtent(const FStringList* lines, FDrawFont* font, const FPoint& spacing, float shear,
                                BOOL zoom);
  static FRect GetTurnedExtent(const FStringList* lines, FDrawFont* font, const FPoint& spacing, const FAngle& angle,
                               BOOL zoom);

  // A size at eight times divided by 8, rounded half away from zero, then zoomed by the font's
  // ratio when asked.
  static FPoint GetReducedSize(const FPoint& wide, FDrawFont* font, BOOL zoom);
  // The height of a line at eight times plus the line gap at eight times.
  static LONG GetLinePitch(FDrawFont* font, const FPoint& spacing);
  // The bounds of the rectangle turned about its top-left corner by the angle, any angle (the
  // rectangle itself for 0); sides rounded half away from zero.
  static FRect GetTurnedBounds(const FRect& rect, const FAngle& angle);
  // The block of lines at eight times, as MakeExpanded draws it.
  static SIZE GetExpandedExtent(const FStringList* lines, FDrawFont* font, const FPoint& spacing);
};
