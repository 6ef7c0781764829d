/*
 * Carries the settings of a drawing pass: a transform, the DC to draw on, and stacks of flags,
 * colours, styles, offsets, origins and fonts. Drawing code pushes a setting, draws and pops it;
 * some stacks live in plus_, and paired methods keep those level with the stacks held here. Pushes
 * of GDI objects, window origins and clip regions also change the DC at once, and the destructor
 * undoes those still open. A context can be built from another, taking over its settings but not
 * its duty to undo them.
 */
#include "graphics/oro_context.h"

#include <algorithm>

#include "foundation/colour.h"
#include "foundation/string_list.h"
#include "graphics/image.h"
#include "graphics/region.h"
#include "graphics/string_ids.h"
#include "graphics/application.h"
#include "messages/labelled_text.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/mfc/wnd.h"

// Zero flags push no entry, so the flag stack then starts empty.
ROroContext::ROroContext(CDC* dc, const ROroTransform* transform, DWORD flags) : ROroTransform(transform), dc_(dc) {
  if (flags != 0) PushFlags(flags);
}

ROroContext::ROroContext(CWnd* window, const ROroTransform* transform, CDC* dc, DWORD flags)
    : ROroContext(dc, transform, flags) {
  window_ = window;
}

ROroContext::ROroContext(FEvent* cancel, const ROroTransform* transform, CDC* dc, DWORD flags)
    : ROroContext(dc, transform, flags) {
  cancel_ = cancel;
}

// A null transform, DC or image falls back to the source's. Saved GDI objects, clip regions and
// pens are not copied, so two contexts never restore or delete the same one. copiedOrigins_ marks
// how many origins at the bottom of the stack belong to the source.
ROroContext::ROroContext(const ROroContext& source, const ROroTransform* transform, CDC* dc, FImage* image)
    : ROroTransform(transform ? transform : &source),
      window_(source.window_),
      cancel_(source.cancel_),
      dc_(dc ? dc : source.dc_),
      targetImage_(image ? image : source.targetImage_),
      flags_(source.flags_),
      styleFlags_(source.styleFlags_),
      symbolsBitmaps_(source.symbolsBitmaps_),
      plus_(source.plus_),
      modes_(source.modes_),
      secondStyles_(source.secondStyles_),
      offsets_(source.offsets_),
      windowOrigins_(source.windowOrigins_),
      secondAlphas_(source.secondAlphas_),
      passes_(source.passes_),
      groups_(source.groups_),
      symbolStepShifts_(source.symbolStepShifts_),
      penWidth_(source.penWidth_),
      commandFilters_(source.commandFilters_),
      lineModes_(source.lineModes_),
      labelFields_(source.labelFields_),
      fonts_(source.fonts_),
      textOptions_(source.textOptions_),
      symbolIds_(source.symbolIds_),
      copiedOrigins_(source.windowOrigins_.size()) {}

ROroContext::~ROroContext() {
  // What the pass left on the DC goes back, newest first, so the DC outlives the context clean.
  while (!clipRegions_.empty()) PopClipRegion();
  // Without a DC, PopGdiObject returns before shrinking the stack, so the loop must not be
  // entered.
  if (dc_) {
    while (!savedGdiObjects_.empty()) PopGdiObject();
  }
  // Origins copied from the source are the source's to restore.
  while (windowOrigins_.size() > copiedOrigins_) PopWindowOrigin();
}

BOOL ROroContext::IsMappedMode() const { return dc_ && dc_->GetMapMode() != MM_TEXT; }

// A null object or one without a handle pushes nothing and leaves lastPushSelected_ at 0; a pop
// made regardless would undo an earlier push. A selected object must stay alive until its pop.
void ROroContext::PushGdiObject(CGdiObject* object) {
  if (!dc_) return;
  lastPushSelected_ = 0;
  if (!object || !object->GetSafeHandle()) return;
  HGDIOBJ previous = ::SelectObject(dc_->GetSafeHdc(), object->GetSafeHandle());
  if (previous) savedGdiObjects_.push_back(previous);
  lastPushSelected_ = 1;
}

void ROroContext::PopGdiObject() {
  if (!dc_ || savedGdiObjects_.empty()) return;
  ::SelectObject(dc_->GetSafeHdc(), static_cast<HGDIOBJ>(savedGdiObjects_.back()));
  savedGdiObjects_.pop_back();
}

void ROroContext::PushWindowOrigin(const FPoint& offset) {
  if (!dc_) return;
  // OffsetWindowOrg moves the origin relative to the current one and returns the old one, which is
  // saved. From (10, 20) an offset of (5, 0) gives (15, 20) and saves (10, 20), so nested pushes
  // add up and each pop sets an absolute point.
  windowOrigins_.push_back(dc_->OffsetWindowOrg(offset.x, offset.y));
}

void ROroContext::PopWindowOrigin() {
  if (!dc_ || windowOrigins_.empty()) return;
  dc_->SetWindowOrg(windowOrigins_.back());
  windowOrigins_.pop_back();
}

// On TRUE the context owns the region and deletes it when popped; on FALSE it stays the caller's.
// The region replaces the DC's clipping and is not intersected with the one below it.
BOOL ROroContext::PushClipRegion(FRegion* region) {
  if (!dc_ || !region) return FALSE;
  clipRegions_.push_back(region);
  dc_->SelectClipRgn(region);
  return TRUE;
}

void ROroContext::PopClipRegion() {
  if (clipRegions_.empty()) return;
  // The DC clips with its own copy of a selected region, so deleting this one first does not
  // disturb it.
  delete clipRegions_.back();
  clipRegions_.pop_back();
  // Popping the last region removes clipping from the DC altogether, including any set before the
  // first push.
  if (dc_) dc_->SelectClipRgn(clipRegions_.empty() ? nullptr : clipRegions_.back());
}

// Drops the whole stack and keeps even a null pointer as its one entry, whereas PushSymbolsBitmap
// ignores null. The bitmaps themselves are not deleted here.
void ROroContext::SetSymbolsBitmap(FSymbolsBitmap* bitmap) {
  symbolsBitmaps_.clear();
  symbolsBitmaps_.push_back(bitmap);
}

void ROroContext::PushSymbolsBitmap(FSymbolsBitmap* bitmap) {
  if (bitmap) symbolsBitmaps_.push_back(bitmap);
}

// Four stacks in plus_ move together, with the second colour on the fourth-colour stack, so each
// call needs one PopColours.
void ROroContext::PushColours(COLORREF line, COLORREF second, COLORREF third, COLORREF fill) {
  plus_.PushPenColour(line);
  plus_.PushFourthColour(second);
  plus_.PushThirdColour(third);
  plus_.PushBrushColour(fill);
}

void ROroContext::PopColours() {
  plus_.PopPenColour();
  plus_.PopFourthColour();
  plus_.PopThirdColour();
  plus_.PopBrushColour();
}

// The colours are stacked but the pens are one deep: a nested call replaces them, and PopPens
// leaves none. The third colour goes only into thirdPen_, since 0 is stacked in its place, with
// white as the fill.
BOOL ROroContext::PushPens(COLORREF colour, COLORREF second, COLORREF third, int style, int thirdStyle, int width) {
  PushColours(colour, second, 0, 0xFFFFFF);
  linePen_ = std::make_unique<CPen>(style, width, colour);
  // A second colour of -1 means no edge pen, though the value is still stacked as a colour.
  edgePen_ = second == static_cast<COLORREF>(-1) ? nullptr : std::make_unique<CPen>(style, width, second);
  thirdPen_ = std::make_unique<CPen>(thirdStyle, width, third);
  penWidth_ = width;
  return TRUE;
}

// Destroys the pens, so one selected into the DC must be deselected first, for example by
// PopGdiObject.
void ROroContext::PopPens() {
  PopColours();
  penWidth_ = 1;
  linePen_.reset();
  edgePen_.reset();
  thirdPen_.reset();
}

// The two styles sit on separate stacks, one in plus_ and one here; popping only one would pair
// later styles wrongly.
void ROroContext::PushStyles(DWORD style, DWORD secondStyle) {
  plus_.PushLineStyle(style);
  secondStyles_.push_back(secondStyle);
}

void ROroContext::PopStyles() {
  plus_.PopLineStyle();
  Pop(secondStyles_, 0u);
}

void ROroContext::PushAlphas(int alpha, int secondAlpha) {
  plus_.PushAlpha(alpha);
  // Only the low eight bits are kept: 255 stays 255, but 256 becomes 0 and 300 becomes 44. The
  // first alpha is passed on unmasked.
  secondAlphas_.push_back(static_cast<BYTE>(secondAlpha & 0xFF));
}

void ROroContext::PopAlphas() {
  plus_.PopAlpha();
  Pop(secondAlphas_, BYTE{255});
}

// Each offset brings a flags entry with it, so it must be undone by PopOffset and not by PopFlags
// alone.
void ROroContext::PushOffset(const FPoint& offset, DWORD flags) {
  offsets_.push_back(offset);
  PushModifiedFlags(flags, 0);
}

void ROroContext::PopOffset() {
  // Returning here also skips PopFlags, so a surplus pop does not remove flags that some other
  // push made.
  if (offsets_.empty()) return;
  offsets_.pop_back();
  PopFlags();
}

FPoint ROroContext::GetOffset(BOOL zoomed) const {
  FPoint offset = Head(offsets_, FPoint(0, 0));
  // Scaling needs the caller's request, the kPlusZoom flag and a zoom that is set; otherwise the
  // offset comes back unscaled.
  if (zoomed && plus_.HasFlags(kPlusZoom) && plus_.HasZoom()) {
    const FULarge zoom = plus_.GetZoom();
    offset = FPoint(zoom.Zoom(offset.x), zoom.Zoom(offset.y));
  }
  return offset;
}

// The mode in force is at the front of modes_, unlike the stacks here that are popped from the
// back.
void ROroContext::PopMode() {
  if (!modes_.empty()) modes_.erase(modes_.begin());
}

CString ROroContext::GetMode() const { return modes_.empty() ? CString("track") : modes_.front(); }

// Case is ignored, and with no mode pushed the comparison is with "track", so "Track" then
// matches.
BOOL ROroContext::IsMode(const CString& mode) const { return GetMode().CompareNoCase(mode) == 0; }

void ROroContext::PopLabelFields() {
  if (!labelFields_.empty()) labelFields_.erase(labelFields_.begin());
}

// The fields in force form a comma-separated list of what to show: with "name,height", "length" is
// omitted and "height" is not.
BOOL ROroContext::OmitsLabelField(const CString& name) const {
  return !FStringList::SplitAtChar(GetLabelFields(), ',', TRUE).Contains(name, TRUE);
}

void ROroContext::PushFont(FDrawFont* font) {
  if (font) fonts_.push_back(font);
}

// Returns detail unchanged. The transform and plus_ dump themselves before the trace is checked,
// so they are called even when this method writes nothing.
CString ROroContext::Dump(const CString& detail) {
  ROroTransform::Dump(detail);
  plus_.Dump(detail);
  FApplication* app = GetApplication();
  if (!app || !app->GetTrace()) return detail;
  const FPoint offset = GetOffset(FALSE);
  const CString label("mapcntxt");
  // The longer of detail and the bare label sets one width for all the lines written below.
  const int width = std::max(detail.GetLength(), StrLabelled(label, CString(), false).GetLength());
  const CString first = StrJoin(StrTraceHex(GetFlags()), StrTraceInt(GetScaleStep()), StrTraceInt(GetPass()),
                                StrTraceInt(GetGroup()), StrTracePair(offset.x, offset.y),
                                StrDoubleQuoted(GetLabelFields(), false));
  CString windowName;
  if (window_) window_->GetWindowText(windowName);
  const CString second = StrJoin(StrDescribeColour(FColour(GetFillColour(), 255)), StrTraceHex(GetTextOptions()),
                                 StrTraceHex(GetSymbolId()), StrDoubleQuoted(windowName, false));
  const CString dc = dc_ ? StrJoin(StrTraceInt(dc_->GetMapMode()), StrTracePair(dc_->GetWindowOrg().x, dc_->GetWindowOrg().y))
                         : StrDescribeNull();
  app->GetTrace()->Write(StrLabelled(label, first, false, width), 0);
  app->GetTrace()->Write(StrLabelled(label, second, false, width), 0);
  app->GetTrace()->Write(StrLabelled(CString("dc"), dc, false, width), 0);
  if (targetImage_) {
    app->GetTrace()->Write(StrLabelled(StrLoad(kIdsImageWord), StrDescribeImage(targetImage_), false, width), 0);
  }
  return detail;
}

// Tests the flags of the plus context, not those GetFlags gives; a null context has none.
BOOL ContextHasFlags(const ROroContext* context, DWORD mask) {
  return context && context->GetPlusContext().HasFlags(mask);
}

CString StrDescribeMapContextFields(const ROroContext& context) {
  CString plus = StrDescribePlusContextFields(context.GetPlusContext());
  // The plus fields lose their own angle brackets so that the joined text carries a single pair.
  return StrAngleBracket(
      StrJoin(StrTraceWordPair(context.GetFlags()), StrTraceInt(context.GetScaleStep()), StrStripAngleBrackets(plus)),
      CString());
}

CString StrDescribeMapContext(const ROroContext* context) {
  return context ? StrDescribeMapContextFields(*context) : StrDescribeNull();
}
