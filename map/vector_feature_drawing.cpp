// Painting an image feature's cached geometry: areas filled even-odd (lakes in land stay
// open) with their outlines, and lines as strokes, each with its own colour, width and options.
#include "foundation/colour.h"
#include "foundation/definition_set.h"
#include "foundation/item_set.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_option.h"
#include "foundation/ularge.h"
#include "graphics/gdiplus_brush.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/oro_context.h"
#include "graphics/plus_polyline.h"
#include "map/backdrop_features.h"
#include "map/backdrop_keyword_ids.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/tunnel_context.h"
#include "platform/gdi/cdc.h"

namespace {

// "relief - land 0000": the land outline that photo mode draws as the coast.
constexpr LONG kLandSublayer = 0x00640014;
// Terminus kinds of a polyline end.
constexpr DWORD kTerminusFlat = 5;
// CapOf turns this kind into a triangle cap on the lower strokes and a round one on the last.
constexpr DWORD kTerminusPointed = 6;
// This kind adds an arch to the end it stands for, drawn with stroke 0; its cap is the round
// default.
constexpr DWORD kTerminusTunnel = 7;
// The cap numbers are those of the GDI+ LineCap values.
constexpr UINT kCapFlat = 0;
constexpr UINT kCapRound = 2;
constexpr UINT kCapTriangle = 3;

FNestedCSVList List(const CString& text) { return FNestedCSVList(text, FALSE, TRUE); }

// "name=value" among the entries; the fallback when absent.
int NamedInt(const FStringList& entries, const CString& name, int fallback) {
  for (int i = 0; i < static_cast<int>(entries.GetCount()); ++i) {
    const CString entry = entries.GetAt(i);
    const int equals = entry.Find('=');
    // The first match wins and spaces around the name are ignored, so "pass = 1" gives 1 for
    // "pass". An entry that starts with "=" has no name and is passed over. A value that is not a
    // number reads as 0, not as the fallback.
    if (equals > 0 && entry.Left(equals).Trim() == name) return atoi(entry.Mid(equals + 1).GetString());
  }
  return fallback;
}

COLORREF SchemeColour(const ROroContext& context, const FStringList& names, int index) {
  const ROroDocument* document = GetActiveMapDocument();
  // Without a document or a name at the index the answer is kNoColour, which FillPolygons takes as
  // nothing to fill.
  if (!document || index >= static_cast<int>(names.GetCount())) return kNoColour;
  return document->GetSchemeColour(context.GetMode(), names.GetAt(index));
}

FRect ClipBox(const ROroContext& context) {
  RECT box{};
  // GetClipBox answers in logical coordinates, so once DrawVector has moved the window origin the
  // box is in the same coordinates as the cached shapes.
  context.GetDC()->GetClipBox(&box);
  return FRect(box);
}

// Whether a shape's points come near enough to the box to paint in it: the box of the points
// (empty for a straight horizontal or vertical line) widened by the pen.
BOOL Meets(const FPolyline& shape, const FRect& box, LONG width) {
  FRect reach = shape.GetBounds();
  if (reach.IsUndefined()) return FALSE;
  // A pen of width 6 widens the box by 4 on each side. The extra pixel also gives a straight line,
  // whose own box is empty, an area that can intersect.
  reach.Inflate(width / 2 + 1);
  return reach.Intersects(box);
}

// "wash" and "dash" of a stroke's options, pushed and popped as a pair.
class StrokeOptions {
 public:
  // The alpha is the caller's: 96 of 255 for areas and 48 for strokes. The object must live as
  // long as the drawing it applies to.
  StrokeOptions(ROroContext& context, const FStringList& options, int washAlpha)
      : context_(context), wash_(options.Contains("wash", TRUE)), dash_(options.Contains("dash", TRUE)) {
    if (wash_) context_.PushAlphas(washAlpha, 255);
    if (dash_) context_.PushStyles(1, 0);
  }
  ~StrokeOptions() {
    if (dash_) context_.PopStyles();
    if (wash_) context_.PopAlphas();
  }
  // A copy would pop the same entries a second time, so copying is ruled out.
  StrokeOptions(const StrokeOptions&) = delete;
  StrokeOptions& operator=(const StrokeOptions&) = delete;

 private:
  ROroContext& context_;
  BOOL wash_;
  BOOL dash_;
};

// The width groups of the context's scale step (field 7).
FNestedCSVList WidthGroups(const ROroContext& context, const FBackdropFeature& feature) {
  // Field 7 is nested: the scale step picks a list, which holds one group per stroke. DrawStrokes
  // reads the width as the first number of group i, and DrawAreas takes group 1 as its outline
  // options.
  return List(List(feature.GetDefinitionField(7)).GetAt(context.GetScaleStep(0)));
}

UINT CapOf(DWORD terminus, BOOL lastStroke) {
  // The low word, the start's kind, decides the cap for the whole line.
  switch (terminus & 0xFFFF) {
    case kTerminusFlat:
      return kCapFlat;
    case kTerminusPointed:
      return lastStroke ? kCapRound : kCapTriangle;
    default:
      return kCapRound;
  }
}

}  // namespace

void FVectorFeature::DrawVector(ROroContext* context, const FRect& clip, const FRect& image) {
  if (!context || !context->GetDC() || !GetLayer()) return;
  const FNestedCSVList keywords = List(GetDefinitionField(3));
  const int pass = context->GetPass();
  // Passes other than 0 are for features that ask for them, so the rest are not painted twice.
  if (pass != 0 && !keywords.Contains("passes", TRUE)) return;
  FRect area;
  area.SetToIntersection(clip, image);
  if (area.IsEmpty()) return;
  const BOOL topographic = GetLayer()->IsBackdropMode(kBackdropTopo);
  BOOL coast = FALSE;
  if (GetLayer()->IsBackdropMode(kBackdropPhoto)) {
    const FNestedCSVList filter = List(FStringOption("MAP LAYER FILTERS", "Backdrop", "text").GetValue());
    // The coast needs pass 1, so the definition must also have "passes" to get this far. As
    // filling is left to pass 0, only the outlines are drawn then.
    coast = filter.Contains("coast", TRUE) && GetSublayerKey() == kLandSublayer && pass == 1;
  }
  if (!topographic && !coast) return;
  // The clip is pushed before the origin moves, because area is still in the coordinates of the
  // context. The two are popped in reverse.
  context->PushTextClipRect(area);
  // Cached points count from the image's corner. With image.left at 200 the origin becomes -200,
  // and a point at x 0 lands on 200.
  context->PushWindowOrigin(FPoint(-image.left, -image.top));
  DrawAreas(context);
  if (topographic) DrawStrokes(context);
  context->PopWindowOrigin();
  context->PopClipRegion();
}

void FVectorFeature::DrawAreas(ROroContext* context) {
  if (polygons_.IsEmpty()) return;
  const FNestedCSVList colours = List(GetDefinitionField(5));
  const COLORREF fill = SchemeColour(*context, colours, 0);
  const COLORREF outline = SchemeColour(*context, colours, 1);
  const FNestedCSVList widths = WidthGroups(*context, *this);
  // The named object keeps the wash and dash in force for both the fill and the outlines, until
  // the function returns.
  const StrokeOptions options(*context, List(List(GetDefinitionField(6)).GetHead()), 96);
  if (context->GetPass() == 0) FillPolygons(context, fill);
  DrawOutlines(context, List(widths.GetAt(1)), outline, fill);
}

void FVectorFeature::FillPolygons(ROroContext* context, COLORREF colour) {
  if (colour == kNoColour) return;
  // One even-odd path of every polygon in view is the exclusive-or of their areas.
  const FRect box = ClipBox(*context);
  // Fill mode 0 is the alternate, or even-odd, mode of GDI+. Filling the polygons one by one would
  // paint over the lakes.
  GGraphicsPath path(0);
  int added = 0;
  for (POSITION pos = polygons_.GetHeadPosition(); pos;) {
    const auto* polygon = static_cast<const GPolygon*>(FPointerList::ElementAt(polygons_.GetNext(pos)));
    // A polygon out of view can be left out without changing the result, since its inside lies
    // within its bounds and so outside the box as well.
    if (!polygon || !polygon->HasPlusPoints() || polygon->GetCount() < 3 || !Meets(*polygon, box, 0))
      continue;
    path.Keep(GdipAddPathPolygonI(path.GetNative(), polygon->GetPlusPoints(), polygon->GetCount()));
    ++added;
  }
  if (added == 0) return;
  // The alpha comes from the context, where DrawAreas may have pushed a wash.
  GBrush brush(colour, context->GetAlpha());
  GGraphics graphics(context, 0);
  graphics.Keep(GdipFillPath(graphics.GetNative(), brush.GetNative(), path.GetNative()));
}

void FVectorFeature::DrawOutlines(ROroContext* context, const FStringList& options, COLORREF outline, COLORREF fill) {
  // An outline belongs to one pass, named by "pass=" and 0 by default, so it can be kept until the
  // fills of pass 0 are done.
  if (context->GetPass() != NamedInt(options, "pass", 0)) return;
  const int line = NamedInt(options, "line", 0);
  LONG kind = kKeywordLine;
  int count = 1;
  // A positive "line" entry settles for a plain line. Otherwise the first entry is a keyword
  // looked up in the document and the second a count, 1 when absent.
  if (line <= 0) {
    ROroDocument* document = GetActiveMapDocument();
    kind = document ? document->GetBackdropKeywords().GetIdByName(options.GetHead()) : 0;
    count = options.GetIntAt(1, 1);
  }
  if (kind != kKeywordSoft && kind != kKeywordLine) return;
  const FColour base(fill, 255);
  const COLORREF half = base.Blend(outline, 50);
  const COLORREF twoThirds = base.Blend(outline, 67);
  const FRect box = ClipBox(*context);
  for (POSITION pos = polygons_.GetHeadPosition(); pos;) {
    auto* polygon = static_cast<GPolygon*>(FPointerList::ElementAt(polygons_.GetNext(pos)));
    // The 3 is the widest pen used below, that of the second soft stroke.
    if (!polygon || !Meets(*polygon, box, 3)) continue;
    // A plain line has the pure outline colour. A soft one mixes it into the fill, more strongly
    // when a second stroke follows to tone it down.
    const COLORREF first = kind == kKeywordLine ? outline : count <= 1 ? half : twoThirds;
    context->PushColours(kNoColour, first, 0, 0xFFFFFF);
    polygon->Draw(context);
    context->PopColours();
    if (kind == kKeywordSoft && count > 1) {
      context->PushWidth(3);
      // The second stroke lays the fill colour over the first, 3 wide and at a third of full
      // cover: 85 of 255.
      context->PushAlphas(85, 255);
      context->PushColours(kNoColour, fill, 0, 0xFFFFFF);
      polygon->Draw(context);
      context->PopWidths();
      context->PopAlphas();
      context->PopColours();
    }
  }
}

void FVectorFeature::DrawStrokes(ROroContext* context) {
  if (polylines_.IsEmpty()) return;
  const FNestedCSVList keywords = List(GetDefinitionField(3));
  const BOOL termini = keywords.Contains("termini", TRUE);
  const BOOL tube = keywords.Contains("tube", TRUE);
  const FNestedCSVList colours = List(GetDefinitionField(5));
  const FNestedCSVList widths = WidthGroups(*context, *this);
  const FNestedCSVList strokeOptions = List(GetDefinitionField(6));
  const FRect box = ClipBox(*context);
  // A stroke needs both a colour and a width group, so the shorter list sets the number.
  const int strokes = static_cast<int>(std::min(colours.GetCount(), widths.GetCount()));
  const int pass = context->GetPass();
  const int group = context->GetGroup();
  auto each = [&](auto visit) {
    // The width is read when the helper is called, so it has to be called after the PushWidth it
    // depends on.
    const LONG width = context->GetWidth(TRUE);
    for (POSITION pos = polylines_.GetHeadPosition(); pos;) {
      auto* polyline = static_cast<GPolyline*>(FPointerList::ElementAt(polylines_.GetNext(pos)));
      if (polyline && Meets(*polyline, box, width)) visit(*polyline);
    }
  };
  // With "core" the loop starts at stroke 1, which also leaves out the arches, as they go with
  // stroke 0.
  for (int i = keywords.Contains("core", TRUE) ? 1 : 0; i < strokes; ++i) {
    // Group -1 stands for all strokes; any other value lets only the stroke of that number
    // through.
    if (group != -1 && group != i) continue;
    const StrokeOptions options(*context, List(strokeOptions.GetAt(i)), 48);
    LONG width = List(widths.GetAt(i)).GetIntAt(0, 0);
    if (context->HasGraphicsFlags(4)) width = FULarge::FromText("(5,2)").Zoom64(width);
    // With "tube" no stroke is drawn here; the lines are drawn as tubes after the loop.
    if (width <= 0 || tube) continue;
    context->PushWidth(width);
    context->PushColours(SchemeColour(*context, colours, i), 0, 0, 0xFFFFFF);
    each([&](GPolyline& polyline) {
      const DWORD ends = polyline.GetEndStyles();
      const UINT cap = CapOf(ends, i == strokes - 1);
      // Multiplying by 65537 puts the cap into both words: 2 becomes 0x00020002, the same cap at
      // start and end.
      context->PushCaps(cap * 65537u);
      // With "termini" pass 0 draws just the end segments, and pass 1 for group 0 just the middle,
      // which so comes out on top of them. Other combinations draw the whole line.
      if (termini && pass == 0) {
        polyline.DrawEndSegments(context, kCapRound);
      } else if (termini && pass == 1 && group == 0) {
        polyline.DrawMiddle(context, kCapRound);
      } else {
        polyline.DrawLines(context, -1, -1);
      }
      context->PopCaps();
      // Tying the arches to stroke 0 draws each once per call and in that stroke's colour. An end
      // value of 7 means a tunnel at the start, 0x00070000 one at the end.
      if (i == 0 && ((ends & 0xFFFF) == kTerminusTunnel || (ends >> 16) == kTerminusTunnel)) {
        FTunnelContext tunnel(*context);
        if ((ends & 0xFFFF) == kTerminusTunnel) tunnel.DrawArch(&polyline, TRUE, context->GetColour());
        if ((ends >> 16) == kTerminusTunnel) tunnel.DrawArch(&polyline, FALSE, context->GetColour());
      }
    });
    context->PopWidths();
    context->PopColours();
  }
  const LONG tubeWidth = List(widths.GetAt(0)).GetIntAt(0, 0);
  if (!tube || tubeWidth <= 0) return;
  context->PushWidth(tubeWidth);
  const COLORREF tubeColour = SchemeColour(*context, colours, 0);
  // The tunnel context is a copy made after the push, so it carries the tube's width; the colour
  // is passed by hand and needs no push.
  each([&](GPolyline& polyline) { FTunnelContext(*context).DrawTube(&polyline, tubeColour); });
  context->PopWidths();
}
