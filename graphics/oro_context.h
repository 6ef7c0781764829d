#pragma once
// ROroContext: the drawing context every map layer and feature draws through for one pass. A
// map transform with the device context (may be none), the map window or drawing thread it
// serves, an optional target image, the anti-aliased drawing attributes (FPlusContext) and
// stacks of drawing state that callers push before drawing and pop afterwards; an empty stack
// reads as its fixed default. Its item id is the status word: bit 0 marks a pass to abandon.
//
// The two string stacks (modes, label fields) append on push while get and pop use the first
// entry, so with nested pushes the earliest entry stays current.
//
// The destructor unwinds whatever the pass left pushed on the DC: every clip region (deleted,
// and the DC left without a clip), every saved window origin and every deselected object.
//
// A context is used by one thread; the only cross-thread input is the drawing thread's cancel
// event, polled by CheckAbort. It stands below the map: the window it serves is known as a
// window, the drawing thread by its cancel event, and the document's scale steps through
// FDrawingTables.
#include <memory>
#include <vector>

#include "geo/oro_transform.h"
#include "geo/scale.h"
#include "graphics/plus_context.h"

class CDC;
class CGdiObject;
class CPen;
class CWnd;
class FDecPolyline;
class FDrawFont;
class FEvent;
class FImage;
class FRect;
class FRegion;
class FStringList;
class FSymbolsBitmap;

// Flag-word bits the context reads itself.
constexpr DWORD kContextQuick = 0x20;
constexpr DWORD kContextMayAbort = 0x40000;
constexpr DWORD kContextOffset = 0x10000000;
constexpr DWORD kContextSkipWide = 0x20000000;
constexpr DWORD kContextSkipHigh = 0x40000000;
// Status-word bit: the pass is to be abandoned.
constexpr LONG kContextCancelled = 1;

class ROroContext : public ROroTransform {
 public:
  // A non-zero initial flag word is pushed onto the flags.
  explicit ROroContext(CDC* dc = nullptr, const ROroTransform* transform = nullptr, DWORD flags = 0);
  // The map window it serves.
  ROroContext(CWnd* window, const ROroTransform* transform, CDC* dc, DWORD flags);
  // A drawing thread's pass: CheckAbort polls the thread's cancel event.
  ROroContext(FEvent* cancel, const ROroTransform* transform, CDC* dc, DWORD flags);
  // The source's window, thread, DC, target image, pen width and every stack; a given
  // transform, DC or image replaces the source's. GDI objects, clip regions, pens and the
  // alternative scale start empty.
  ROroContext(const ROroContext& source, const ROroTransform* transform, CDC* dc, FImage* image);
  ROroContext(const ROroContext&) = delete;
  ROroContext& operator=(const ROroContext&) = delete;
  ~ROroContext() override;

  CDC* GetDC() const { return dc_; }
  void SetDC(CDC* dc) { dc_ = dc; }
  FImage* GetTargetImage() const { return targetImage_; }
  void SetTargetImage(FImage* image) { targetImage_ = image; }
  CWnd* GetWindow() const { return window_; }
  FEvent* GetCancelEvent() const { return cancel_; }
  FPlusContext& GetPlusContext() { return plus_; }
  const FPlusContext& GetPlusContext() const { return plus_; }
  BOOL IsCancelled() const { return (GetId() & kContextCancelled) != 0; }

  // --- Flags.
  void PushFlags(DWORD flags) { flags_.push_back(flags); }
  DWORD PopFlags() { return Pop(flags_, 0u); }
  DWORD GetFlags() const { return Head(flags_, 0u); }
  // Pushes (current | set) & ~clear.
  void PushModifiedFlags(DWORD set, DWORD clear) { PushFlags((GetFlags() | set) & ~clear); }
  BOOL HasFlags(DWORD mask) const { return (GetFlags() & mask) == mask; }
  void PushStyleFlags(DWORD flags) { styleFlags_.push_back(flags); }
  DWORD PopStyleFlags() { return Pop(styleFlags_, 0u); }
  DWORD GetStyleFlags() const { return Head(styleFlags_, 0u); }
  BOOL HasGraphicsFlags(DWORD mask) const { return plus_.HasFlags(mask); }
  BOOL HasPlusFlags(DWORD mask) const { return HasGraphicsFlags(mask); }

  // --- Device context.
  // A DC in a mapping mode other than MM_TEXT.
  BOOL IsMappedMode() const;
  int GetVerticalSign() const { return IsMappedMode() ? -1 : 1; }
  // Selects the object and keeps the one it replaced; nothing without a DC.
  void PushGdiObject(CGdiObject* object);
  void PopGdiObject();
  BOOL LastPushSelected() const { return lastPushSelected_ != 0; }
  // Saves the DC's window origin and moves it by the offset.
  void PushWindowOrigin(const FPoint& offset);
  void PopWindowOrigin();
  // The context owns a pushed region and selects it as the DC's clip; false without a DC or
  // region (the caller keeps it then).
  BOOL PushClipRegion(FRegion* region);
  // Deletes the head region and selects the next one (no clip when none is left).
  void PopClipRegion();
  int GetClipRegionCount() const { return static_cast<int>(clipRegions_.size()); }

  // --- Symbols bitmaps (not owned).
  void SetSymbolsBitmap(FSymbolsBitmap* bitmap);
  void PushSymbolsBitmap(FSymbolsBitmap* bitmap);
  FSymbolsBitmap* PopSymbolsBitmap() { return Pop(symbolsBitmaps_, static_cast<FSymbolsBitmap*>(nullptr)); }
  void ClearSymbolsBitmaps() { symbolsBitmaps_.clear(); }
  FSymbolsBitmap* GetSymbolsBitmap() const { return Head(symbolsBitmaps_, static_cast<FSymbolsBitmap*>(nullptr)); }

  // --- Colours and pens. Each colour reads -1 for none; a pushed palette marker is dropped.
  void PushColours(COLORREF line, COLORREF second, COLORREF third, COLORREF fill);
  void PopColours();
  COLORREF GetColour() const { return plus_.GetPenColour(); }
  COLORREF GetSecondColour() const { return plus_.GetFourthColour(); }
  COLORREF GetThirdColour() const { return plus_.GetThirdColour(); }
  COLORREF GetFillColour() const { return plus_.GetBrushColour(); }
  // Colours line, second, 0 and white pushed; the line, edge (unless second is -1) and third
  // pens made.
  BOOL PushPens(COLORREF colour, COLORREF second, COLORREF third, int style, int thirdStyle, int width);
  void PopPens();
  BOOL HasLinePen() const { return linePen_ != nullptr; }
  BOOL HasEdgePen() const { return edgePen_ != nullptr; }
  int GetPenWidthOfPens() const { return penWidth_; }

  // --- Styles, widths, caps, alphas, pen width, angle.
  void PushStyles(DWORD style, DWORD secondStyle);
  void PopStyles();
  DWORD GetStyle() const { return plus_.GetLineStyle(); }
  int GetLineStyle() const { return GetStyleCode(); }
  int GetSecondLineStyle() const { return GetSecondStyleCode(); }
  int GetStyleCode() const { return static_cast<int>(GetStyle() & 0xFF); }
  int GetSecondStyleCode() const { return static_cast<int>(Head(secondStyles_, 0u) & 0xFF); }
  void PushWidth(LONG width) { plus_.PushStyle(width, -1); }
  void PushWidths(LONG width, LONG secondWidth) { plus_.PushStyle(width, secondWidth); }
  void PopWidths() { plus_.PopStyle(); }
  // Zoomed when asked, while graphics flag 4 is set and the ratio has both halves.
  LONG GetWidth(BOOL zoomed) const { return plus_.GetLineWidth(zoomed); }
  LONG GetSecondWidth(BOOL zoomed) const { return plus_.GetLineSpacing(zoomed); }
  void PushCaps(DWORD caps) { plus_.PushCaps(caps); }
  void PopCaps() { plus_.PopCaps(); }
  DWORD GetCaps() const { return plus_.GetCaps(); }
  DWORD GetLineCaps() const { return GetCaps(); }
  UINT GetStartCap() const { return plus_.GetStartCap(); }
  UINT GetEndCap() const { return plus_.GetEndCap(); }
  // The alpha onto the drawing attributes, the second alpha onto this context's own stack.
  void PushAlphas(int alpha, int secondAlpha);
  void PopAlphas();
  BYTE GetAlpha() const { return plus_.GetAlpha(); }
  BYTE GetSecondAlpha() const { return Head(secondAlphas_, BYTE{255}); }
  void PushPenWidth(float width) { plus_.PushTension(width); }
  void PopPenWidth() { plus_.PopTension(); }
  float GetPenWidth() const { return plus_.GetTension(); }
  void PushAngle(const FAngle& angle) { plus_.PushAngle(angle); }
  void PopAngle() { plus_.PopAngle(); }
  FAngle GetAngle() const { return plus_.GetAngle(); }

  // --- Offsets: a pixel offset and the flag word with the given bits set, popped together.
  void PushOffset(const FPoint& offset, DWORD flags = 0);
  void PopOffset();
  // (0, 0) when none was pushed; zoomed (when asked) as the widths are.
  FPoint GetOffset(BOOL zoomed) const;

  // --- Other stacks.
  void PushMode(const CString& mode) { modes_.push_back(mode); }
  void PopMode();
  // The mode pushed last removed, for a caller that restores exactly what it pushed.
  void PopLastMode() {
    if (!modes_.empty()) modes_.pop_back();
  }
  CString GetMode() const;
  BOOL IsMode(const CString& mode) const;
  void PushLabelFields(const CString& fields) { labelFields_.push_back(fields); }
  void PopLabelFields();
  CString GetLabelFields() const { return labelFields_.empty() ? CString() : labelFields_.front(); }
  // The current comma-separated list lacks the name (case counts).
  BOOL OmitsLabelField(const CString& name) const;
  void PushPass(int pass) { passes_.push_back(pass); }
  int PopPass() { return Pop(passes_, 0); }
  int GetPass() const { return Head(passes_, 0); }
  void PushGroup(int group) { groups_.push_back(group); }
  int PopGroup() { return Pop(groups_, -1); }
  int GetGroup() const { return Head(groups_, -1); }
  void PushSymbolStepShift(int shift) { symbolStepShifts_.push_back(shift); }
  int PopSymbolStepShift() { return Pop(symbolStepShifts_, 0); }
  int GetSymbolStepShift() const { return Head(symbolStepShifts_, 0); }
  DWORD GetCommandFilter() const { return Head(commandFilters_, 0u); }
  // Commands sharing a bit with the mask are left out of command-list drawing.
  void PushCommandMask(DWORD mask) { commandFilters_.push_back(mask); }
  DWORD PopCommandMask() { return Pop(commandFilters_, 0u); }
  DWORD GetCommandMask() const { return GetCommandFilter(); }
  // Which lines of a two-tone line are drawn: 0 the outer, 1 the inner, -1 both.
  void PushLineMode(int mode) { lineModes_.push_back(mode); }
  int PopLineMode() { return Pop(lineModes_, -1); }
  int GetLineMode() const { return Head(lineModes_, -1); }
  void PushFont(FDrawFont* font);
  FDrawFont* PopFont() { return Pop(fonts_, static_cast<FDrawFont*>(nullptr)); }
  FDrawFont* GetFont() const { return Head(fonts_, static_cast<FDrawFont*>(nullptr)); }
  void PushTextSpacing(LONG characterExtra, LONG lineGap) { plus_.PushTextSpacing(characterExtra, lineGap); }
  void PopTextSpacing() { plus_.PopTextSpacing(); }
  LONG GetCharacterExtra() const { return plus_.GetCharacterSpacing(); }
  LONG GetLineGap() const { return plus_.GetTextLineSpacing(); }
  // Text in the current font. Alignment 4 right, 16 centred, anything else left. The extent
  // counts the character extra and the line gap ((0, 0) without lines or font). DrawText draws
  // in the third colour over a shadow one pixel right and down in the second (none for -1).
  SIZE GetTextExtent(const FStringList* lines) const;
  BOOL DrawText(const FRect& rect, const FStringList* lines, int alignment);
  BOOL DrawTextLines(const FRect& rect, const FStringList& lines, COLORREF colour, LONG lineHeight, LONG gap,
                     int alignment);
  // A clip region of the logical rectangle, or a copy of the device region, pushed and
  // selected; pushed even when it could not be made (reported, nothing selected).
  void PushTextClipRect(const FRect& rect);
  void PushTextClipRegion(const FRegion* region);
  void PushTextOptions(DWORD options) { textOptions_.push_back(options); }
  DWORD PopTextOptions() { return Pop(textOptions_, 0u); }
  DWORD GetTextOptions() const { return Head(textOptions_, 0u); }
  BOOL HasTextOption1() const { return (GetTextOptions() & 1) != 0; }
  BOOL HasTextOption2() const { return (GetTextOptions() & 2) != 0; }
  BOOL HasTextOption4() const { return (GetTextOptions() & 4) != 0; }
  void PushSymbolId(DWORD id) { symbolIds_.push_back(id); }
  DWORD PopSymbolId() { return Pop(symbolIds_, 0u); }
  DWORD GetSymbolId() const { return Head(symbolIds_, 0u); }

  // --- Scale.
  void SetAlternativeScale(const FScale& scale) { alternativeScale_ = scale; }
  const FScale& GetAlternativeScale() const { return alternativeScale_; }
  // The index of the scale among the document's scale steps (the last when all are smaller,
  // -1 without steps); with bit 0, the alternative scale while graphics flag 4 is set.
  int GetScaleStep(int useAlternative = 0) const;
  // The element of the current step's tuple in a text of tuples "(4,2),(3,1)"; 0 past either.
  LONG GetScaledValue(const CString& table, int index) const;
  // 7 from 1042 m/px, 6 from 521, 5 from 261, 4 from 132, 3 from 33, 2 from 15, else 0.
  int GetPixelSizeLevel() const;
  // 0 from 521 m/px, 1 from 66, 2 from 33, 3 from 15, else 4.
  int GetPixelSizeClass() const;

  // --- Drawing; nothing without a DC, for a colour of -1, a width below 1 or undefined ends.
  // Anti-aliased outlines in the line colour, width (zoomed), alpha and style code; the drawing
  // commands' circles and arcs are drawn through these (drawing/context_commands.h).
  void DrawCircle(const FGridCircle& circle);
  void DrawArc(const FGridArc& arc);
  // Outline only, with a solid pen of the line colour and width.
  void DrawCircleGdi(const FGridCircle& circle);
  void DrawArcGdi(const FGridArc& arc);
  void DrawLine(const FDecLine& line) { DrawLineGdi(line); }
  // Segment by segment: the edges with the pushed edge pen when asked for, then the lines.
  void DrawPolygon(const FDecPolyline* points, int edges, int lines) { DrawPolygonWithPens(points, edges, lines); }
  void DrawPolyline(const FDecPolyline& points, int edges, int lines) {
    DrawPolylineWithPens(points, edges, lines);
  }
  // Clipped to the view widened by the line's width in metres.
  void DrawLineGdi(const FDecLine& line);
  void DrawLineGdi(const FDecPoint& from, const FDecPoint& to);
  void DrawLinePlus(const FDecLine& line);
  void DrawLineWithPens(const FDecLine& line, BOOL edges, BOOL lines);
  // All segments' edges first, then their lines.
  void DrawPolylineWithPens(const FDecPolyline& polyline, BOOL edges, BOOL lines);
  void DrawPolygonWithPens(const FDecPolyline* polygon, BOOL edges, BOOL lines);
  // The edge pen's line beside the pixel line: below or right of it when the edge is the
  // darker colour, above or left when brighter.
  void DrawEdgeLine(const FRect& line);

  // Whether the pass is to be abandoned (only with flag 0x40000): the drawing thread's cancel
  // event, or a pending key-down of A-Z or F1-F12, which stays queued. Marks the status word.
  BOOL CheckAbort();

  // Trace lines of the transform, the attributes and the context's own state.
  CString Dump(const CString& detail) override;
  CString AddDetail(const CString& detail) { return Dump(detail); }

 private:
  template <class T>
  static T Head(const std::vector<T>& stack, T empty) {
    return stack.empty() ? empty : stack.back();
  }
  template <class T>
  static T Pop(std::vector<T>& stack, T empty) {
    if (stack.empty()) return empty;
    T value = stack.back();
    stack.pop_back();
    return value;
  }
  // The command's pixel shape outlined anti-aliased, the window origin moved by the offset.
  template <class Shape>
  void DrawShapePlus(const Shape& shape);
  // The pixel segment of the grid line clipped to the widened view; false when none.
  bool ClipToPixels(const FDecLine& line, FRect& pixels) const;

  CWnd* window_ = nullptr;
  FEvent* cancel_ = nullptr;
  CDC* dc_ = nullptr;
  FImage* targetImage_ = nullptr;
  std::vector<DWORD> flags_;
  std::vector<DWORD> styleFlags_;
  std::vector<FSymbolsBitmap*> symbolsBitmaps_;
  std::vector<void*> savedGdiObjects_;
  int lastPushSelected_ = 0;
  FPlusContext plus_;
  std::vector<CString> modes_;
  std::vector<DWORD> secondStyles_;
  std::vector<FPoint> offsets_;
  std::vector<POINT> windowOrigins_;
  std::vector<BYTE> secondAlphas_;
  std::vector<int> passes_;
  std::vector<int> groups_;
  std::vector<int> symbolStepShifts_;
  std::unique_ptr<CPen> linePen_;
  std::unique_ptr<CPen> edgePen_;
  std::unique_ptr<CPen> thirdPen_;
  int penWidth_ = 1;
  std::vector<DWORD> commandFilters_;
  std::vector<int> lineModes_;
  std::vector<CString> labelFields_;
  std::vector<FRegion*> clipRegions_;
  std::vector<FDrawFont*> fonts_;
  std::vector<DWORD> textOptions_;
  std::vector<DWORD> symbolIds_;
  FScale alternativeScale_;
  size_t copiedOrigins_ = 0;
};

// All bits of the mask in the drawing attributes' flag word; false without a context.
BOOL ContextHasFlags(const ROroContext* context, DWORD mask);
// "<[flags] [scale step] width [pen colour] [flags]>", "<null>" for none.
CString StrDescribeMapContextFields(const ROroContext& context);
CString StrDescribeMapContext(const ROroContext* context);
