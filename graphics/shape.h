#pragma once
// Shapes in device pixels drawn through GDI: FShape is the abstract base, FCircle an ellipse
// in its bounding rectangle, FArc an arc of it between two radial points (anticlockwise from
// the ray through the start to the ray through the end, unless the DC's arc direction says
// otherwise). A shape with an undefined corner or point draws nothing. Pens and brushes are
// made for one call; the DC gets its pen, brush and background mode back on every path.
#include "foundation/object.h"
#include "foundation/rect.h"

class CDC;

// Highlight colours (COLORREF).
constexpr COLORREF kHighlightCircle = 0x00FF00;   // green
constexpr COLORREF kHighlightArc = 0xFFFF00;      // cyan
constexpr COLORREF kHighlightPolygon = 0xFF00FF;  // magenta

class FShape : public FObject {
 public:
  // True when there is nothing to draw.
  virtual BOOL IsUndefined() const = 0;
  // The bare GDI call with whatever pen and brush the DC holds; its result.
  virtual BOOL Render(CDC* dc) = 0;
  // The outline in a pen of (style, width, colour), no fill, transparent background. Returns
  // IsUndefined's (non-zero) result when it draws nothing, else 0.
  virtual BOOL DrawOutline(CDC* dc, COLORREF colour, int style, int width);
  // The interior in a solid brush of the colour, no outline.
  virtual void Fill(CDC* dc, COLORREF colour);
  // The outline in the shape kind's fixed colour; nothing for the base.
  virtual void DrawHighlight(CDC* dc);
};

class FCircle : public FShape {
 public:
  // Undefined.
  FCircle() = default;
  explicit FCircle(const FRect& rect) : rect_(rect) {}

  const FRect& GetRect() const { return rect_; }

  BOOL IsUndefined() const override { return rect_.IsUndefined(); }
  BOOL Render(CDC* dc) override;
  void DrawHighlight(CDC* dc) override;
  // Filled with fill and framed in a solid pen of (frameWidth, frameColour).
  BOOL FillFramed(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth);
  // The outline anti-aliased (FRect::EllipsePlus without a fill).
  void DrawPlus(CDC* dc, COLORREF colour, int width, int alpha, int dash) const;

 protected:
  FRect rect_;
};

class FArc : public FCircle {
 public:
  // Start at the line's first corner and end at its second, exchanged when reversed.
  FArc(const FRect& rect, const FRect& line, BOOL reversed);
  // Start and end on the rays of the two angles (radians, clockwise on screen as they grow)
  // at half the rectangle's width from its centre; exchanged when reversed.
  FArc(const FRect& rect, double startAngle, double endAngle, BOOL reversed);

  const FPoint& GetStart() const { return start_; }
  const FPoint& GetEnd() const { return end_; }
  FRect GetChord() const { return FRect(start_, end_); }
  FRect GetStartRadius() const { return FRect(rect_.Centre(), start_); }

  BOOL IsUndefined() const override;
  BOOL Render(CDC* dc) override;
  // The chord's area (the arc closed by its chord).
  void Fill(CDC* dc, COLORREF colour) override;
  void DrawHighlight(CDC* dc) override;
  // The pie (the arc closed through the centre), filled and framed.
  BOOL FillPie(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth);
  // The arc anti-aliased on the whole bounding rectangle, at the alpha (low byte) and dash
  // style; nothing without a DC, for colour -1 or a width below 1.
  void DrawPlus(CDC* dc, COLORREF colour, int width, int alpha, int dash) const;
  // The GDI+ start and sweep: degrees clockwise on the screen.
  float GetPlusStartDegrees() const;
  float GetPlusSweepDegrees() const;

 protected:
  FPoint start_;
  FPoint end_;
};
