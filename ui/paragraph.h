#pragma once
// FParagraph: one paragraph of a text document. The base is the plain paragraph: its lines
// joined by CR LF as one word-wrapped text between indents, with an optional box, picture
// square and bold side label. A paragraph works in the logical units of the context it is
// given: on the printer (not MM_TEXT) y grows upwards, so every vertical step is multiplied by
// the sign (-1 there, +1 on screen), and the spacing and gaps are halved on screen.
//
// Format entries: 0 spacing before, 1 left indent, 2 right indent (the side-label column),
// 3 gap above, 4 gap below, 5 box edges (1 left, 2 top, 4 right, 8 bottom), 6 flags (the item's
// id), 7 minimum height and picture side, 8 alignment (16 centres).
#include "foundation/integer_list.h"
#include "foundation/item.h"
#include "foundation/rect.h"
#include "foundation/string_list.h"

class CDC;
class FEntity;
class FPrintStatus;

// The paragraph flags.
constexpr LONG kParagraphKeepWithNext = 1;
constexpr LONG kParagraphPicture = 2;
constexpr LONG kParagraphSideLabel = 4;
constexpr LONG kParagraphWrappedColumns = 0x10;
constexpr LONG kParagraphGapEveryLine = 0x20;

class FParagraph : public FItem {
 public:
  // Copies the lines and the format and takes the values from it; the object may be null.
  FParagraph(const FStringList& lines, const FIntegerList& format, FEntity* object);
  // One line; every other value 0.
  static FParagraph* FParagraphFromText(const CString& text, int spacingBefore, int leftIndent, int rightIndent);
  // Takes the lines over (the list is copied, then deleted; it may be null); every other value 0.
  static FParagraph* FParagraphTakingLines(FStringList* lines, int spacingBefore);
  ~FParagraph() override = default;

  virtual int GetLineCount() const { return static_cast<int>(lines_.GetCount()); }
  virtual void Prepare(CDC* dc, const SIZE& body, BOOL flag) { (void)dc, (void)body, (void)flag; }
  // Places the paragraph at the status's depth, drawing it when it fits.
  virtual FPrintStatus Place(CDC* dc, const FPrintStatus& in);
  // The width and height the paragraph needs.
  virtual SIZE Measure(CDC* dc, const SIZE& body);

  // The spacing before the paragraph, or nothing when it continues from an earlier page; the
  // result's resume line stays -1 when the spacing does not fit: the page is full.
  FPrintStatus PlaceSpacing(CDC* dc, const FPrintStatus& in);
  // The plain paragraph's rectangle at the top for a page width.
  FRect CalcRect(CDC* dc, int width, int top, const CString& text) const;
  void Draw(CDC* dc, const FPrintStatus& status, const CString& text);

  LONG GetFlags() const { return Id; }
  const FStringList& GetLines() const { return lines_; }
  const FIntegerList& GetFormat() const { return format_; }
  FEntity* GetObject() const { return object_; }
  int GetSpacingBefore() const { return spacingBefore_; }
  int GetKeepWithNext() const { return keepWithNext_; }
  void SetKeepWithNext(int allowance) { keepWithNext_ = allowance; }

  // +1 on MM_TEXT, -1 otherwise.
  static int GetSign(CDC* dc);
  // The value halved (rounded half away from zero) on MM_TEXT, else unchanged.
  static int ScaleSpacing(CDC* dc, int value);

 protected:
  FParagraph() = default;
  // Takes the lines over (see FParagraphTakingLines).
  FParagraph(FStringList* lines, int spacingBefore);

  FStringList lines_;
  FIntegerList format_;
  FEntity* object_ = nullptr;  // not owned
  int spacingBefore_ = 0;
  int leftIndent_ = 0;
  int rightIndent_ = 0;
  int gapAbove_ = 0;
  int gapBelow_ = 0;
  int keepWithNext_ = 0;
  int boxEdges_ = 0;
  int alignment_ = 0;
};
