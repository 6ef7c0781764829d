#pragma once
// FBriefingDocument: a printed briefing, one or more pages of map followed by text about what
// the map shows; ROroParagraph: one map page, an off-screen copy of the main map for a grid
// rectangle, framed. The builders turn an area into map paragraphs by a page layout and give
// back the grid rectangle the pages cover.
#include "foundation/rect.h"
#include "geo/grid_rect.h"
#include "ui/paragraph.h"
#include "ui/text_document.h"

class FBriefingDocument : public FTextDocument {
 public:
  // The page layouts of the print options (the ids of ROroPages).
  enum { kSinglePage = 3, kTwoPages = 4, kScale750k = 5, kScale1000k = 6 };

  explicit FBriefingDocument(const CString& title, LONG id = 1) : FTextDocument(title, id) {}
  int GetFontHeight() const override { return 32; }
  int GetLayoutHint() const override { return 40; }

  FGridRect AddSquareMapPage(const FGridRect& area);
  FGridRect AddFullMapPage(const FGridRect& area);
  FGridRect AddPointMapPage(const FGridPoint& point, int scaleThousands);
  FGridRect AddTwoMapPages(const FGridRect& area);
  FGridRect AddScaledMapPages(const FGridRect& area, double metresPerMillimetre);
  // The pages of a stored layout: any id other than 3, 4 and 6 counts as 5.
  FGridRect AddMapPagesByLayout(const FGridRect& area, DWORD layout, BOOL square);

 private:
  FGridRect AddMapPage(const FGridRect& rect, const CString& caption);
};

class ROroParagraph : public FParagraph {
 public:
  ROroParagraph(const FGridRect& area, int spacingBefore, const CString& caption);
  FGridRect GetMapArea() const { return area_; }
  // The largest rectangle of the area's shape in the body, hanging from the top.
  FRect FitRect(CDC* dc, const SIZE& body, int top) const;
  FPrintStatus Place(CDC* dc, const FPrintStatus& in) override;
  SIZE Measure(CDC* dc, const SIZE& body) override;
  // The main map's layers for the area into the rectangle; nothing without a current chart.
  void DrawMap(CDC* dc, const FRect& target) const;

 private:
  FGridRect area_;
};
