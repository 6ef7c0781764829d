#pragma once
// FFilter: one condition a logbook entry must meet to count in a statistics report: dated on or
// before (kind 3) or on or after (4) a date, a field's text equal to a text (5), or record flags
// that include a mask (6). Dates compare as their eight digits, so an undefined date
// ("00000000") as the lower bound passes every entry, type summaries included.
#include "foundation/date.h"
#include "foundation/list_cursor.h"

class FLogbookEntry;

class FFilter : public FObject {
 public:
  enum : int { kOnOrBefore = 3, kOnOrAfter = 4, kFieldEquals = 5, kFlagsInclude = 6 };

  FFilter(int kind, int field, const CString& text);
  FFilter(int kind, const FDate& date);
  FFilter(int kind, LONG mask);

  // False for no entry; a kind other than 3 to 6 is a logic error ("Fltr:Eval:E001") and fails.
  BOOL Evaluate(const FLogbookEntry* entry) const;

  int GetKind() const { return kind_; }
  int GetField() const { return field_; }
  const CString& GetText() const { return text_; }
  LONG GetMask() const { return mask_; }
  FDate GetDate() const { return date_; }
  // Eight digits, "00000000" when undefined.
  CString GetDateText() const { return date_.GetDigits(); }
  // For a field filter its heading, a colon, a blank and the text ("Number: KEK"); else empty.
  CString GetDescription() const;

  // The kind in hexadecimal and the field.
  CString Describe() const override;
  // One trace line: the description, the quoted text, the date and the mask.
  CString Dump(const CString& detail) override;

 private:
  int kind_;
  int field_ = 0;
  CString text_;
  FDate date_;
  LONG mask_ = 0;
};

class FFilterCursor : public FConstantCursor {
 public:
  using FConstantCursor::FConstantCursor;
};
