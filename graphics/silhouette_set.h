#pragma once
// FSilhouetteSet: one map symbol rendered in advance at every odd size it is drawn at, largest
// first, the members side by side in one strip (member i's left edge is the sum of the sides
// before it). Drawn kinds are painted nine times larger in black and white and reduced
// bicubically, bitmap kinds are reduced from a large one-bit resource, so small symbols come
// out smooth; a member is drawn as its mask tinted in one colour.
#include "foundation/integer_list.h"
#include "graphics/alpha_image.h"

class FAngle;
class FPoint;
class FRect;
class GBitmap;

// Kinds built by painting.
constexpr LONG kSilhouetteArrow = 1;
constexpr LONG kSilhouetteArrow34 = 2;
constexpr LONG kSilhouetteCairn = 3;
constexpr LONG kSilhouetteDisc = 10;
constexpr LONG kSilhouetteRing = 11;
constexpr LONG kSilhouetteChute = 200;

class FSilhouetteSet : public FAlphaImage {
 public:
  // No strip, no sizes: for the kinds that fill themselves in.
  FSilhouetteSet() = default;
  // The sizes, then the kind's builder; the identifier is the kind. An unknown kind keeps its
  // sizes but gets no strip ("SlhuetSet:Cstr1:E001").
  FSilhouetteSet(LONG kind, const CString& name, int largest, int smallest);
  // The sizes, then each member reduced from the one-bit bitmap resource.
  FSilhouetteSet(LONG identifier, const CString& name, int resourceId, int largest, int smallest);
  ~FSilhouetteSet() override = default;

  // Sides largest, largest - 2, ... down to the smallest (an even largest raised by 1),
  // appended; 0 and nothing changed for a largest below 3 ("SlhuetSet:SetPrms:E001").
  int SetParameters(LONG identifier, const CString& name, int largest, int smallest);
  void BuildFromBitmap(int resourceId);
  // The other's sizes and a clone of its strip; identifier and name stay. Nothing for null.
  void CopyFrom(const FSilhouetteSet* other);
  // A new set of the same kind, identifier, name and sizes with a clone of the strip; the caller
  // owns it.
  virtual FSilhouetteSet* MakeCopy() const;

  // Each member softened (s + 3) / 6 + 1 times within its square, largest first; a pass that
  // fails ends that member's passes.
  void SoftenMembers();

  const FIntegerList& GetSizes() const { return sizes_; }
  // The strip rectangle of the smallest member not smaller than the size (the largest when
  // none is); undefined without sizes.
  FRect GetSourceRect(int size) const;
  // That member's pixels as a new bitmap the caller owns; null without strip.
  GBitmap* CloneMember(int size) const;

  // The member for the size tinted in the colour, centred on the point; its side, or 0 when
  // nothing was drawn (silently without strip, "SlhuetSet:Draw:E001" without DC).
  int Draw(CDC* dc, const FPoint& point, int size, COLORREF colour) const;
  // The arrow set (identifier 1) turned to the angle; every other set upright.
  int DrawAtAngle(CDC* dc, const FPoint& point, int size, const FAngle& angle, COLORREF colour) const;
  // The arrow's triangle at the member's side, rendered nine times larger for this call only.
  int DrawArrowAtAngle(CDC* dc, const FPoint& point, int size, const FAngle& angle, COLORREF colour) const;

  // Label, strip size and every side, to the report file.
  void Trace(int width, INT_PTR ignored) override;

  // Painters: the member of the side drawn nine times larger into a one-bit bitmap, reduced into
  // its square of the strip, and copied unreduced into the report strip when there is one.
  void PaintTriangle(int side, const FAngle& apex, double back, GBitmap* reportStrip);
  void PaintDisc(int side, GBitmap* reportStrip);
  void PaintRing(int side, GBitmap* reportStrip);
  void PaintChute(int side, GBitmap* reportStrip);

 protected:
  // The copy given the identifier, name, sizes and a clone of the strip; returned.
  FSilhouetteSet* CopyInto(FSilhouetteSet* copy) const;
  // The strip of every member, opaque white; 0 when it could not be made.
  int MakeStrip();
  // The captures the "REPORTS,Image,0" switches ask for, the expanded picture first (none:
  // the mask alone).
  void ReportBuild(const GBitmap* expanded);
  // For sets whose sides are not steps of two.
  void SetSizes(const FIntegerList& sizes) { sizes_ = sizes; }

 private:
  enum class Painter { kArrow, kArrow34, kCairn, kDisc, kRing, kChute };
  void BuildPainted(Painter painter);

  FIntegerList sizes_;
};

// The symbol shape of the identifier in the current document (the active window's, else the
// application's); null when that document has none.
FSilhouetteSet* GetActiveSymbolShape(LONG id);
