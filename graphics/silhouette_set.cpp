// Silhouette sets: sizes, the choice of a member, building from a bitmap resource, drawing,
// the trace and the build captures.
#include "graphics/silhouette_set.h"

#include <memory>

#include "graphics/document.h"
#include "foundation/dword_option.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "geo/angle.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/monochrome.h"
#include "graphics/silhouette_drawing.h"
#include "graphics/string_ids.h"
#include "graphics/active_document.h"
#include "graphics/application.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// The table option is the master switch: ReportBuild looks at the other two only when it is set.
constexpr const char* kImageTable = "REPORTS,Image,0,table";
constexpr const char* kImageExpanded = "REPORTS,Image,0,exp";
constexpr const char* kImageAlpha = "REPORTS,Image,0,alpha";

// The plural of the name, a hyphen and the word.
CString CaptureTitle(const CString& name, UINT wordId) {
  CString title = StrPlural(name);
  return StrAppendSeparatedFromId(title, wordId, '-');
}

}  // namespace

// Null both without an active document and for an identifier the document does not know, so
// callers must test it.
FSilhouetteSet* GetActiveSymbolShape(LONG id) {
  const auto* document = ActiveDocumentAs<const FDocument>();
  return document ? document->GetSymbolShape(id) : nullptr;
}

BOOL SilhouetteTableReportsOn() { return FFlagOption(CString(kImageTable)).IsSet(); }

// The kind also becomes the item's identifier, which DrawAtAngle later compares to find the arrow.
// An unknown kind is reported and keeps its sizes but gets no bitmap, so Draw returns 0.
FSilhouetteSet::FSilhouetteSet(LONG kind, const CString& name, int largest, int smallest) {
  if (!SetParameters(kind, name, largest, smallest)) return;
  switch (kind) {
    case kSilhouetteArrow: BuildPainted(Painter::kArrow); break;
    case kSilhouetteArrow34: BuildPainted(Painter::kArrow34); break;
    case kSilhouetteCairn: BuildPainted(Painter::kCairn); break;
    case kSilhouetteDisc: BuildPainted(Painter::kDisc); break;
    case kSilhouetteRing: BuildPainted(Painter::kRing); break;
    case kSilhouetteChute: BuildPainted(Painter::kChute); break;
    default:
      ReportDefinition("SlhuetSet:Cstr1:E001", StrJoin(StrTraceHex(static_cast<DWORD>(kind)), StrTraceText(name)));
  }
}

FSilhouetteSet::FSilhouetteSet(LONG identifier, const CString& name, int resourceId, int largest, int smallest) {
  if (SetParameters(identifier, name, largest, smallest)) BuildFromBitmap(resourceId);
}

int FSilhouetteSet::SetParameters(LONG identifier, const CString& name, int largest, int smallest) {
  // Rejected before the identifier, name or sizes are set; both constructors then build nothing.
  if (largest < 3) {
    ReportDefinition("SlhuetSet:SetPrms:E001", StrJoin(StrTraceHex(static_cast<DWORD>(identifier)),
                                                       StrTraceText(name), StrTraceInt(largest)));
    return 0;
  }
  // Sets only the item part, and does so before building because the capture titles use the name.
  FItem::operator=(FItem(identifier, name));
  // An even largest side grows by one and the step of 2 keeps the rest odd, so each member has a
  // centre pixel: 20 down to 11 gives 21, 19, 17, 15, 13, 11.
  if (largest % 2 == 0) ++largest;
  for (int side = largest; side >= smallest; side -= 2) sizes_.AddValue(side);
  return 1;
}

// Members stand side by side, largest first, in a strip as high as the largest: sides 21, 19 and
// 17 need 57 x 21. It starts opaque white, and a zero result stops the builders.
int FSilhouetteSet::MakeStrip() {
  LONG width = 0;
  for (int i = 0; i < sizes_.GetCount(); ++i) width += sizes_.GetValueAt(i);
  return MakeBitmap(width, sizes_.GetValueAt(0), 0xFFFFFF, 255);
}

void FSilhouetteSet::BuildFromBitmap(int resourceId) {
  if (!MakeStrip()) return;
  FMonochromeBitmap resource(resourceId);
  std::unique_ptr<GBitmap> picture;
  if (resource.GetSafeHandle()) {
    picture = std::make_unique<GBitmap>(&resource);
    const FRect whole = picture->GetRect();
    for (int i = 0; i < sizes_.GetCount(); ++i) {
      FRect member = GetSourceRect(sizes_.GetValueAt(i));
      // The last column and row of each member stay empty.
      --member.right;
      --member.bottom;
      // The whole picture is scaled into each member, so every size comes from the full resource
      // and not from a larger member.
      PaintBitmapAt(picture.get(), member, whole);
    }
  }
  // Converted even when the resource did not load, so the set draws nothing rather than solid
  // squares.
  ConvertToAlpha();
  // The picture is null when the resource did not load; ReportBuild then skips the expanded
  // capture.
  ReportBuild(picture.get());
}

// Takes sizes and pixels only; CopyInto sets the identifier and name. The bitmap is cloned so that
// later changes to one set, such as softening, do not reach the other.
void FSilhouetteSet::CopyFrom(const FSilhouetteSet* other) {
  if (!other) return;
  sizes_ = other->sizes_;
  if (other->GetBitmap()) AdoptBitmap(other->GetBitmap()->Clone());
}

FSilhouetteSet* FSilhouetteSet::MakeCopy() const { return CopyInto(new FSilhouetteSet); }

// Fills an object the caller has already made, which must not be null, and hands the same pointer
// back.
FSilhouetteSet* FSilhouetteSet::CopyInto(FSilhouetteSet* copy) const {
  copy->SetId(GetId());
  copy->SetName(Name);
  copy->CopyFrom(this);
  return copy;
}

void FSilhouetteSet::SoftenMembers() {
  const FIntegerList sizes(sizes_);
  for (int i = 0; i < sizes.GetCount(); ++i) {
    const int side = sizes.GetValueAt(i);
    const FRect member = GetSourceRect(side);
    // Larger members get more passes: side 21 gives 24 / 6 + 1 = 5 and side 11 gives 14 / 6 + 1 =
    // 3. The first pass that fails ends the work on that member.
    const int passes = (side + 3) / 6 + 1;
    for (int pass = 0; pass < passes && Soften(member); ++pass) {
    }
  }
}

// Finds the smallest member at least as large as the size asked for. Sides descend, so the search
// runs from the end. With 21 down to 11, 12 picks 13 and 5 picks 11; 30 matches none and keeps
// index 0, the 21. A set without sizes gives a default rectangle.
FRect FSilhouetteSet::GetSourceRect(int size) const {
  const int count = sizes_.GetCount();
  if (count == 0) return FRect();
  int chosen = 0;
  for (int i = count - 1; i >= 0; --i) {
    if (sizes_.GetValueAt(i) >= size) {
      chosen = i;
      break;
    }
  }
  // The left edge is the sum of the larger sides before it: for 13 that is 21 + 19 + 17 + 15 = 72,
  // so the member spans 72 to 85.
  LONG left = 0;
  for (int i = 0; i < chosen; ++i) left += sizes_.GetValueAt(i);
  const LONG side = sizes_.GetValueAt(chosen);
  return FRect(left, 0, left + side, side);
}

GBitmap* FSilhouetteSet::CloneMember(int size) const {
  return GetBitmap() ? GetBitmap()->Clone(GetSourceRect(size)) : nullptr;
}

// Returns the side of the member drawn, which can differ from the size asked for; FShapeGraphic
// takes its next reduction from it. Zero means nothing was drawn. A set without a bitmap gives it
// silently, a null DC with a report.
int FSilhouetteSet::Draw(CDC* dc, const FPoint& point, int size, COLORREF colour) const {
  if (!GetBitmap()) return 0;
  if (!dc) {
    ReportLogic("SlhuetSet:Draw:E001", CString());
    return 0;
  }
  const FRect source = GetSourceRect(size);
  FRect destination = source;
  // The member is moved, not scaled: side 13 centred on x = 20 spans 14 to 27, the right edge
  // exclusive.
  destination.CentreOn(point);
  if (!DrawTinted(dc, FPoint(destination.left, destination.top), source, colour)) return 0;
  return source.right - source.left;
}

int FSilhouetteSet::DrawAtAngle(CDC* dc, const FPoint& point, int size, const FAngle& angle, COLORREF colour) const {
  // Only this kind is turned; the others, kSilhouetteArrow34 included, ignore the angle and draw
  // their stored member.
  if (GetId() == kSilhouetteArrow) return DrawArrowAtAngle(dc, point, size, angle, colour);
  return Draw(dc, point, size, colour);
}

int FSilhouetteSet::DrawArrowAtAngle(CDC* dc, const FPoint& point, int size, const FAngle& angle,
                                     COLORREF colour) const {
  // The strip supplies only the side here; the arrow itself is drawn afresh for each call, so it
  // is not a rotated copy of stored pixels.
  FRect r = GetSourceRect(size);
  if (r.IsUndefined()) return 0;
  r.CentreOn(point);
  const FPoint side = r.Size();
  FMonochromeBitmap drawing;
  // Drawn nine times larger so that the reduction can give smooth edges: side 21 needs a 189 x 189
  // drawing and a circle of radius 94.5.
  drawing.Create(9 * side.x, 9 * side.y);
  {
    // The block ends the DC's life before the drawing is copied, as GDI+ must not be given a
    // bitmap still selected into a DC.
    FMonochromeDC mono(&drawing, FPoint(0, 0), TRUE);
    FillSilhouetteTriangle(&mono, 9 * side.x * 0.5, angle, kSilhouetteBackAngle);
  }
  const GBitmap copy(&drawing);
  // The factor must match the enlargement above, so that 189 comes back to 21 and fits the
  // rectangle centred on the point.
  const FAlphaImage turned(&copy, 9);
  return turned.DrawTintedWhole(dc, FPoint(r.left, r.top), colour) ? side.x : 0;
}

void FSilhouetteSet::Trace(int width, INT_PTR) {
  FStringList entries;
  entries.Append(StrLabelledFromId(kIdsShapeWord, GetLabel(0), true));
  entries.Append("\n");
  entries.Append(StrLabelledFromId(kIdsBitmapWord, GetSize().ToText(TRUE), true));
  entries.Append("\n");
  entries.Append(StrLabelled(StrPluralFromId(kIdsWidthWord), sizes_.GetValuesText(FALSE, sizes_.GetCount()), true));
  // The entries are built first, but without an application there is nowhere to write them and
  // they are dropped.
  if (FApplication* application = GetApplication()) application->WriteReportText(&entries, width);
}

// Called last by the builders, after ConvertToAlpha, so the alpha capture shows the finished
// strip. The expanded picture is optional and only read.
void FSilhouetteSet::ReportBuild(const GBitmap* expanded) {
  if (!SilhouetteTableReportsOn()) return;
  if (expanded && FFlagOption(CString(kImageExpanded)).IsSet()) {
    FImage copy(expanded, CString());
    copy.ReportImage(CaptureTitle(Name, kIdsExpandedWord));
  }
  if (FFlagOption(CString(kImageAlpha)).IsSet()) ReportImage(CaptureTitle(Name, kIdsAlphaWord));
}
