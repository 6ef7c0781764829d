#pragma once
// GGraphicsPath: a GDI+ path (alternate fill) with the program's figures: rectangles, rounded
// rectangles with its corner size, and a one-sided anti-aliased outline. The drawing commands
// know it as GPlusPath, its flags as the close-figure flag.
#include "foundation/object.h"
#include "platform/gdiplus/gdiplus.h"

class CDC;
class FColour;
class FRect;

class GGraphicsPath {
 public:
  explicit GGraphicsPath(DWORD flags);
  // The rectangle's figure: rounded with flag value 2, else plain.
  GGraphicsPath(const FRect& rect, DWORD flags);
  GGraphicsPath(const GGraphicsPath&) = delete;
  GGraphicsPath& operator=(const GGraphicsPath&) = delete;
  ~GGraphicsPath();

  GpPath* GetNative() const { return native_; }
  GpStatus GetLastStatus() const { return lastStatus_; }
  DWORD GetFlags() const { return flags_; }
  // Keeps a failed status of a call on the path as the last one and returns it.
  GpStatus Keep(GpStatus status) const {
    if (status != Ok) lastStatus_ = status;
    return status;
  }

  // "GphcsPth:AddRect:E001" when refused.
  void AddRect(const FRect& rect);
  // Clockwise from the top edge, corner size FRect::GetCornerSize, on the rectangle less one at
  // right and bottom; the first refused piece is reported and ends it.
  void AddRoundRect(const FRect& rect);
  // The rounded outline of the radius on the rectangle as given, eight pieces clockwise from
  // the top edge, arcs in boxes of twice the radius; the index of the piece GDI+ refused (its
  // status kept as the last one), or -1.
  int AddRoundPieces(const FRect& work, LONG radius);
  // A band of the width just outside the path, anti-aliased, in the colour's RGB.
  void DrawOutside(const CDC* dc, const FColour& colour, int width) const;

 protected:
  // Takes the native path over; none stands for a path GDI+ refused to make, on which every
  // call fails.
  GGraphicsPath(DWORD flags, GpPath* native) : native_(native), flags_(flags) {}

 private:
  GpPath* native_ = nullptr;
  mutable GpStatus lastStatus_ = Ok;
  DWORD flags_ = 0;
  FObject object_;
};

using GPlusPath = GGraphicsPath;

// The site of a refused rounded piece: the prefix and the piece's letter (0: "A").
CString RoundPieceSite(const char* prefix, int piece);
