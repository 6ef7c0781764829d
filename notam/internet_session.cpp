/*
 * Runs one HTTP transfer, a GET or a POST, on a worker thread of its own. The interpreter starts
 * the worker and polls; Run does the transfer, ReadResponse puts the reply's lines into the
 * caller's list, and End stores the result code and then sets the event. Until that event the list
 * and the result belong to the worker. The cancel flag is looked at between reads, while abandon_,
 * set by StopWorker, also reaches into the platform session.
 */
#include "notam/internet_session.h"

#include "graphics/application.h"
#include "messages/message.h"
#include "messages/outside_text.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "notam/string_ids.h"
#include "platform/core/windows_1252.h"
#include "platform/net/internet_session.h"
#include "platform/sys/threads.h"

namespace {

// The bulletin service's account, sent when it asks; never logged.
constexpr char kServiceUser[] = "skorvelan";
constexpr char kServicePassword[] = "carbo7qmp";
// No bulletin comes near this; a reply beyond it is a broken or hostile server.
constexpr std::size_t kReplyLimit = 64u * 1024u * 1024u;
// A bulletin is a few thousand lines.
constexpr long kLineLimit = 200000;
// Far beyond any bulletin's download, short of a pilot giving up on a frozen dialog.
constexpr DWORD kTransferLimit = 10 * 60 * 1000;

void LogWith(UINT id, const CString& text) { WriteLogLine(FMessage::WithArgument(id, text).GetText()); }

// Decoded once for the whole reply: UTF-8 when every line is, else every line from Windows-1252.
void TakeAsOutsideText(FStringList& lines) {
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    if (!StrIsValidUtf8(lines.GetNext(pos))) {
      // Starts again at the head: lines already passed as valid UTF-8 are converted too, so that
      // one reply is not read in two encodings. A lone byte E9 in one line is enough to bring this
      // about.
      for (POSITION at = lines.GetHeadPosition(); at;) {
        CString& line = lines.GetNext(at);
        line = CString(platform::Windows1252ToUtf8(line.view()));
      }
      return;
    }
  }
}

}  // namespace

FInternetSession::FInternetSession() : session_(std::make_unique<platform::CInternetSession>()) {
  session_->SetReplyLimit(kReplyLimit);
  session_->SetTransferLimit(kTransferLimit);
  session_->SetAbandonFlag(&abandon_);
}

FInternetSession::~FInternetSession() { StopWorker(); }

// The flag goes first, so that the worker can see it while its thread object is being destroyed.
void FInternetSession::StopWorker() {
  abandon_ = 1;
  worker_.reset();
}

BOOL FInternetSession::StartWorker() {
  // worker_ stays set after Run has ended, so a second start is refused then as well.
  if (worker_) return FALSE;
  worker_ = std::make_unique<platform::WorkerThread>();
  return worker_->Start([this] { Run(); }) ? TRUE : FALSE;
}

CString FInternetSession::GetErrorText() const {
  if (resultCode_ == 0) return StrLoad(kIdsNoErrorCodeRecorded);
  return errors_.DescribeId(resultCode_, FALSE);
}

// The code is stored before the event is set: whoever is woken by it may read the code at once.
void FInternetSession::End(LONG resultCode) {
  resultCode_ = resultCode;
  event_.Set();
}

void FInternetSession::KeepFileNames(const platform::CHttpFile& file) {
  title_ = file.GetFileTitle();
  object_ = file.GetObject();
  fileUrl_ = file.GetFileURL();
}

// Logs the server's status or the error's detail, then maps the error to a result code. An error
// of 0 becomes kNetNullError, since 0 would read as success.
LONG FInternetSession::ResultOf(const platform::CInternetException& error, const CString& url) {
  if (error.status != 0 && error.m_dwError == platform::ERROR_INTERNET_EXTENDED_ERROR) {
    WriteLogLine(FMessage::WithTwoArguments(kIdsHttpServerStatus, StrFromInt(static_cast<int>(error.status)), url).GetText());
  } else if (!error.detail.IsEmpty()) {
    LogWith(kIdsHttpTransferFailed, error.detail);
  }
  switch (error.m_dwError) {
    case 0:
      return kNetNullError;
    case platform::ERROR_INTERNET_REPLY_TOO_LONG:
      return kNetReplyTooLarge;
    case platform::ERROR_INTERNET_ABANDONED:
      return kNetCancelled;
    default:
      return static_cast<LONG>(error.m_dwError);
  }
}

// Reads lines until the end, a cancel or a failure; 0 means the whole reply is in the list. A read
// error or too long a reply empties the list, a cancel leaves the lines read so far.
LONG FInternetSession::ReadResponse(FStringList* results, platform::CHttpFile* file) {
  if (!file) return kNetLogicError;
  LogWith(kIdsHttpResponseStarted, file->GetObject());
  for (long count = 0;; ++count) {
    if (cancel_ != 0) return kNetCancelled;
    // Each line kept costs far more than its bytes: the byte limit alone would let a reply of
    // short lines take gigabytes.
    if (count > kLineLimit) {
      results->RemoveAll();
      return kNetReplyTooLarge;
    }
    CString line;
    platform::CInternetException error;
    const int read = file->ReadString(line, error);
    if (read < 0) {
      // A cancel that came during the read takes precedence, so it is not logged or returned as a
      // network error.
      if (cancel_ != 0) return kNetCancelled;
      results->RemoveAll();
      return ResultOf(error, file->GetFileURL());
    }
    line.Trim();
    // Drops blank lines before the first text and keeps one of several in a row: "a", "", "", "b"
    // gives "a", "", "b".
    if (!line.IsEmpty() || (!results->IsEmpty() && !results->GetTail().IsEmpty())) results->AddTail(line);
    if (read == 0) break;
  }
  TakeAsOutsideText(*results);
  LogWith(kIdsHttpResponseCompleted, file->GetObject());
  return 0;
}

FReadURLSession::FReadURLSession(const CString& url, FStringList* results) : url_(url), results_(results) {}

// Stops the worker before this class's members go: the thread runs this class's Run, and the base
// destructor would be too late.
FReadURLSession::~FReadURLSession() { StopWorker(); }

int FReadURLSession::Run() {
  End(results_ ? ReadURL() : kNetLogicError);
  return 0;
}

LONG FReadURLSession::ReadURL() {
  platform::CInternetException error;
  std::unique_ptr<platform::CHttpFile> file = session_->OpenURL(url_, error);
  if (!file) return ResultOf(error, url_);
  KeepFileNames(*file);
  LogWith(kIdsHttpUrlOpened, GetTitle());
  const LONG result = ReadResponse(results_, file.get());
  file->Close();
  session_->Close();
  LogWith(kIdsHttpConnectionClosed, GetTitle());
  return result;
}

FNetPOSTSession::FNetPOSTSession(const CString& server, const FHTTPRequest& request, const FStringList& headerLines,
                                 const CString& body, FStringList* results)
    : server_(server), request_(request), headerLines_(headerLines), body_(body), results_(results) {}

FNetPOSTSession::~FNetPOSTSession() { StopWorker(); }

int FNetPOSTSession::Run() {
  End(results_ ? PostRequest() : kNetLogicError);
  return 0;
}

LONG FNetPOSTSession::PostRequest() {
  std::unique_ptr<platform::CHttpConnection> connection = session_->GetHttpConnection(server_, kServiceUser, kServicePassword);
  if (!connection) return kNetConnectionRefused;
  LogWith(kIdsHttpConnectionCreated, server_);
  std::unique_ptr<platform::CHttpFile> file = connection->OpenRequest("POST", request_.GetObject(), request_.GetVersion());
  // Taken before anything is sent, so the names are there even when the POST fails.
  KeepFileNames(*file);
  LogWith(kIdsHttpConnectionOpened, GetTitle());
  if (!file->AddRequestHeaders(headerLines_.JoinWith("\r\n"))) return kNetHeadersRefused;
  platform::CInternetException error;
  if (!file->SendRequest(body_, error)) return ResultOf(error, file->GetFileURL());
  LogWith(kIdsHttpPostSent, file->GetObject());
  const LONG result = ReadResponse(results_, file.get());
  file->Close();
  connection->Close();
  session_->Close();
  LogWith(kIdsHttpConnectionClosed, server_);
  return result;
}
