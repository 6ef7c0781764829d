/*
 * Paints the tool bar icon of one backdrop mode, picking the picture by the item's id and drawing
 * nothing for the automatic mode. The photo icon needs only the rectangle and a system colour. The
 * topographic icon asks the active map document for its colours and disc shape at each draw, and
 * it layers its shapes from the back forward, so their order decides what is visible.
 */
#include "map/backdrop_mode.h"

#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "graphics/rect_drawing.h"
#include "graphics/silhouette_set.h"
#include "map/map_document.h"
#include "messages/trace_format.h"
#include "platform/win/system_metrics.h"

namespace {

constexpr COLORREF kPhotoIconColour = RGB(128, 144, 32);
// The sublayer codes and elements of the topographic icon's colours.
constexpr LONG kReliefSea = 0x50014;
constexpr LONG kAdminCoast = 0x65003C;
constexpr LONG kReliefLand = 0x640014;

}  // namespace

void FBackdropMode::DrawGraphic(CDC* dc, const RECT& rect, int) {
  switch (GetId()) {
    case kBackdropAuto:
      return;
    case kBackdropPhoto:
      DrawPhotoIcon(dc, FRect(rect));
      return;
    case kBackdropTopo:
      DrawTopoIcon(dc, FRect(rect));
      return;
    default:
      ReportLogic("BkdpMode:DrwGphc:E001", Describe());
  }
}

void FBackdropMode::DrawPhotoIcon(CDC* dc, const FRect& rect) {
  // Integer division drops the remainder: a width of 32 gives d = 10 and a square of 31. The extra
  // pixel holds the last of the four grid lines, at offsets 0, 10, 20 and 30.
  const LONG d = (rect.right - rect.left) / 3;
  FRect square(0, 0, 3 * d + 1, 3 * d + 1);
  square.CentreOnRect(rect);
  PaintRect(square, dc, kPhotoIconColour);
  const COLORREF grid = GetSysColor(COLOR_BTNFACE);
  for (int k = 0; k <= 3; ++k) {
    DrawRectLine(FRect(square.left + k * d, square.top, square.left + k * d, square.bottom), dc, grid, 1);
    DrawRectLine(FRect(square.left, square.top + k * d, square.right, square.top + k * d), dc, grid, 1);
  }
}

void FBackdropMode::DrawTopoIcon(CDC* dc, const FRect& rect) {
  const ROroDocument* document = GetActiveMapDocument();
  const CString styles = FStringOption("MAP LAYER STYLES", "Backdrop", CString()).GetValue();
  FStringList parts;
  parts.SplitNested(styles, TRUE, TRUE);
  // GetHead is called on a filled list only; an empty one gives an empty scheme name.
  const CString scheme = parts.IsEmpty() ? CString() : parts.GetHead();
  auto colour = [&](LONG code, int element) {
    return document ? document->GetBackdropColour(scheme, code, element) : static_cast<COLORREF>(-1);
  };
  PaintRect(rect, dc, colour(kReliefSea, 0));
  // The sea is already painted here, so a missing disc leaves a plain sea rectangle and a report.
  const FSilhouetteSet* disc = document ? document->GetSilhouetteSet(kSilhouetteDisc) : nullptr;
  if (!disc) {
    ReportLogic("BkdpMode:DrwTopoIcn:E001", StrTraceHex(kSilhouetteDisc));
    return;
  }
  const FPoint centre = rect.Centre();
  // Coast before land: the smaller land disc covers all but a rim of it. In reverse order the
  // coast would hide the land.
  disc->Draw(dc, centre, 15, colour(kAdminCoast, 1));
  disc->Draw(dc, centre, 13, colour(kReliefLand, 0));
}
