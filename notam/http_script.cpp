/*
 * Runs a script of text lines, one instruction after another, around transfers that a worker does
 * in the background. Step runs lines until a transfer is pending, a result counts as failure or
 * the lines end. A URL or POST line records itself in currentLine_, so the next Step enters the
 * same line again, and CheckTransfer then looks whether the worker has ended. A finished reply
 * passes from results_ into the caller's stream, and the script goes on with the line after. The
 * variables stored on the way serve the token expansion of later lines.
 */
#include "notam/http_script.h"

#include "airspace/string_ids.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "notam/internet_session.h"
#include "notam/script_tokens.h"
#include "notam/string_ids.h"
#include "notam/url_parts.h"
#include "storage/stream_file.h"

FHTTPScript::FHTTPScript(const CString& path) : FContainer(-1, CString(), nullptr), path_(path) { SetPathName(path); }

FHTTPScript::~FHTTPScript() {
  if (session_) {
    ReportSystem("HttpScrpt:Dstr:E001", StrJoin(StrFromPointer(session_.get()), StrFromPointer(this)));
    session_.reset();  // the worker is told to stop and waited for
  }
}

BOOL FHTTPScript::LoadScriptFile() {
  FStringList read;
  if (!read.ReadFile(path_, FALSE)) {
    FMessage::WithArgument(kIdsWorkFileError, path_).ShowWarning();
    return FALSE;
  }
  // The old lines are dropped only after the file was read, so a failed load leaves the script as
  // it was.
  lines_.clear();
  lines_.reserve(static_cast<std::size_t>(read.GetCount()));
  for (POSITION pos = read.GetHeadPosition(); pos;) lines_.push_back(read.GetNext(pos));
  return TRUE;
}

CString FHTTPScript::LineAt(int index) const {
  return index >= 0 && index < LineCount() ? lines_[static_cast<std::size_t>(index)] : CString();
}

void FHTTPScript::Cancel() {
  // Nothing stops at once: the flag is seen by the next Step, and a running session gets its own
  // flag to end early.
  cancelled_ = true;
  if (session_) session_->SetCancelFlag();
}

namespace {

CString ValueOrUnknown(const FStringMap& variables, const CString& name) {
  // A variable that is missing and one that is stored empty both give the unknown word.
  const CString value = variables.GetValue(name);
  return value.IsEmpty() ? StrLoad(kIdsUnknownWord) : value;
}

}  // namespace

CString FHTTPScript::GetHost() const { return ValueOrUnknown(variables_, "#Host"); }

CString FHTTPScript::GetResultName() const { return ValueOrUnknown(variables_, "#ResultName"); }

CString FHTTPScript::ExpandText(const CString& text) const { return ExpandScriptTokens(text, words_, variables_, body_); }

void FHTTPScript::Log(const CString& text) const { WriteLogLine(FMessage::WithArgument(kIdsScriptLogLine, text).GetText()); }

int FHTTPScript::Step(FStreamFile* stream, CWnd* dialog) {
  dialog_ = dialog;
  CString line;
  for (int index = currentLine_;;) {
    // Kept before the line runs, because a POST moves the index past its block and a failure
    // message must still quote the instruction.
    line = LineAt(index);
    // With a transfer pending the line is run even after a cancel, so that CheckTransfer can
    // collect the ended session; it then reports the cancel itself.
    if (cancelled_ && !IsTransferPending()) {
      lastResult_ = kUserCancel;
      break;
    }
    const LONG result = RunLine(stream, index);
    if (result >= 0) lastResult_ = result;
    // A pending transfer ends the loop before the index moves on. Results up to kNothingFound let
    // the script continue. Step therefore returns 1 for a waiting script as well as for a
    // completed one.
    if (IsTransferPending() || lastResult_ > kNothingFound || ++index >= LineCount()) break;
  }
  if (lastResult_ <= kNothingFound) return 1;
  ShowFailure(line);
  return 0;
}

// The line's instruction; -1 for those that leave the last result as it was.
LONG FHTTPScript::RunLine(FStreamFile* stream, int& index) {
  CString line = LineAt(index);
  CString trimmed = line;
  trimmed.Trim();
  // The keyword is looked up in the trimmed copy, while the handlers get the line as it is
  // written.
  switch (words_.FindKeyword(trimmed)) {
    case kScriptUrl:
      return DoURL(stream, index);
    case kScriptGet:
    case kScriptHead:
      return kDone;
    case kScriptPost:
      return DoPOST(stream, index);
    case kScriptFindTag:
      return DoFindTag(stream, line, true);
    case kScriptFindTags:
      return DoFindTags(stream, line);
    case kScriptFindAssign:
      return DoFindAssign(stream, line);
    case kScriptParseUrl:
      return DoParseURL(line);
    case kScriptPickDialog:
      return DoPickDialog(line);
    case kScriptBreak:
    case kScriptRemark:
      return -1;
    case kScriptSet:
      return DoSet(line);
    default:
      return kUnknownVerb;
  }
}

void FHTTPScript::ShowFailure(const CString& line) const {
  CString argument;
  switch (lastResult_) {
    case kUserCancel: argument = StrLoad(kIdsUserCancel); break;
    case kNoServer: argument = StrLoad(kIdsPibServerNotFound); break;
    case kNoValues: argument = StrLoad(kIdsPibMenuNotFound); break;
    case kUnknownVerb: argument = FMessage::WithArgument(kIdsUnknownScriptVerb, line).GetText(); break;
    case kMissingClause: argument = FMessage::WithArgument(kIdsMissingScriptClause, line).GetText(); break;
    case kTransferFailed: argument = FMessage::WithArgument(kIdsNetworkError, errorText_).GetText(); break;
    case kNoTransfer: argument = StrLoad(kIdsWindowsSystemProblem); break;
    // Codes without a case of their own, such as kInnerCheck, are shown as a problem of the
    // application.
    default: argument = StrLoad(kIdsApplicationProblem); break;
  }
  FMessage::WithArgument(kIdsCommandTerminated, argument).ShowInformation(FMessage::kPlain, 1);
}

LONG FHTTPScript::DoURL(FStreamFile* stream, int index) {
  // Remembered so that the next Step comes back to this line; the first visit starts the transfer
  // and later ones check it.
  currentLine_ = index;
  return IsTransferPending() ? CheckTransfer(stream, "URL") : StartURL(LineAt(index));
}

LONG FHTTPScript::StartURL(const CString& line) {
  currentUrl_ = line.Mid(line.Find("URL") + 3);
  currentUrl_.Trim();
  const FURLParts parts(currentUrl_);
  // A later POST takes its server from "#Host" and fails with kNoServer when no URL line has
  // stored one.
  variables_.Store("#Host", parts.GetServer());
  variables_.Store("#LocalPath", parts.GetObject());
  // The session is given a pointer to this list, so the previous reply must go before the worker
  // starts.
  results_.RemoveAll();
  return StartSession(std::make_unique<FReadURLSession>(currentUrl_, &results_), "HttpScrpt:StrtURL:E001", "HttpScrpt:StrtURL:E002");
}

LONG FHTTPScript::StartSession(std::unique_ptr<FInternetSession> session, const char* memorySite, const char* threadSite) {
  if (!session) {
    ReportMemory(memorySite, CString());
    return kNoTransfer;
  }
  if (!session->StartWorker()) {
    // Its thread never ran: nothing else will free it.
    ReportSystem(threadSite, StrFromPointer(session.get()));
    return kNoTransfer;
  }
  // The script takes ownership only once the worker runs. After a failed start session_ stays
  // empty, nothing is pending, and the local pointer frees the session.
  session_ = std::move(session);
  return kDone;
}

LONG FHTTPScript::CheckTransfer(FStreamFile* stream, const char* verb) {
  if (!session_) return kInnerCheck;
  // Still running: kDone lets Step return without a failure, and the pending session makes it come
  // back to this line.
  if (!session_->TestEnded()) return kDone;
  const LONG code = session_->GetResultCode();
  // The names and the error text are read from the session, so they must be copied before it is
  // reset. The reset also comes before the code is judged, so a failed transfer is no longer
  // pending.
  variables_.Store("#Session", session_->GetTitle());
  variables_.Store("#Object", session_->GetObject());
  variables_.Store("#FileURL", session_->GetFileURL());
  if (code != 0) errorText_ = session_->GetErrorText();
  session_.reset();
  if (code != 0) return code == kNetCancelled ? kUserCancel : kTransferFailed;
  // A reply that the stream cannot take is no bulletin: it must not be saved as one.
  if (results_.IsEmpty()) {
    // An empty reply is loaded as a list of one empty line.
    const FStringList nothing = FStringList::Of(CString());
    stream->LoadLines(&nothing);
  } else if (!stream->LoadLines(&results_)) {
    return kInnerCheck;
  }
  if (FFlagOption("REPORTS,Internet,0,get").IsSet()) WriteInternetReport(verb, *stream);
  return kDone;
}

LONG FHTTPScript::DoPOST(FStreamFile* stream, int& index) {
  currentLine_ = index;
  if (IsTransferPending()) {
    const LONG code = CheckTransfer(stream, "POST");
    // The index came in at the POST line; once the transfer is over it jumps to the last line of
    // the block, and Step moves on from there.
    if (!IsTransferPending()) index = postEnd_;
    return code;
  }
  const LONG code = StartPOST(index);
  if (IsTransferPending()) {
    // StartPOST leaves the index on the line after the block, and Step will add one, so one is
    // taken off. With the POST at 10, headers at 11 and 12, a break at 13 and the body at 14 and
    // 15, the index returns as 16, postEnd_ becomes 15, and the script resumes at 16.
    index -= 1;
    postEnd_ = index;
  }
  return code;
}

FStringList FHTTPScript::CollectBlockLines(int& index) const {
  FStringList block;
  // Starts after the given line and skips remarks. The index ends on the first line with any other
  // keyword, or at LineCount() when the script runs out.
  for (++index; index < LineCount(); ++index) {
    const CString line = LineAt(index);
    const LONG id = words_.FindKeyword(line);
    if (id == kScriptRemark) continue;
    if (id != kScriptNoWord) break;
    block.AddTail(line);
  }
  return block;
}

LONG FHTTPScript::StartPOST(int& index) {
  if (variables_.GetValue("#Host").IsEmpty()) return kNoServer;
  headerLines_.RemoveAll();
  // Emptied before the request line is expanded, so that its tokens cannot pick up the body of an
  // earlier POST.
  body_.Empty();
  request_ = FHTTPRequest(ExpandScriptTokens(LineAt(index), words_, variables_, body_, true));
  const FStringList headers = CollectBlockLines(index);
  if (index < LineCount() && words_.FindKeyword(LineAt(index)) == kScriptBreak) {
    // The body is collected with an index of its own. If no lines follow the break, the index
    // stays on the break, which Step later runs without effect.
    int bodyEnd = index;
    const FStringList bodyLines = CollectBlockLines(bodyEnd);
    for (POSITION pos = bodyLines.GetHeadPosition(); pos;) body_ += ExpandText(bodyLines.GetNext(pos));
    if (!bodyLines.IsEmpty()) index = bodyEnd;
  }
  for (POSITION pos = headers.GetHeadPosition(); pos;) {
    // Headers are expanded after the body is complete, because the expansion is given body_ and
    // must see its final text.
    headerLines_.AddTail(ExpandScriptTokens(headers.GetNext(pos), words_, variables_, body_, true));
  }
  results_.RemoveAll();
  return StartSession(std::make_unique<FNetPOSTSession>(variables_.GetValue("#Host"), request_, headerLines_, body_, &results_),
                      "HttpScrpt:StrtPOST:E001", "HttpScrpt:StrtPOST:E002");
}
