// A command list drawn with GDI+ on a map context: its outline as a path, stroked anti-aliased,
// filled or hatched with the attributes pushed on the context.
#include <memory>

#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/drawing_describers.h"
#include "foundation/flag_words.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "graphics/context_graphics.h"
#include "graphics/gdiplus_brush.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/graphics_path.h"
#include "graphics/line_cap.h"
#include "graphics/oro_context.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

// Left out of the GDI+ path (shared stretches hidden by the duplicate-line pass).
constexpr DWORD kHiddenCommand = 4;
// Used both as the plus flag to test and as the value given to the pen's SetAlignment, so changing
// it affects both.
constexpr DWORD kCloseAndInset = 2;
constexpr UINT kOwnStartCap = 0x8100;
constexpr DWORD kHatchBackward = 0x100;
constexpr DWORD kHatchForward = 0x200;

CString PlusFailure(GpStatus status, const ROroContext* context, const FCommandList* list) {
  return StrJoin(StrTraceInt(status), StrDescribeMapContext(context), StrDescribeCommandList(list));
}

// Draws through a translation by the context's drawing offset when its flag word asks for one:
// the picture moves against the offset, as a moved window origin moves it.
class OffsetWorld {
 public:
  // The translation is set on the graphics and not undone here, as there is no destructor. If no
  // matrix can be made, the drawing goes on unshifted.
  OffsetWorld(const GGraphics& graphics, const ROroContext& context) {
    const FPoint offset = context.GetOffset(TRUE);
    if (!context.HasFlags(kContextOffset) || (offset.x == 0 && offset.y == 0)) return;
    GpMatrix* shift = nullptr;
    if (GdipCreateMatrix2(1, 0, 0, 1, static_cast<REAL>(-offset.x), static_cast<REAL>(-offset.y), &shift) != Ok) return;
    graphics.Keep(GdipSetWorldTransform(graphics.GetNative(), shift));
    // GDI+ has copied the matrix into the graphics by now, so it can go at once.
    GdipDeleteMatrix(shift);
  }
};

}  // namespace

// Adds the list's outline to a path the caller owns. The first GDI+ refusal met in this method
// ends the walk and leaves what was added so far; refusals inside AddPathLine and AddPathArc are
// reported there and the walk continues.
void FCommandList::SetPlusPath(GGraphicsPath& holder, const ROroContext* context, DWORD mask) const {
  if (!context) return;
  GpPath* path = holder.GetNative();
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    const FCommand* command = cursor.GetCurrentCommand();
    const DWORD flags = command->GetFlags();
    const LONG type = command->GetType();
    // A zero mask filters nothing, but the hidden bit leaves a command out whatever the mask.
    if ((mask != 0 && TestFlags(flags, mask, TRUE)) || (flags & kHiddenCommand) != 0) continue;
    if (type < 101 || type > 107) continue;
    if ((type == 101 || type == 103 || type == 104) && cursor.GetPenPoint().IsUndefined()) {
      // Nothing to continue from (the list begins here): the outline starts at this end
      // rather than being stroked in from off the map.
      holder.Keep(GdipStartPathFigure(path));
      continue;
    }
    GpStatus status = Ok;
    switch (type) {
      case 101:
        // A GDI+ segment needs both its ends, unlike GDI's LineTo, so the pen point is passed as
        // the start.
        AddPathLine(holder, *context, cursor.GetPenPoint(), cursor.GetCurrentEndPoint());
        break;
      case 102:
        // Without a new figure GDI+ would join this line to the end of the previous one. The whole
        // arcs below need the same, while arc-tos are meant to stay joined.
        status = holder.Keep(GdipStartPathFigure(path));
        if (status != Ok) {
          ReportSystem("CmdLst:SetPlusPth:E001B", PlusFailure(status, context, this));
          return;
        }
        AddPathLine(holder, *context, cursor.GetCurrentStartPoint(), cursor.GetCurrentEndPoint());
        break;
      case 105:
      case 106:
        status = holder.Keep(GdipStartPathFigure(path));
        if (status != Ok) {
          ReportSystem("CmdLst:SetPlusPth:E002A", PlusFailure(status, context, this));
          return;
        }
        AddPathArc(holder, *context, cursor.GetCurrentArc());
        break;
      case 103:
      case 104:
        AddPathArc(holder, *context, cursor.GetCurrentArc());
        break;
      default: {
        const FRect pixels = context->GridRectToPixel(cursor.GetCurrentBounds());
        status = holder.Keep(
            GdipAddPathEllipseI(path, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top));
        if (status != Ok) {
          ReportSystem("CmdLst:SetPlusPth:E002B", PlusFailure(status, context, this));
          return;
        }
      }
    }
  }
  // With flags 0 the last figure stays open. Otherwise only the current figure is closed; earlier
  // ones are left as they are.
  if (holder.GetFlags() == 0) return;
  const GpStatus status = holder.Keep(GdipClosePathFigure(path));
  if (status != Ok) ReportSystem("CmdLst:SetPlusPth:E003", PlusFailure(status, context, this));
}

// The caller owns the result, which is an empty path for a null context. Besides the list and the
// context's transform, it depends on the command mask and the inset flag, which is why DrawLines
// looks up kept paths by those two.
std::unique_ptr<GGraphicsPath> FCommandList::MakePlusPath(const ROroContext* context) const {
  auto holder = std::make_unique<GPlusPath>(context && context->HasPlusFlags(kCloseAndInset) ? 1 : 0);
  if (context) SetPlusPath(*holder, context, context->GetCommandMask());
  return holder;
}

void FCommandList::DrawPlus(ROroContext* context) const {
  if (!context || !context->GetDC()) return;
  // The temporary path lives until DrawPlusPath has returned.
  DrawPlusPath(context, *MakePlusPath(context));
}

// Takes only the pen from the context and leaves the path unchanged, so one path can serve several
// calls with different colours and widths pushed.
void FCommandList::DrawPlusPath(ROroContext* context, const GGraphicsPath& holder, int times) const {
  if (!context || !context->GetDC()) return;
  const BOOL inset = context->HasPlusFlags(kCloseAndInset);
  FGraphics plus(context);
  GGraphics* graphics = plus.GetGraphics();
  // A missing graphics object is treated as lack of memory, so that one branch reports both.
  const GpStatus smoothing = graphics ? graphics->SetSmoothingMode(SmoothingModeAntiAlias) : OutOfMemory;
  if (smoothing == OutOfMemory) {
    ReportMemory("CmdLst:DrwPlus:E004A", PlusFailure(smoothing, context, this));
    return;
  }
  if (smoothing != Ok) {
    ReportSystem("CmdLst:DrwPlus:E004B", PlusFailure(smoothing, context, this));
    return;
  }
  const COLORREF colour = context->GetColour();
  const LONG width = context->GetWidth(TRUE);
  const DWORD caps = context->GetLineCaps();
  // The cap word holds the start cap in its low 16 bits and the end cap in the high 16: 0x00028100
  // means the own start cap and a round end (2).
  const UINT startCap = caps & 0xFFFF;
  // The own start cap is put on below; the pen starts round until then.
  GPen pen(colour, width, startCap == kOwnStartCap ? DWORD{LineCapRound} : startCap, caps >> 16);
  if (inset) pen.SetAlignment(kCloseAndInset);
  if (context->GetLineStyle() != 0) pen.SetDashStyle(context->GetLineStyle());
  // The constructor has already set the colour, so it is set again only when the line is not fully
  // opaque.
  if (context->GetAlpha() != 255) pen.SetColour(colour, context->GetAlpha());
  // Declared outside the block so that the cap is still there when the path is drawn below.
  std::unique_ptr<FLineCap> cap;
  // The cap is shaped after the first command, so an empty list goes without it and keeps the
  // round start.
  if (startCap == kOwnStartCap && GetCount() > 0) {
    const auto* first = static_cast<const FCommand*>(GetHeadOrNull());
    // The first command has no predecessor, hence the undefined point in place of a previous end.
    const FRect line = context->GridLineToPixel(first->GetLine(FGridPoint()));
    // The cap is drawn with the line's own width, colour and alpha, so that the two match.
    FPlusContext shape;
    shape.PushStyle(width, -1);
    shape.PushPenColour(colour);
    shape.PushAlpha(context->GetAlpha());
    shape.PushCaps(caps);
    cap.reset(new (std::nothrow) FLineCap(line, &shape));
    // Either the object or its GDI+ cap may be missing. No GDI+ status is at hand here, so the
    // report carries Ok.
    if (!cap || !cap->GetCap()) {
      ReportMemory("CmdLst:DrwPlus:E005A", PlusFailure(Ok, context, this));
      return;
    }
    pen.SetStartCap(cap.get());
  }
  const OffsetWorld offset(*graphics, *context);
  const GpStatus status =
      graphics->Keep(platform::DrawPathTimes(graphics->GetNative(), pen.GetNative(), holder.GetNative(), times));
  if (status != Ok) ReportSystem("CmdLst:DrwPlus:E006", PlusFailure(status, context, this));
}

// Fills with the context's first colour and alpha. The mask is passed as 0, so commands the
// context masks out of the stroke still bound the area.
void FCommandList::FillPlus(ROroContext* context) const {
  if (!context || !context->GetDC()) return;
  GPlusPath holder(1);
  SetPlusPath(holder, context, 0);
  GGraphics graphics(context, 0);
  GBrush brush(context->GetColour(), context->GetAlpha());
  const GpStatus status = graphics.Keep(GdipFillPath(graphics.GetNative(), brush.GetNative(), holder.GetNative()));
  if (status != Ok) ReportSystem("CmdLst:FillPlus:E001", PlusFailure(status, context, this));
}

void FCommandList::HatchPlus(ROroContext* context) const {
  // A target image will do in place of a device context, unlike in the stroke and the fill.
  if (!context || (!context->GetDC() && !context->GetTargetImage())) return;
  GPlusPath holder(1);
  SetPlusPath(holder, context, 0);
  FGraphics plus(context);
  GGraphics* graphics = plus.GetGraphics();
  if (!graphics) return;
  GpRegion* region = nullptr;
  GpStatus status = GdipCreateRegionPath(holder.GetNative(), &region);
  // The hatch lines span the whole bounding rectangle; this clip cuts them to the outline. It
  // replaces any clip already set, so it must come before the lines are drawn.
  if (status == Ok) status = graphics->Keep(GdipSetClipRegion(graphics->GetNative(), region, CombineModeReplace));
  if (status != Ok) {
    ReportSystem("CmdLst:HatchPlus:E002", PlusFailure(status, context, this));
    // The region may exist even though setting the clip failed; it is still null if its creation
    // failed.
    if (region) GdipDeleteRegion(region);
    return;
  }
  const GPen pen(&context->GetPlusContext());
  const FRect pixels = context->GridRectToPixel(GetBounds());
  // The context's second width serves as the distance between lines; below 1 nothing is drawn.
  const int spacing = context->GetSecondWidth(TRUE);
  // The flags are compared as a whole value, so 0x300, with both bits set, matches neither case
  // and gives vertical lines.
  switch (context->GetPlusContext().GetHatchFlags()) {
    case kHatchBackward:
      HatchBackward(*graphics, pixels, pen, spacing);
      break;
    case kHatchForward:
      HatchForward(*graphics, pixels, pen, spacing);
      break;
    default:
      HatchVertical(*graphics, pixels, pen, spacing);
  }
  GdipDeleteRegion(region);
}
