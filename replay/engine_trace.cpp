/*
 * Turns a flight's engine noise into barograph columns and paints them as a filled area with bars,
 * a threshold line and a strip of trial runs. The constructor runs BuildArray, with MakeStep
 * supplying the engine's own step and OnColumnStored collecting a bar and, when a report is
 * wanted, a row for each stored column. PrepareShading must have built the polygon before Draw
 * paints anything, and DrawThreshold refills that same polygon. ToPixels measures upwards from the
 * baseline while screen y grows downwards, so its results are subtracted from the origin's y.
 */
#include "replay/engine_trace.h"

#include <algorithm>
#include <utility>

#include "analysis/engine_noise.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "foundation/colour.h"
#include "foundation/colour_list.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "graphics/rect_drawing.h"
#include "map/string_ids.h"
#include "messages/run_log.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"
#include "replay/barograph_step.h"
#include "replay/barograph_window.h"
#include "replay/string_ids.h"
#include "storage/string_ids.h"

FEngineTrace::FEngineTrace(FBarographWindow* window, FFlightHandle flight, double base, double switchLevel,
                           double scale)
    : FBarographTrace(window, std::move(flight), base, switchLevel, scale), base_(base), switch_(switchLevel), scale_(scale) {
  // The base built the heights; the noise replaces them (the columns it found stay its own).
  if (FFlagOption("REPORTS,GraphFlags,0,1").IsSet()) reportRows_ = std::make_unique<FStringList>();
  // Virtual calls made while the base was being constructed cannot reach this class, so the build
  // is repeated here, where MakeStep and OnColumnStored resolve to the overrides. The report rows
  // must already exist, because they are gathered as the columns are stored.
  BuildArray(base, switchLevel, scale);
  if (reportRows_) WriteReport(*reportRows_);
  // With the rows gone, OnColumnStored gathers no more of them.
  reportRows_.reset();
}

FEngineTrace::~FEngineTrace() = default;

std::unique_ptr<FBarographStep> FEngineTrace::MakeStep(double base, double switchLevel, double scale) const {
  return std::make_unique<FEngineStep>(base, switchLevel, scale);
}

const char* FEngineTrace::BuildSite(int number) const {
  return number == 1 ? "EngnTrc:BldArry:E001" : "EngnTrc:BldArry:E002";
}

// Rows are gathered even without a window, but bars need one, since their ends are placed from its
// trace origin.
void FEngineTrace::OnColumnStored(LONG column, const FBarographStep& step) {
  if (reportRows_) reportRows_->AddTail(step.GetReportRow(column));
  if (!window_) return;
  const FPoint origin = window_->GetTraceOrigin();
  Bar bar;
  step.GetSpanLine(FPoint(origin.x + column, origin.y), bar.low, bar.high);
  if (!bars_.empty()) {
    // A copy, so the second test still sees the old ends after the first has changed the stored
    // bar. If the previous bar spans y 50 up to 40 and the new one 80 up to 70, 50 < 70 stretches
    // the previous bar down to 70. In the opposite order 70 > 50, and the new bar starts at 70
    // instead of 50.
    const Bar previous = bars_.back();
    // Joins: a fall below the previous column's range, then a rise above it.
    if (previous.low.y < bar.high.y) bars_.back() = Bar{bar.high, previous.high};
    if (previous.high.y > bar.low.y) bar = Bar{previous.high, bar.high};
  }
  bars_.push_back(bar);
}

// Rounds to the nearest pixel, halves away from zero, because the cast alone would truncate. With
// base 100 and scale 4, 110 gives 2.5 and so 3, and 90 gives -2.5 and so -3.
LONG FEngineTrace::ToPixels(double value) const {
  const double pixels = SafeDivide(value - base_, scale_, 1000000.0);
  return static_cast<LONG>(pixels >= 0 ? pixels + 0.5 : pixels - 0.5);
}

// The outline starts on the baseline under the first column, follows the column heights and
// returns to the baseline under the last. A column without an entry counts as height 0, so a gap
// drops to the baseline and each column still adds exactly one point.
void FEngineTrace::PrepareShading(const FRect&) {
  if (!window_ || firstColumn_ < 0) return;
  polygon_.clear();
  const FPoint origin = window_->GetTraceOrigin();
  polygon_.emplace_back(origin.x + firstColumn_, origin.y);
  for (LONG column = firstColumn_; column <= lastColumn_; ++column) {
    const Column* entry = GetColumnAt(column);
    polygon_.emplace_back(origin.x + column, origin.y - (entry ? entry->height : 0));
  }
  polygon_.emplace_back(origin.x + lastColumn_, origin.y);
  // One point per column plus the two baseline corners: columns 10 to 14 give 5 + 2 = 7 points,
  // which is 14 - 10 + 3.
  if (static_cast<LONG>(polygon_.size()) != lastColumn_ - firstColumn_ + 3)
    ReportLogic("EngnTrc:PrepShdng:E002", CString());
}

// The pen has the brush's colour so that the outline belongs to the fill. Both old objects go back
// into the DC before the local pen and brush are destroyed, as GDI objects must not be deleted
// while selected.
void FEngineTrace::FillShading(CDC* dc, COLORREF colour) const {
  CBrush brush;
  brush.CreateSolidBrush(colour);
  CPen pen(PS_SOLID, 1, colour);
  CBrush* oldBrush = dc->SelectObject(&brush);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->Polygon(polygon_.data(), static_cast<int>(polygon_.size()));
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void FEngineTrace::Draw(CDC* dc, BOOL, BOOL) {
  // Three points is the polygon of a single column; fewer means there is no area to fill. The bars
  // come after the shading, which would otherwise cover them.
  if (!dc || !window_ || polygon_.size() < 3) return;
  FillShading(dc, kShading);
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* old = dc->SelectObject(&pen);
  for (const Bar& bar : bars_) {
    dc->MoveTo(bar.low.x, bar.low.y);
    dc->LineTo(bar.high.x, bar.high.y);
  }
  dc->SelectObject(old);
}

void FEngineTrace::SetThreshold(LONG threshold) { threshold_ = threshold; }

void FEngineTrace::DrawThreshold(CDC* dc, const FPoint& origin) {
  // A negative threshold, the initial state, means that no line is drawn.
  if (!window_ || !dc || threshold_ < 0) return;
  const LONG y = origin.y - ToPixels(threshold_);
  const FRect client = window_->GetClientRect();
  if (polygon_.size() >= 3) {
    // The shading was drawn at offset 0: shift it as the traces are scrolled.
    const int saved = dc->SaveDC();
    // The clip is set before the window origin moves, so its rectangle is in unshifted
    // coordinates. It ends at the line, which leaves the grey below untouched, and RestoreDC
    // undoes both the clip and the shift.
    dc->IntersectClipRect(client.left, client.top, client.right, y);
    dc->SetWindowOrg(-(origin.x - 4 - client.left), 0);
    FillShading(dc, RGB(255, 255, 255));
    dc->RestoreDC(saved);
  }
  // A white row above a black one keeps the line visible on light and dark ground alike.
  PaintRect(FRect(client.left, y, client.right, y + 1), dc, RGB(255, 255, 255));
  PaintRect(FRect(client.left, y + 1, client.right, y + 2), dc, RGB(0, 0, 0));
}

void FEngineTrace::DrawTrialRuns(CDC* dc) {
  CFlight* flight = GetFlight();
  const FEngineNoise* noise = flight ? flight->GetEngineNoise() : nullptr;
  if (!window_ || !dc || !noise || !(window_->GetMode() & FBarographWindow::kModeTrialRuns)) return;
  // The strip's ground comes from the flight's first track colour, and the runs are then painted
  // over it in white.
  const FColour first(RGBOfPacked(FlightColours(*flight).GetValueAt(0)), 255);
  const FRect strip = window_->GetStripRect();
  PaintRect(strip, dc, first.VaryBrightness(128));
  for (const FIndexRange& run : noise->GetTrialRuns()) {
    const FIntegerRange columns = ColumnRangeOfFixes(run);
    // A negative end means the run has no usable column range, so it is left out.
    if (columns.GetLowInt() < 0 || columns.GetHighInt() < 0) continue;
    // The right edge is exclusive: without the + 1 the last column's pixel would be lost, and a
    // run within one column would have no width.
    PaintRect(FRect(window_->ColumnToX(columns.GetLowInt()), strip.top, window_->ColumnToX(columns.GetHighInt()) + 1,
                    strip.bottom),
              dc, RGB(255, 255, 255));
  }
}

FIntegerRange FEngineTrace::GetVerticalRange(const FPoint& origin) const {
  return FIntegerRange(0, origin.y - ToPixels(0));
}

namespace {
// Rows and heading take their cell widths from the same pictures, so a change here keeps them
// aligned and also alters GetReportWidth, which measures the heading.
constexpr char kColumnPicture[] = "2220";
constexpr char kFixPicture[] = "000000";
constexpr char kValuePicture[] = "2220.0";

CString HeadingCell(UINT id, const char* picture) {
  return ColStrMakeString(FMessage::FromId(id).GetText(), CString(picture).GetLength(), '-');
}
}  // namespace

// The cells must stay in the order of GetReportHeading: column, first and last fix, minimum,
// maximum, next value, plotted value.
CString FBarographStep::GetReportRow(LONG column) const {
  return FMessage::WithArgumentList(kIdsThirtyCells,
                                    {FormatByPicture(column, kColumnPicture), FormatByPicture(fixes_.GetLow(), kFixPicture),
                                     FormatByPicture(fixes_.GetHigh(), kFixPicture), FormatByPicture(minimum_, kValuePicture),
                                     FormatByPicture(maximum_, kValuePicture), FormatByPicture(nextValue_, kValuePicture),
                                     FormatByPicture(GetPlotValue(), kValuePicture)},
                                    1)
      .GetText();
}

CString FEngineTrace::GetReportHeading() {
  return FMessage::WithArgumentList(
             kIdsThirtyCells,
             {HeadingCell(kIdsStep, kColumnPicture), HeadingCell(kIdsStart, kFixPicture), HeadingCell(kIdsEnd, kFixPicture),
              HeadingCell(kIdsMin, kValuePicture), HeadingCell(kIdsMaxLabel, kValuePicture),
              HeadingCell(kIdsNext, kValuePicture), HeadingCell(kIdsHeightWord, kValuePicture)},
             1)
      .GetText();
}

void FEngineTrace::WriteReport(const FStringList& rows) const {
  FRunLog* application = GetRunLog();
  if (!application || !window_) return;
  FStringList block;
  // Text and line break are added as separate entries of the block.
  const auto line = [&block](const CString& text) {
    block.AddTail(text);
    block.AddTail("\n");
  };
  line(FMessage::FromId(kIdsEngineGraphTitle).GetText());
  line(GetFlightFileName());
  line(CString());
  line(StrLabelledNumber(StrPluralFromId(kIdsStep), window_->GetColumnCount(), true));
  line(StrLabelledDecimalFromId(kIdsBase, base_, CString(), true));
  line(StrLabelledDecimalFromId(kIdsSwitch, switch_, CString(), true));
  line(StrLabelledDecimalFromId(kIdsScale, scale_, "990.09", true));
  // The width used by the opening block is kept so that the closing heading can match it; the
  // heading's own width serves when the block reports none.
  const int used = application->WriteReportBlock(&block, GetReportWidth());
  application->WriteReportLine(GetReportHeading());
  application->WriteReportLines(&rows, 0);
  application->WriteReportHeading(FMessage::FromId(kIdsEndOfEngineGraphReport).GetText(), used > 0 ? used : GetReportWidth());
}
