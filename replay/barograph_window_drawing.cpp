/*
 * Draws the background and traces once into a bitmap, unscrolled, and answers paints and erasures
 * by copying from it at the current offset. Task and selection markers, the threshold and trial
 * runs are not in that bitmap, so they are drawn again after a copy. The copying functions do
 * nothing while the bitmap is null. The clipboard picture is drawn separately at full width, with
 * the offset and cursor changed only for the drawing.
 */
#include <algorithm>

#include "flight/flight_fix.h"
#include "foundation/reporting.h"
#include "graphics/rect_drawing.h"
#include "map/map_document.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/clipboard.h"
#include "replay/barograph_window.h"
#include "ui/paint_dc.h"

namespace {
constexpr LONG kEventsLayer = 1093;
constexpr LONG kFlightLayer = 9346;

// A memory DC with the bitmap selected for its life.
class BitmapDC : public CDC {
 public:
  BitmapDC(CDC* reference, CBitmap* bitmap) {
    CreateCompatibleDC(reference);
    old_ = SelectObject(bitmap);
  }
  // The bitmap must leave this DC here: GDI lets a bitmap be selected into only one DC at a time,
  // and several functions select the same bitmap in turn.
  ~BitmapDC() override { SelectObject(old_); }
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;

 private:
  CBitmap* old_ = nullptr;
};

// Without an active map document the layer counts as not shown.
BOOL IsMapLayerShown(LONG id) {
  const ROroDocument* document = GetActiveMapDocument();
  return document && !document->IsLayerHidden(id);
}
}  // namespace

// The offset is zero while drawing, so column c lies at x = margin + c in the bitmap however far
// the window is scrolled. The saved offset is put back even if the bitmap can't be created.
void FBarographWindow::RenderBitmap() {
  if (!IsCreated()) return;
  const LONG savedOffset = offset_;
  offset_ = 0;
  FRect rect = GetClientArea();
  // The bitmap is never narrower than the client: 1000 columns in a client 400 wide give 1008, 100
  // columns give 400.
  rect.right = std::max<LONG>(rect.right - rect.left, columnCount_ + kRightPadding) + rect.left;
  CClientDC client(this);
  if (bitmap_.Create(&client, rect)) {
    for (int i = 0; i < static_cast<int>(traces_.GetCount()); ++i) traces_.GetTrace(i)->PrepareShading(rect);
    BitmapDC dc(&client, &bitmap_);
    DrawBackground(&dc);
    DrawTraces(&dc);
  }
  offset_ = savedOffset;
}

// Both edges move with the offset, so the ruling scrolls with the traces. An offset of -100 with
// 1000 columns gives a rectangle from -100 to 908.
void FBarographWindow::DrawBackground(CDC* dc) {
  FRect rect = GetClientArea();
  rect.right = std::max<LONG>(rect.right, columnCount_ + kRightPadding);
  rect.left += offset_;
  rect.right += offset_;
  DrawRectGrid(rect, dc, kBackground, kRuling, 10, 1, 1);
}

// The second pass runs backwards, so the first trace is drawn last and lies over the others.
void FBarographWindow::DrawTraces(CDC* dc) {
  if (FBarographTrace* reference = traces_.GetFirstTrace()) reference->Draw(dc, TRUE, FALSE);
  for (int i = static_cast<int>(traces_.GetCount()) - 1; i >= 0; --i) traces_.GetTrace(i)->Draw(dc, FALSE, TRUE);
}

void FBarographWindow::RestoreRows(CDC* dc, LONG top, LONG bottom) {
  if (FBitmap::IsNull(&bitmap_)) return;
  const FRect client = GetClientArea();
  CClientDC measure(this);
  BitmapDC source(&measure, &bitmap_);
  // The source starts at minus the offset: scrolled by -100, client x 0 shows bitmap x 100.
  dc->BitBlt(client.left, top, client.right - client.left, bottom - top, &source, client.left - offset_, top, SRCCOPY);
}

void FBarographWindow::RedrawMapTrackStrip(CDC* dc) {
  const LONG bottom = GetClientArea().bottom;
  // The old strip is wiped first, or ranges that are no longer drawn on the map would stay
  // visible. In a client 100 high these are rows 95 to 98.
  RestoreRows(dc, bottom - 5, bottom - 1);
  if (FBarographTrace* reference = traces_.GetFirstTrace()) reference->DrawMapTrackStrip(dc);
}

void FBarographWindow::DrawOverlays(CDC* dc) {
  FBarographTrace* reference = traces_.GetFirstTrace();
  FBarographTrace* last = traces_.GetLastTrace();
  if (last) last->DrawThreshold(dc, GetTraceOrigin());
  if (reference && (mode_ & kModeTaskMarkers) && IsMapLayerShown(kEventsLayer)) reference->DrawTaskMarkers(dc);
  if ((mode_ & kModeSelection) && IsMapLayerShown(kFlightLayer))
    for (int i = static_cast<int>(traces_.GetCount()) - 1; i >= 0; --i) traces_.GetTrace(i)->DrawSelectionMarkers(dc);
  if (reference && (mode_ & (kModeSelection | kModeResults))) {
    reference->DrawMapTrackStrip(dc);
    // The result strip is drawn afresh over the bitmap's.
    const LONG bottom = GetClientArea().bottom;
    RestoreRows(dc, bottom - 10, bottom - 5);
    reference->DrawResults(dc);
  }
  if (last) last->DrawTrialRuns(dc);
}

void FBarographWindow::PaintShown(CDC* dc) {
  const FRect client = GetClientArea();
  // Exclusive right edge of the cursor column: cursor 99 at offset 0 gives 104, as columns 0 to 99
  // fill x 4 to 103. Once the cursor is scrolled out to the left, the width would be zero or
  // negative and the copy is skipped.
  const LONG right = leftMargin_ + cursorColumn_ + 1 + offset_;
  if (!FBitmap::IsNull(&bitmap_) && right > client.left) {
    CClientDC measure(this);
    BitmapDC source(&measure, &bitmap_);
    dc->BitBlt(client.left, client.top, right - client.left, client.bottom - client.top, &source, client.left - offset_,
               client.top, SRCCOPY);
  }
  DrawOverlays(dc);
}

void FBarographWindow::OnPaint() {
  FPaintDC dc(this);
  // PaintShown copies nothing right of the cursor, so the empty background has to be there first.
  DrawBackground(&dc);
  PaintShown(&dc);
  DrawMarkerAt(&dc, TimeToColumn(currentFix_->GetFixTime()), currentFix_->GetFlight());
}

void FBarographWindow::DrawMarkerAt(CDC* dc, LONG column, CFlight* flight) {
  if (!GetColumnRange().Contains(column)) return;
  if (FBarographTrace* trace = traces_.FindTraceOfFlight(flight)) trace->DrawMarker(dc, column, FALSE);
}

// Erases whatever was drawn over the columns by copying them back from the bitmap. Ranges that
// start at -1 or lie wholly out of view are ignored.
void FBarographWindow::RestoreColumns(CDC* dc, const FIntegerRange& columns) {
  if (columns.GetLowInt() == -1 || FBitmap::IsNull(&bitmap_)) return;
  const FIntegerRange visible = GetVisibleRange();
  if (visible.IsInverted()) return;
  const FIntegerRange part = columns.IntersectRange(visible);
  if (part.IsUndefined() || part.IsInverted()) return;
  const FRect client = GetClientArea();
  const LONG left = part.GetLowInt() + leftMargin_;
  {
    // The block releases the bitmap before DrawOverlays, which may select it again through
    // RestoreRows. Columns 10 to 11 at offset -4 are copied from x 14 to x 10, two pixels wide.
    CClientDC measure(this);
    BitmapDC source(&measure, &bitmap_);
    dc->BitBlt(left + offset_, client.top, part.GetHighInt() - part.GetLowInt() + 1, client.bottom - client.top, &source,
               left, client.top, SRCCOPY);
  }
  DrawOverlays(dc);
}

void FBarographWindow::RedrawBackgroundColumns(CDC* dc, const FIntegerRange& columns) {
  if (columns.IsUndefined() || columns.IsInverted()) return;
  const FRect client = GetClientArea();
  const int saved = dc->SaveDC();
  // DrawBackground fills the whole width, so the clip confines it to these columns. The clip's
  // right edge is exclusive, hence the added 1; RestoreDC removes the clip again.
  dc->IntersectClipRect(ColumnToX(columns.GetLowInt()), client.top, ColumnToX(columns.GetHighInt()) + 1, client.bottom);
  DrawBackground(dc);
  dc->RestoreDC(saved);
}

void FBarographWindow::CopyToClipboard() {
  if (!IsCreated()) return;
  const LONG savedOffset = offset_;
  const LONG savedCursor = cursorColumn_;
  offset_ = 0;
  // With the cursor on the last column, the picture does not depend on how far the replay has
  // come.
  cursorColumn_ = columnCount_ - 1;
  const FRect client = GetClientArea();
  CBitmap clip;
  {
    CClientDC reference(this);
    if (clip.CreateCompatibleBitmap(&reference, columnCount_ + kRightPadding, client.bottom - client.top)) {
      BitmapDC dc(&reference, &clip);
      DrawBackground(&dc);
      DrawTraces(&dc);
      DrawOverlays(&dc);
    }
  }
  // Put back before the early returns below, so a failure leaves the window's state as it was.
  offset_ = savedOffset;
  cursorColumn_ = savedCursor;
  if (!clip.m_hObject) {
    ReportMemory("BgphWnd:BldClpBmp:E001", CString());
    return;
  }
  if (!::OpenClipboard(m_hWnd)) return;
  // The clipboard owns the bitmap after a successful SetClipboardData, so Detach keeps the CBitmap
  // destructor from deleting it.
  if (::EmptyClipboard()) ::SetClipboardData(CF_BITMAP, clip.Detach());
  ::CloseClipboard();
}
