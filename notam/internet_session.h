#pragma once
// FInternetSession: one HTTP transfer of a download script, run by a worker thread of its own.
// The worker writes only the session and the result list and sets the event as its last act;
// the interpreter tests the event without waiting and only then reads the session. The cancel
// flag is the one thing the interpreter writes meanwhile: the transfer ends at its next round
// (a tenth of a second at most), whatever the server does, and the worker with it. A transfer
// has ten minutes in all, however slowly its server trickles bytes.
// The worker reads the request's parts while it runs, so each kind of session stops and joins
// it in its own destructor, before those parts go.
//
// FReadURLSession gets a URL, FNetPOSTSession posts a request; both leave the reply's lines in
// the result list, trimmed, never beginning with an empty line nor holding two in a row.
#include <atomic>
#include <memory>

#include "foundation/event.h"
#include "foundation/string_list.h"
#include "notam/http_request.h"
#include "notam/net_errors.h"

namespace platform {
class CHttpFile;
class CInternetSession;
struct CInternetException;
class WorkerThread;
}  // namespace platform

class FInternetSession : public FObject {
 public:
  ~FInternetSession() override;
  FInternetSession(const FInternetSession&) = delete;
  FInternetSession& operator=(const FInternetSession&) = delete;

  // The transfer; the event is set at its end. Returns 0.
  virtual int Run() = 0;

  // Starts the worker thread on Run; false when it cannot be started.
  BOOL StartWorker();
  // Whether the worker has ended (a test of the event without waiting; consumes it).
  BOOL TestEnded() { return event_.IsSignalled(); }
  void SetCancelFlag() {
    cancel_ = 1;
    abandon_ = 1;
  }

  LONG GetResultCode() const { return resultCode_; }
  const CString& GetTitle() const { return title_; }
  const CString& GetObject() const { return object_; }
  const CString& GetFileURL() const { return fileUrl_; }
  // "no error code recorded" for 0, else the code in hexadecimal and its text
  // ("x00002EE2 - the request has timed out").
  CString GetErrorText() const;

 protected:
  FInternetSession();

  // Reads the reply into the results until its end, a failure or a cancel; the result code.
  LONG ReadResponse(FStringList* results, platform::CHttpFile* file);
  // The result code of a failed call, its status or client detail logged.
  LONG ResultOf(const platform::CInternetException& error, const CString& url);
  void KeepFileNames(const platform::CHttpFile& file);
  // Stores the result code and sets the event: the worker's last touch of the session.
  void End(LONG resultCode);
  // A worker still running (its owner is going) stops at once and is waited for.
  void StopWorker();

  std::unique_ptr<platform::CInternetSession> session_;

 private:
  CString title_;
  CString object_;
  CString fileUrl_;
  LONG resultCode_ = 0;
  FNetErrors errors_;
  FAutoEvent event_;
  std::atomic<LONG> cancel_{0};
  std::atomic<LONG> abandon_{0};
  std::unique_ptr<platform::WorkerThread> worker_;
};

class FReadURLSession final : public FInternetSession {
 public:
  FReadURLSession(const CString& url, FStringList* results);
  ~FReadURLSession() override;

  int Run() override;
  LONG ReadURL();

 private:
  CString url_;
  FStringList* results_;
};

class FNetPOSTSession final : public FInternetSession {
 public:
  FNetPOSTSession(const CString& server, const FHTTPRequest& request, const FStringList& headerLines, const CString& body,
                  FStringList* results);
  ~FNetPOSTSession() override;

  int Run() override;
  LONG PostRequest();

 private:
  CString server_;
  FHTTPRequest request_;
  FStringList headerLines_;
  CString body_;
  FStringList* results_;
};
