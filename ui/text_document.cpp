/*
 * Lays a list of paragraphs out one page at a time. LayoutPage takes a status saying where to
 * resume, passes it through the spacing and placing of one paragraph after another, and returns it
 * when the page is full or the list ends. The caller feeds the returned status into the next page,
 * so the document itself keeps no position.
 */
#include "ui/text_document.h"

#include <algorithm>

#include "ui/paragraph.h"
#include "ui/print_status.h"

FTextDocument::FTextDocument(const CString& title, LONG id) : FItem(id, title) {}

void FTextDocument::AddParagraph(FParagraph* paragraph) { paragraphs_.Add(paragraph); }

FPrintStatus FTextDocument::LayoutPage(CDC* dc, const FPrintStatus& in) {
  FPrintStatus result(in);
  if (paragraphs_.IsEmpty()) {
    result.SetComplete();
    return result;
  }
  FParagraphCursor cursor(this, in.GetResumeParagraph());
  while (cursor.Next()) {
    FParagraph* paragraph = cursor.GetParagraph();
    result = paragraph->PlaceSpacing(dc, result);
    // A resume line of -1 here means the spacing did not fit, so the paragraph starts afresh on
    // the next page.
    if (result.GetResumeLine() == -1) return result;
    result = paragraph->Place(dc, result);
    // A resume paragraph means the page is full.
    if (result.GetResumeParagraph()) return result;
  }
  return result;
}

int FTextDocument::GetMaxWidth(CDC* dc, const SIZE& body) {
  int widest = 0;
  FParagraphCursor cursor(this, nullptr);
  while (cursor.Next()) widest = std::max(widest, static_cast<int>(cursor.GetParagraph()->Measure(dc, body).cx));
  return widest;
}

int FTextDocument::GetTotalHeight(CDC* dc, const SIZE& body) {
  int total = 0;
  FParagraphCursor cursor(this, nullptr);
  while (cursor.Next()) total += cursor.GetParagraph()->Measure(dc, body).cy;
  return total;
}

// Starts one before the wanted paragraph, as Next moves first: a start at index 2 gives 1, no
// start gives -1.
FParagraphCursor::FParagraphCursor(FTextDocument* document, FParagraph* start)
    : FConstantCursor(&document->GetParagraphs(), start ? document->GetParagraphs().IndexOf(start) - 1 : -1) {}

FParagraph* FParagraphCursor::GetParagraph() const { return static_cast<FParagraph*>(GetCurrent()); }
