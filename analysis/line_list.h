#pragma once
// FLineList: a list of pixel lines, each an FRect read from (left, top) to (right, bottom),
// that draws itself with one solid pen.
#include "foundation/pointer_list.h"
#include "foundation/rect.h"

class CDC;

class FLineList : public FPointerList {
 public:
  FLineList() = default;
  FLineList(const FLineList&) = delete;
  FLineList& operator=(const FLineList&) = delete;
  ~FLineList() override;

  void AddLine(const FRect& line);
  // The tail line replaced by a copy of the given one.
  void ReplaceLastLine(const FRect& line);
  // The undefined line for an empty list.
  FRect GetLastLine() const;
  // Deletes every line, tail first.
  int RemoveAll() override;
  void Draw(CDC* dc, COLORREF colour, int width) const;
};
