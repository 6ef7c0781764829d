// A command list drawn as a two-tone line (an outer line under an inner one) or command by
// command with the map context's plain GDI drawing.
#include <memory>

#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "drawing/kept_plus_paths.h"
#include "shapes/poly_commands.h"
#include "foundation/flag_words.h"
#include "geo/dec_polyline.h"
#include "graphics/graphics_path.h"
#include "graphics/oro_context.h"

namespace {

// All bits set lies outside the 0x00BBGGRR range, so no real colour is mistaken for it.
constexpr COLORREF kNoLine = static_cast<COLORREF>(-1);
constexpr DWORD kInsetPlusFlag = 2;  // closes figures and insets the pen, as MakePlusPath reads it
constexpr DWORD kContextShiftedRight = 0x30000000;
constexpr DWORD kContextShiftedDown = 0x50000000;

// One line of the pair with its attributes pushed, popped again before it returns.
class PushedLine {
 public:
  // The line goes in as the context's first colour, width, alpha and style, since StrokeGdiPath
  // and DrawPlusPath read those. The second colour is set to none.
  PushedLine(ROroContext& context, COLORREF colour, LONG width, int alpha, DWORD style) : context_(context) {
    context_.PushColours(colour, kNoLine, 0, 0xFFFFFF);
    context_.PushWidths(width, -1);
    context_.PushAlphas(alpha, 255);
    context_.PushStyles(style, 0);
  }
  // Popped in the reverse order of the pushes.
  ~PushedLine() {
    context_.PopStyles();
    context_.PopAlphas();
    context_.PopWidths();
    context_.PopColours();
  }
  PushedLine(const PushedLine&) = delete;
  PushedLine& operator=(const PushedLine&) = delete;

 private:
  ROroContext& context_;
};

}  // namespace

// Draws the outer line first and the inner one over it. Line mode 0 asks for the outer line, 1 for
// the inner and -1 for both; a line also needs a colour and a width of at least 1.
void FCommandList::DrawLines(ROroContext* context) const {
  if (!context || !context->GetDC()) return;
  // The attributes are read before anything is pushed, because the pushes below change what these
  // getters return.
  const LONG w1 = context->GetWidth(FALSE);
  const LONG w2 = context->GetSecondWidth(FALSE);
  const COLORREF c1 = context->GetColour();
  const COLORREF c2 = context->GetSecondColour();
  const int a1 = context->GetAlpha();
  const int a2 = context->GetSecondAlpha();
  const int s1 = context->GetLineStyle();
  const int s2 = context->GetSecondLineStyle();
  const int mode = context->GetLineMode();
  const DWORD flags = context->GetFlags();
  const BOOL gdi = (flags & kContextQuick) != 0;
  const BOOL inner = c1 != kNoLine && w1 >= 1 && (mode == 1 || mode == -1);
  BOOL outer = c2 != kNoLine && w2 >= 1 && (mode == 0 || mode == -1);
  LONG width = w1;
  // Two lines of one colour would look like one, so only the inner is kept, at the larger width:
  // with widths 3 and 7 it is drawn 7 wide.
  if (c1 == c2) {
    outer = FALSE;
    if (w2 >= w1) width = w2;
  }
  if (!inner && !outer) return;
  // The lines differ in pen only: their path is built once (or kept from the layer's pass of
  // the other lines).
  std::unique_ptr<GGraphicsPath> own;
  const GGraphicsPath* path = nullptr;
  auto drawPlus = [&](int times) {
    if (!path) {
      const DWORD mask = context->GetCommandMask();
      const bool inset = context->HasPlusFlags(kInsetPlusFlag);
      // Looked up on the first call only; later calls reuse the pointer. Mask and inset belong to
      // the lookup because they change the path's content.
      path = FKeptPlusPaths::Find(this, context, mask, inset);
      if (!path) path = &FKeptPlusPaths::Keep(this, context, mask, inset, MakePlusPath(context), own);
    }
    DrawPlusPath(context, *path, times);
  };
  auto draw = [&] {
    if (gdi) {
      StrokeGdiPath(context);
    } else {
      drawPlus(1);
    }
  };
  if (outer) {
    const PushedLine line(*context, c2, w2, a2, static_cast<DWORD>(s2));
    const FPoint offset = context->GetOffset(TRUE);
    if ((flags & kContextOffset) != 0 && (offset.x != 0 || offset.y != 0)) {
      context->PushOffset(FPoint(-width, 0), kContextShiftedRight);
      draw();
      context->PopOffset();
      context->PushOffset(FPoint(0, -width), kContextShiftedDown);
      draw();
      context->PopOffset();
    } else {
      draw();
    }
  }
  if (inner) {
    // The outer line's attributes and offsets are popped by now, so the inner line is drawn with
    // the context's own offset.
    const PushedLine line(*context, c1, width, a1, static_cast<DWORD>(s1));
    if (gdi) {
      StrokeGdiPath(context);
    } else {
      // An anti-aliased line one pixel wide looks faint drawn once.
      drawPlus(width == 1 ? 2 : 1);
    }
  }
}

// Draws each command separately instead of building a path, so polygons and polylines, which the
// path builders skip, appear here too. The mode reaches only those two.
void FCommandList::DrawCommands(ROroContext* context, int mode) const {
  if (!context) return;
  const DWORD mask = context->GetCommandMask();
  FCommandCursor cursor(this);
  while (cursor.Next()) {
    const FCommand* command = cursor.GetCurrentCommand();
    // Only the context's mask leaves commands out here; the hidden bit that SetPlusPath checks is
    // not tested.
    if (mask != 0 && TestFlags(command->GetFlags(), mask, TRUE)) continue;
    switch (command->GetType()) {
      case 101:
      case 102:
        context->DrawLine(cursor.GetCurrentLine());
        break;
      case 103:
      case 104:
      case 105:
      case 106:
        context->DrawArcGdi(cursor.GetCurrentArc());
        break;
      case 107:
        context->DrawCircleGdi(cursor.GetCurrentCircle());
        break;
      case 201: {
        // The cast relies on the type code: 201 and 203 must belong to commands derived from
        // FPolyCommand.
        const FDecPolyline points(static_cast<const FPolyCommand*>(command)->GetPoints());
        context->DrawPolygon(&points, mode, 1);
        break;
      }
      case 203: {
        const FDecPolyline points(static_cast<const FPolyCommand*>(command)->GetPoints());
        context->DrawPolyline(points, mode, 1);
        break;
      }
      // Commands of other types draw nothing here.
      default:
        break;
    }
  }
}
