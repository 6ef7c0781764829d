/*
 * Tests an entry against one stored condition. Each constructor fills just the operands its kinds
 * need and leaves the rest at their defaults, so a kind paired with the wrong constructor compares
 * against an empty text, an undefined date or a zero mask. Evaluate picks the comparison by kind.
 */
#include "logbook/report_filter.h"

#include "foundation/reporting.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/report_dictionary.h"
#include "messages/labelled_text.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

FFilter::FFilter(int kind, int field, const CString& text) : kind_(kind), field_(field), text_(text) {}

FFilter::FFilter(int kind, const FDate& date) : kind_(kind), date_(date) {}

FFilter::FFilter(int kind, LONG mask) : kind_(kind), mask_(mask) {}

BOOL FFilter::Evaluate(const FLogbookEntry* entry) const {
  if (!entry) return FALSE;
  switch (kind_) {
    case kOnOrBefore:
      // The bound stands on the left, so a bound of 20240131 passes an entry of that day and fails
      // 20240201.
      return GetDateText().Compare(entry->GetTextById(LogbookFieldId::kDate)) >= 0;
    case kOnOrAfter:
      return GetDateText().Compare(entry->GetTextById(LogbookFieldId::kDate)) <= 0;
    case kFieldEquals:
      return entry->GetTextById(field_) == text_;
    case kFlagsInclude:
      // All bits of the mask must be set: mask 6 passes flags 7 but not 4, and mask 0 passes every
      // entry.
      return (entry->GetRecordFlags() & mask_) == mask_;
    default:
      ReportLogic("Fltr:Eval:E001", StrJoin(Describe(), StrDescribeLogbookEntry(entry)));
      return FALSE;
  }
}

CString FFilter::GetDescription() const {
  if (kind_ != kFieldEquals) return CString();
  return StrLabelled(GetReportFieldHeading(field_), text_, true);
}

CString FFilter::Describe() const {
  return StrAngleBracket(StrJoin(StrTraceHex(static_cast<DWORD>(kind_)), StrTraceInt(field_)), CString());
}

CString FFilter::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(Describe(), StrQuoted(text_, false), GetDateText(), StrTraceHex(static_cast<DWORD>(mask_))));
  return detail;
}
