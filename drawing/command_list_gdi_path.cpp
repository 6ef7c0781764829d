// A command list as the current path of a map context's device context, stroked with a plain
// pen or filled black as a silhouette.
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/drawing_describers.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"

namespace {

CString PathFailure(const ROroContext* context, const FCommandList* list) {
  return StrJoin(StrDescribeMapContext(context), StrDescribeCommandList(list));
}

// The window origin moved against the context's drawing offset while its flag word asks for
// one, as the anti-aliased drawing does.
class OffsetOrigin {
 public:
  // The origin is read before any shift, so the destructor can put it back whether or not one took
  // place. A window origin moved by (3, 0) shows the picture 3 units further left.
  OffsetOrigin(CDC* dc, const ROroContext& context) : dc_(dc), origin_(dc->GetWindowOrg()) {
    const FPoint offset = context.GetOffset(TRUE);
    if (context.HasFlags(kContextOffset) && (offset.x != 0 || offset.y != 0)) dc_->OffsetWindowOrg(offset.x, offset.y);
  }
  ~OffsetOrigin() { dc_->SetWindowOrg(origin_); }
  OffsetOrigin(const OffsetOrigin&) = delete;
  OffsetOrigin& operator=(const OffsetOrigin&) = delete;

 private:
  CDC* dc_;
  POINT origin_;
};

}  // namespace

// Between BeginPath and EndPath the GDI calls are recorded, not drawn. The finished path stays in
// the device context, where StrokeGdiPath and DrawSilhouette pick it up.
void FCommandList::SetGdiPath(ROroContext* context, BOOL close) const {
  CDC* dc = context ? context->GetDC() : nullptr;
  if (!dc) return;
  if (!dc->BeginPath()) {
    ReportSystem("CmdLst:SetGDIPth:E001", PathFailure(context, this));
    return;
  }
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if (type < 101 || type > 107) continue;
    const FPoint end = context->GridToPixel(cursor.GetCurrentEndPoint());
    if ((type == 101 || type == 103 || type == 104) && cursor.GetPenPoint().IsUndefined()) {
      // Nothing to continue from (the list begins here): the outline starts at this end
      // rather than being stroked in from off the map.
      dc->MoveTo(end.x, end.y);
      continue;
    }
    const char* failure = nullptr;
    switch (type) {
      case 101:
        // LineTo runs from the DC's current position, which a preceding line or arc has left at
        // its own end.
        dc->LineTo(end.x, end.y);
        break;
      case 102: {
        const FPoint start = context->GridToPixel(cursor.GetCurrentStartPoint());
        dc->MoveTo(start.x, start.y);
        dc->LineTo(end.x, end.y);
        break;
      }
      case 103:
      case 104:
      case 105:
      case 106: {
        // 103 and 105 run clockwise, 104 and 106 the other way; 105 and 106 bring their own start,
        // while 103 and 104 continue from the pen point.
        const BOOL clockwise = type == 103 || type == 105;
        const BOOL whole = type >= 105;
        const FGridArc arc = cursor.GetCurrentArc();
        // ArcTo wants the box of the full ellipse, hence the circle's GetBounds named explicitly;
        // the start and end points then cut the arc out of it.
        const FRect box = context->GridRectToPixel(arc.FGridCircle::GetBounds());
        const FPoint start = context->GridToPixel(whole ? cursor.GetCurrentStartPoint() : cursor.GetPenPoint());
        dc->SetArcDirection(clockwise ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
        // ArcTo first draws a line from the current position to the arc's start. Without this move
        // a separate arc would be tied to the figure before it.
        if (whole) dc->MoveTo(start.x, start.y);
        if (!dc->ArcTo(box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y)) {
          static const char* const sites[] = {"CmdLst:SetGDIPth:E002A", "CmdLst:SetGDIPth:E002B",
                                              "CmdLst:SetGDIPth:E003A", "CmdLst:SetGDIPth:E003B"};
          // Indexed from 103: a failing 105 gives sites[2], the E003A site.
          failure = sites[type - 103];
        }
        break;
      }
      default: {
        const FRect box = context->GridRectToPixel(cursor.GetCurrentBounds());
        if (!dc->Ellipse(box.left, box.top, box.right, box.bottom)) failure = "CmdLst:SetGDIPth:E004";
      }
    }
    if (failure) {
      ReportSystem(failure, PathFailure(context, this));
      return;
    }
  }
  // CloseFigure works only while the path bracket is open, so it has to precede EndPath.
  if (close && !dc->CloseFigure()) {
    ReportSystem("CmdLst:SetGDIPth:E005A", PathFailure(context, this));
    return;
  }
  if (dc->EndPath()) {
    // Back to GDI's default direction, so that later arcs on this DC are not turned round.
    dc->SetArcDirection(AD_COUNTERCLOCKWISE);
  } else {
    ReportSystem("CmdLst:SetGDIPth:E005B", PathFailure(context, this));
  }
}

void FCommandList::StrokeGdiPath(ROroContext* context) const {
  CDC* dc = context ? context->GetDC() : nullptr;
  if (!dc) return;
  {
    // The shift is needed only while the points are recorded: GDI keeps a path in device
    // coordinates, so the origin can be restored before the stroke.
    const OffsetOrigin offset(dc, *context);
    SetGdiPath(context, FALSE);
  }
  CPen pen(PS_SOLID, context->GetWidth(TRUE), context->GetColour());
  CPen* old = dc->SelectObject(&pen);
  dc->StrokePath();
  // The pen must be out of the DC before its destructor deletes it at the end of this function.
  dc->SelectObject(old);
}

// Returns 1 only when the path was filled and the former brush went back into the DC, 0 otherwise.
int FCommandList::DrawSilhouette(ROroContext* context) const {
  CDC* dc = context ? context->GetDC() : nullptr;
  if (!dc) return 0;
  SetGdiPath(context, TRUE);
  CGdiObject* old = dc->SelectStockObject(BLACK_BRUSH);
  if (!old) {
    ReportSystem("CmdLst:DrwSlhuet:E001A", PathFailure(context, this));
    return 0;
  }
  if (!dc->FillPath()) {
    ReportSystem("CmdLst:DrwSlhuet:E001B", PathFailure(context, this));
    // The DC keeps no brush of ours.
    dc->SelectObject(old);
    return 0;
  }
  return dc->SelectObject(old) != nullptr ? 1 : 0;
}
