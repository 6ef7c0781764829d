// The instructions of the download scripts that read the received page, ask the user and
// report: FINDTAG, FINDTAGS, FINDASSIGN, PARSEURL, PICKDLG, SET and the Internet report.
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/time_stamp.h"
#include "foundation/xml_item.h"
#include "graphics/application.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "notam/http_script.h"
#include "notam/script_list.h"
#include "notam/string_ids.h"
#include "notam/url_pair.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/command_ids.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "storage/stream_file.h"
#include "storage/string_ids.h"
#include "ui/pulse_dialog.h"
#include "ui/selection_dialogs.h"

namespace {

constexpr int kInternetReportWidth = 112;

// What a target names in a tag: an attribute's value, or the content.
CString TagValue(const PXMLItem& tag, const FItem& target) { return tag.GetValue(FCondition(target.GetId(), target.GetNameRef(), CString())); }

}  // namespace

// The verb is judged before the disposition: "FINDTAG() ATTRIBUTE(href) LIST" gives 5 for its
// empty argument, "FINDTAG(a) ATTRIBUTE(href)" gives 6. A caller with a single verb passes it
// twice.
LONG FHTTPScript::CheckLine(const FScriptList& parsed, LONG verb, LONG otherVerb) {
  const FItem first = parsed.GetVerb();
  if ((first.GetId() != verb && first.GetId() != otherVerb) || first.GetNameRef().IsEmpty()) return kUnknownVerb;
  return parsed.GetDisposition() == 0 ? kMissingClause : kDone;
}

// An empty value changes nothing, so a variable keeps what an earlier line stored. LIST adds to
// the values that PICKDLG offers; another disposition stores under the line's AS name.
void FHTTPScript::StoreFound(const FScriptList& parsed, const CString& value) {
  if (value.IsEmpty()) return;
  if (parsed.GetDisposition() == kScriptList) {
    values_.AddTail(value);
  } else {
    variables_.Store(parsed.GetAsName(), value);
  }
}

// Takes the first tag from the cursor on that passes the conditions and has a non-empty target.
// With fromStart false the search goes on behind the last hit, which is how DoFindTags gets from
// match to match.
LONG FHTTPScript::DoFindTag(FStreamFile* stream, const CString& line, bool fromStart) {
  if (fromStart) stream->ResetCursor();
  const FScriptList parsed(line, words_);
  const LONG check = CheckLine(parsed, kScriptFindTag, kScriptFindTags);
  if (check != kDone) return check;
  const CString tagName = parsed.GetVerb().GetNameRef();
  const FItem target = parsed.GetTarget();
  const FItem secondTarget = parsed.GetSecondTarget();
  CString value, displayName;
  FImportStatus problems;  // the tag reader's complaints about a web page are of no use here
  for (PXMLItem tag(tagName); value.IsEmpty() && stream->FindElement(tag, problems); tag = PXMLItem(tagName)) {
    tag.ParseTag(problems);
    if (!tag.PassesAll(parsed.GetConditions())) continue;
    value = TagValue(tag, target);
    // A passing tag with an empty target may leave its name here, but the next passing tag
    // overwrites it, so a stored name and value come from the same tag.
    if (!secondTarget.GetNameRef().IsEmpty()) displayName = TagValue(tag, secondTarget);
  }
  if (value.IsEmpty()) return kNothingFound;
  StoreFound(parsed, value);
  if (!displayName.IsEmpty()) names_.Store(value, displayName);
  return kDone;
}

// Repeats DoFindTag from the top of the page until it returns something other than kDone. Values
// from earlier lines count too: a search without a match is kNoValues only while values_ is empty.
// An empty stream returns kDone before the line is parsed.
LONG FHTTPScript::DoFindTags(FStreamFile* stream, const CString& line) {
  if (stream->GetUsedLength() == 0) return kDone;
  stream->ResetCursor();
  for (const char* noted = stream->GetCursor();;) {
    if (DoFindTag(stream, line, false) != kDone) return values_.IsEmpty() ? kNoValues : kDone;
    // A hit must move the cursor forward; otherwise the same tag would be found again without end.
    if (stream->GetCursor() <= noted) {
      ReportLogic("HttpScrpt:DoFTAGS:E001", StrJoin(StrTraceText(line), StrTraceInt(stream->GetUsedLength()),
                                                    StrFromPointer(noted), StrFromPointer(stream->GetCursor())));
      return kInnerCheck;
    }
    noted = stream->GetCursor();
  }
}

LONG FHTTPScript::DoFindAssign(FStreamFile* stream, const CString& line) {
  stream->ResetCursor();
  const FScriptList parsed(line, words_);
  const LONG check = CheckLine(parsed, kScriptFindAssign, kScriptFindAssign);
  if (check != kDone) return check;
  const CString value = stream->FindAttribute(parsed.GetVerb().GetNameRef());
  // A name that is not found leaves the variable as it was and is no failure.
  if (!value.IsEmpty()) variables_.Store(parsed.GetAsName(), value);
  return kDone;
}

// The verb's argument names a variable, not a URL: with "/brief.asp?id=B2&area=EGPX" in
// "#ListPick", PARSEURL(#ListPick) ATTRIBUTE(id) MAP AS(bulletin) stores "B2" in "bulletin".
LONG FHTTPScript::DoParseURL(const CString& line) {
  const FScriptList parsed(line, words_);
  const LONG check = CheckLine(parsed, kScriptParseUrl, kScriptParseUrl);
  if (check != kDone) return check;
  const FURLParmMap parameters(variables_.GetValue(parsed.GetVerb().GetNameRef()));
  const CString value = parameters.GetValue(parsed.GetTarget().GetNameRef());
  if (!value.IsEmpty()) variables_.Store(parsed.GetAsName(), value);
  return kDone;
}

LONG FHTTPScript::DoPickDialog(const CString& line) {
  const FScriptList parsed(line, words_);
  const CString title = parsed.GetVerb().GetNameRef();
  FItemList items;
  int index = 0;
  for (POSITION pos = values_.GetHeadPosition(); pos; ++index) {
    const CString value = values_.GetNext(pos);
    const CString name = names_.GetValue(value);
    // Ids start at 3, clear of IDOK (1) and IDCANCEL (2): the first value gets 3, the second 4,
    // and the lookup below subtracts 3 again.
    items.AddItem(index + 3, name.IsEmpty() ? StrLoad(kIdsUnknownWord) : name, FALSE);
  }
  if (items.IsEmpty()) return kNoValues;
  // The progress dialog is disabled while the picker is open and enabled again before the first
  // return after it, so a cancelled pick does not leave it dead.
  if (dialog_) dialog_->EnableWindow(FALSE);
  FPickItemDialog pick(items, title);
  const FIntegerItem picked = pick.Pick();
  constexpr UINT kRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN;
  if (CWnd* main = AfxGetMainWnd()) ::RedrawWindow(main->m_hWnd, nullptr, nullptr, kRedraw);
  if (dialog_) {
    dialog_->EnableWindow(TRUE);
    ::RedrawWindow(dialog_->m_hWnd, nullptr, nullptr, kRedraw);
    ::SetFocus(dialog_->m_hWnd);
  }
  if (picked.GetValue() != IDOK) return kUserCancel;
  // An id below 3 would give a negative index into values_.
  if (picked.GetId() <= 2) {
    ReportLogic("HttpScrpt:DoPKDLG:E001", StrJoin(StrTraceIntHex(static_cast<DWORD>(picked.GetId())), StrTraceText(title)));
    return kInnerCheck;
  }
  const CString value = values_.GetAt(picked.GetId() - 3);
  if (value.IsEmpty()) {
    ReportLogic("HttpScrpt:DoPKDLG:E002", StrJoin(StrTraceIntHex(static_cast<DWORD>(picked.GetId())), StrDescribeStringList(values_)));
    return kInnerCheck;
  }
  variables_.Store("#ListPick", value);
  // Must precede the log line, which reads it back through GetResultName. An unnamed value stores
  // an empty name, shown there as "unknown".
  variables_.Store("#ResultName", names_.GetValue(value));
  Log(FMessage::WithThreeArguments(kIdsPickedFromMenu, GetResultName(), title, value).GetText());
  return kDone;
}

// Words take effect in the order written. An unexpected word is reported and ends the line, but
// the result stays kDone.
LONG FHTTPScript::DoSet(const CString& line) {
  const FScriptList parsed(line, words_);
  for (int index = 0; index < parsed.GetCount(); ++index) {
    const FItem* word = parsed.GetItemAt(index);
    if (word->GetId() == kScriptSet) continue;
    if (word->GetId() == kScriptStatusMessage) {
      const CString text = ExpandText(word->GetNameRef());
      // SendMessage returns after the dialog has handled the text, so the pointer into the local
      // string stays valid; a posted message would outlive it.
      if (dialog_) dialog_->SendMessage(WM_PULSE_STATUS, 0, reinterpret_cast<LPARAM>(text.GetString()));
    } else if (word->GetId() == kScriptLogMessage) {
      Log(ExpandText(word->GetNameRef()));
    } else {
      ReportDefinition("HttpScrpt:DoSET:E001", StrJoin(StrDescribeItem(word), StrTraceText(line)));
      break;
    }
  }
  return kDone;
}

void FHTTPScript::WriteInternetReport(const char* verb, const FStreamFile& stream) const {
  FApplication* app = GetApplication();
  if (!app) return;
  const bool post = CString(verb) == "POST";
  const CString title = StrJoin(StrLoad(kIdsInternetReport), StrInParentheses(verb));
  FStringList parts;
  parts.Append(title);
  parts.Append("\n");
  parts.Append(StrLabelledFromId(kIdsTimestampWord, FTimeStamp().GetText(), true));
  parts.Append("\n");
  parts.Append(StrLabelledFromId(kIdsUrlWord, post ? variables_.GetValue("#FileURL") : currentUrl_, false));
  parts.Append("\n");
  parts.Append(StrLabelledNumber(StrJoinIds(kIdsStreamWord, kIdsLengthLabel), stream.GetUsedLength(), true));
  parts.Append(StrLoad(kIdsFrameMark));
  // The returned width is passed on so that the closing frame and end heading match the block on
  // top; the received lines stand between the two.
  const int width = app->WriteReportBlock(&parts, kInternetReportWidth);
  app->WriteReportLines(&results_, FALSE);
  const FStringList closing = FStringList::Of(StrLoad(kIdsFrameMark));
  app->WriteReportText(&closing, width);
  app->WriteReportHeading(StrFormatId1(kIdsEndOfReport, title), width);
}
