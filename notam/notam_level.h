#pragma once
// FNotamLevel: a NOTAM's lower or upper limit, from a Q-line flight level number or from the
// text of its limit items ("SFC", "FL095", "2000FT AMSL"). A text that cannot be read leaves the
// level empty with the id of the message that says why. Levels are made under the chart
// airspace, whose qualifiers they use; without one they stay empty.
#include "airspace/airspace_level.h"

class FNotamLevel : public FAirspaceLevel {
 public:
  // 0 the surface, 999 unlimited, any other n n hundred feet above mean sea level.
  explicit FNotamLevel(int flightLevel);
  explicit FNotamLevel(const CString& text);

  // Why the text was not read (0 when it was), else the level's own message.
  LONG GetMessageId() const { return readMessageId_ ? readMessageId_ : FAirspaceLevel::GetMessageId(); }
  // The message with the level text as its argument; empty when there is none.
  CString GetMessage() const;

 private:
  void Take(const CString& levelText);

  CString text_;
  LONG readMessageId_ = 0;
};
