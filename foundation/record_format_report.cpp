// The report of a list of record formats, written by the format lists and the dictionary.
#include "foundation/record_format.h"
#include "foundation/string_list.h"
#include "messages/application.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "foundation/string_ids.h"

void WriteFormatsReport(const FPointerList& formats, UINT titleId, int width, const CString* name) {
  FApplication* app = GetApplication();
  if (!app) return;
  const CString title = StrLoad(titleId);
  FStringList heading;
  heading.Append(title);
  heading.Append("\n");
  if (name) heading.Append(StrLabelledFromId(kIdsNameWord, *name, true));
  heading.Append(StrLabelledNumber(StrPluralFromId(kIdsRecordFormatWord), static_cast<int>(formats.GetCount()), true));
  const int used = app->WriteReportBlock(&heading, width);
  for (POSITION at = formats.GetHeadPosition(); at;)
    if (FObject* format = FPointerList::ElementAt(formats.GetNext(at))) format->Trace(used, 0);
  app->WriteReportHeading(StrFormatId1(kIdsEndOfReport, title), used);
}
