// A bulletin line that only points at another NOTAM: "... SEE NOTAM A1234/16".
#include "foundation/reporting.h"
#include "notam/notam_id.h"
#include "notam/notam_line.h"
#include "notam/notam_pattern.h"
#include "messages/str_search.h"

int FNotamLine::IsViewReference(FImportStatus& status) const {
  FNotamPattern pattern("*see,notam,#notamid", 0);
  FGridpointList points;
  int position = 0;
  if (!pattern.Match(words_, points, status, position)) return 0;
  const CString id = pattern.GetItemName(19);
  if (id.IsEmpty()) {
    ReportLogic("NtmLine:IsViewRef:E001", text_);
    return 0;
  }
  // Eight characters is the length of an id such as A1234/16, so the id matched after SEE NOTAM
  // must also be the last thing on the line; SEE NOTAM A1234/16 FOR DETAILS gives 0.
  const CString tail = text_.GetLength() > 8 ? text_.Right(8) : text_;
  return StrEquals(id, NormaliseNotamId(tail, true), false) ? 1 : 0;
}
