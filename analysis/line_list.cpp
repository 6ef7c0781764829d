/*
 * Wraps each pixel line in a heap object so that a pointer list can hold it, and deletes that
 * object when the line leaves. Lines are added, replaced and removed at the tail, while drawing
 * walks from the head.
 */
#include "analysis/line_list.h"

#include "graphics/dc_selection.h"

namespace {

// A list element is an object; the line rides in one.
struct FLineElement : FObject {
  explicit FLineElement(const FRect& line) : line(line) {}
  FRect line;
};

const FRect& LineOf(const FObject* element) { return static_cast<const FLineElement*>(element)->line; }

}  // namespace

FLineList::~FLineList() { FLineList::RemoveAll(); }

void FLineList::AddLine(const FRect& line) { Add(new FLineElement(line)); }

void FLineList::ReplaceLastLine(const FRect& line) {
  // The list owns its elements, so the popped one is deleted here.
  delete PopTail();
  AddLine(line);
}

FRect FLineList::GetLastLine() const {
  const FObject* tail = GetTailOrNull();
  return tail ? LineOf(tail) : FRect();
}

int FLineList::RemoveAll() {
  int removed = 0;
  while (!IsEmpty()) {
    delete PopTail();
    ++removed;
  }
  return removed;
}

void FLineList::Draw(CDC* dc, COLORREF colour, int width) const {
  FDCSelection selection(dc);
  selection.SelectPen(PS_SOLID, width, colour);
  for (POSITION pos = GetHeadPosition(); pos;) {
    const FRect& line = LineOf(ElementAt(GetNext(pos)));
    dc->MoveTo(line.left, line.top);
    // GDI's LineTo leaves out its end point, so a one-pixel pen does not paint (right, bottom).
    dc->LineTo(line.right, line.bottom);
  }
}
