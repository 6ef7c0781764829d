#pragma once
// FNotamRadius: a circle radius or width read from one or two NOTAM words ("5NM", "5" "KM"),
// in metres; -1 when no number with a known unit other than feet was read.
#include "foundation/item.h"

class FNotamRadius : public FItem {
 public:
  // In attached mode a first word ending in a letter holds number and unit together;
  // otherwise a second word that is not all letters does.
  FNotamRadius(const CString& firstWord, const CString& secondWord, BOOL attached);

  double GetRadius() const { return radius_; }
  // 1 when the number came from the first word (so two words or the first alone were used).
  DWORD IsFromFirstWord() const { return fromFirstWord_; }

 private:
  DWORD fromFirstWord_ = 0;
  double radius_ = -1;
};
