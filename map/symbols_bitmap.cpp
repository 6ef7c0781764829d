/*
 * Cuts one square cell out of a strip of symbol sizes and draws it unscaled through
 * colour-substituting masks. SelectSymbolSize has to run before Draw, because it leaves the cell
 * in the source rectangle that Draw shifts down to the wanted colour row. The first Draw builds
 * the masks from the normal or the selected list, and later draws reuse them until they are
 * released, so a changed list or selection state shows only after that.
 */
#include "map/symbols_bitmap.h"

#include "foundation/colour_pair_list.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

namespace {

// Indexed by level and in the strip's left-to-right order, since a cell's x is the sum of the
// entries before it.
constexpr LONG kSymbolCells[FSymbolSizes::kLevels] = {39, 31, 27, 23, 19, 15, 11, 9};

// The colours of the list in hexadecimal, blank-separated.
CString DescribeColours(const char* label, const FColourList& colours) {
  // The opacity 255 given with each colour shows as the top byte: yellow, RGB(255, 255, 0), prints
  // as xFF00FFFF.
  CString line(label);
  for (int i = 0; i < colours.GetCount(); ++i) line += " " + StrTraceHex(colours.GetValueAt(i));
  return line;
}

void SetPairs(FColourList& list, const FColourPairList& pairs) {
  list.RemoveAll();
  for (int i = 0; i < pairs.GetCount(); ++i) {
    const FColourPair pair = pairs.GetPairAt(i);
    list.AddColour(pair.GetFirst(), 255);
    list.AddColour(pair.GetSecond(), 255);
  }
}

}  // namespace

FPoint FSymbolSizes::GetSize(int level) const {
  if (level < 0 || level >= kLevels) return FPoint(0, 0);
  return FPoint(kSymbolCells[level], kSymbolCells[level]);
}

LONG FSymbolSizes::SumWidths(int count) const {
  LONG sum = 0;
  for (int level = 0; level < count && level < kLevels; ++level) sum += GetSize(level).x;
  return sum;
}

FPoint FSymbolSizes::GetOffset(int level, BOOL withHeight) const {
  // Level 3 with height gives (39 + 31 + 27, 39) = (97, 39); the height is level 0's for every
  // level.
  return FPoint(SumWidths(level), withHeight ? GetSize(0).y : 0);
}

FSymbolsBitmap::FSymbolsBitmap(int resourceId) : FBitmap(resourceId) {}

void FSymbolsBitmap::AddNormalPair(COLORREF first, COLORREF second) {
  normalColours_.AddColour(first, 255);
  normalColours_.AddColour(second, 255);
}

void FSymbolsBitmap::AddSelectedPair(COLORREF first, COLORREF second) {
  selectedColours_.AddColour(first, 255);
  selectedColours_.AddColour(second, 255);
}

void FSymbolsBitmap::AddThirdPair(COLORREF first, COLORREF second) {
  thirdColours_.AddColour(first, 255);
  thirdColours_.AddColour(second, 255);
}

void FSymbolsBitmap::ClearColourLists() {
  normalColours_.RemoveAll();
  selectedColours_.RemoveAll();
  thirdColours_.RemoveAll();
}

void FSymbolsBitmap::SetNormalColours(const FColourPairList& pairs) { SetPairs(normalColours_, pairs); }

void FSymbolsBitmap::SetSelectedColours(const FColourPairList& pairs) { SetPairs(selectedColours_, pairs); }

CString FSymbolsBitmap::Trace(const CString& text) const {
  CString sizes("symbol sizes");
  for (int level = 0; level < FSymbolSizes::kLevels; ++level) sizes += " " + StrTraceInt(sizes_.GetSize(level).x);
  WriteTraceLine(StrJoin(sizes, StrDescribeRect(source_)));
  WriteTraceLine(DescribeColours("normal", normalColours_));
  WriteTraceLine(DescribeColours("selected", selectedColours_));
  WriteTraceLine(DescribeColours("third", thirdColours_));
  return text;
}

void FSymbolsBitmap::SelectSymbolSize(const ROroContext* context) {
  const LONG width = GetHeader().bmWidth;
  // A zero width would divide by zero in the remainder below; on this return the earlier source
  // rectangle stays.
  if (!context || width <= 0 || GetHeader().bmHeight <= 0) return;
  const int level = context->GetPixelSizeLevel();
  // Only the left edge wraps, so a cell may still run past the right edge, which Draw then
  // reports.
  const LONG x = sizes_.SumWidths(level) % width;
  const FPoint size = sizes_.GetSize(level);
  source_ = FRect(x, 0, x + size.x, size.y);
}

void FSymbolsBitmap::PrepareColours(ROroContext* context, BOOL selected) {
  // Existing masks win whatever the selected argument says, so they must be released before
  // switching between normal and selected.
  if (!context || HasMasks()) return;
  PrepareMasks(context->GetDC(), selected ? selectedColours_ : normalColours_);
}

void FSymbolsBitmap::Draw(ROroContext* context, const FRect& pixels, BOOL selected, BOOL release, int colourRow) {
  if (!context) return;
  PrepareColours(context, selected);
  FRect source = source_;
  const bool defined = !source.IsUndefined();
  if (defined) {
    // Rows are spaced by the largest cell, so row 2 starts at y = 78 even for a 9-pixel symbol.
    source.OffsetBy(FPoint(0, colourRow * sizes_.GetSize(0).y));
    // Copying the source keeps its size, so the given rectangle supplies just the centre.
    FRect destination = source;
    destination.CentreOn(pixels.Centre());
    DrawMasked(context->GetDC(), destination, source);
  }
  // What lies inside the bitmap is drawn already.
  if (!defined || !GetRect().ContainsRect(source)) {
    ReportDefinition("SymBmp:Drw:E001", StrJoin(StrTraceInt(GetResourceId()), StrTraceInt(colourRow)));
    return;
  }
  if (release) ReleaseMasks();
}
