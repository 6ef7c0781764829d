#pragma once
// The internet classes the download scripts use, over libcurl: a session that opens URLs for
// reading and makes HTTP connections, POST requests on a connection, and replies read line by
// line. Each call blocks its thread (a worker's); nothing is thrown: a failure fills a
// CInternetException with the internet error number that stands for it.
//
// A transfer follows up to 10 redirects (a POST becomes a GET on 301, 302 and 303), answers an
// authentication challenge with the connection's user name and password, keeps the process's
// cookies in memory, goes direct (no proxy), speaks only http and https (one begun over https
// follows only https: a redirect never lowers it), and counts as opened
// when the final reply's headers arrive with a status of 200 to 299; any other final status
// fails with ERROR_INTERNET_EXTENDED_ERROR and the status.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {

// Internet error numbers that transfers end with. Any other failure of the client gives the
// client's own result number.
inline constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
inline constexpr DWORD ERROR_INTERNET_EXTENDED_ERROR = 12003;
inline constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
inline constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
inline constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
inline constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
inline constexpr DWORD ERROR_INTERNET_CONNECTION_RESET = 12031;
// An https transfer redirected to an address that is not https (refused, never followed).
inline constexpr DWORD ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR = 12040;
// The server's certificate could not be verified (not trusted, expired, another name).
inline constexpr DWORD ERROR_INTERNET_INVALID_CA = 12045;
// No secure connection could be agreed with the server.
inline constexpr DWORD ERROR_INTERNET_SECURITY_CHANNEL_ERROR = 12157;
// The reply grew past the session's limit (nothing of it is kept).
inline constexpr DWORD ERROR_INTERNET_REPLY_TOO_LONG = 0xE0000001;
// The session's abandon flag was set while the transfer ran.
inline constexpr DWORD ERROR_INTERNET_ABANDONED = 0xE0000002;

// What a failed call leaves: the error number, the final HTTP status when one came (else 0)
// and the client's own words for the failure.
struct CInternetException {
  DWORD m_dwError = 0;
  long status = 0;
  CString detail;
};

// The settings a session hands to its transfers.
struct InternetSettings {
  CString agent;
  std::size_t replyLimit = 0;  // bytes; 0 for none
  DWORD connectTimeout = 60000;  // ms
  DWORD receiveTimeout = 60000;  // ms without a byte received
  DWORD transferLimit = 0;  // ms for the whole transfer, however the bytes come; 0 for none
  const std::atomic<LONG>* abandon = nullptr;
  std::string authorities;  // PEM certificates trusted in place of the system's; empty: the system's
};

class CHttpFile;
class CHttpConnection;

class CInternetSession {
 public:
  // Without an agent name the application's name is sent as the User-Agent.
  explicit CInternetSession(LPCTSTR agent = nullptr);
  ~CInternetSession();
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  // The most bytes a reply may have, redirect and error pages included.
  void SetReplyLimit(std::size_t bytes) { settings_.replyLimit = bytes; }
  // The connect time-out and the longest wait for the next received byte, both at least 100 ms.
  void SetTimeouts(DWORD connectMs, DWORD receiveMs);
  // The longest a transfer may take from its start to its last byte, at least 100 ms: a server
  // that sends a byte now and then never trips the receive time-out. Past it the transfer
  // fails with ERROR_INTERNET_TIMEOUT.
  void SetTransferLimit(DWORD ms);
  // While the flag is not 0, every transfer of the session ends at once with
  // ERROR_INTERNET_ABANDONED, connecting included. The flag must outlive the session.
  void SetAbandonFlag(const std::atomic<LONG>* flag) { settings_.abandon = flag; }
  // The certificates (PEM) this session trusts instead of the system's authorities, e.g. a
  // server's own; empty gives back the system's.
  void SetCertificateAuthorities(std::string pem) { settings_.authorities = std::move(pem); }

  // Opens the URL, as written, for reading; returns when the final reply's headers are in.
  std::unique_ptr<CHttpFile> OpenURL(const CString& url, CInternetException& error);
  // A connection to the server on the http port with the credentials; nothing is sent yet.
  std::unique_ptr<CHttpConnection> GetHttpConnection(const CString& server, const CString& user, const CString& password);
  void Close() {}

 private:
  InternetSettings settings_;
};

class CHttpConnection {
 public:
  CHttpConnection(const InternetSettings& settings, const CString& server, const CString& user, const CString& password);

  // A POST request of the object ("HTTP/1.0" as the version gives HTTP 1.0, anything else 1.1).
  std::unique_ptr<CHttpFile> OpenRequest(const CString& verb, const CString& object, const CString& version);
  const CString& GetServerName() const { return server_; }
  void Close() {}

 private:
  InternetSettings settings_;
  CString server_;
  CString user_;
  CString password_;
};

class CHttpFile {
 public:
  struct Transfer;
  CHttpFile(const InternetSettings& settings, const CString& url, const CString& object);
  ~CHttpFile();
  CHttpFile(const CHttpFile&) = delete;
  CHttpFile& operator=(const CHttpFile&) = delete;

  // Header lines separated by CR LF; a line whose name the request has already keeps the
  // first. Before SendRequest only.
  BOOL AddRequestHeaders(const CString& headers);
  // Sends the request with the body (Content-Length 0 when empty) and returns when the final
  // reply's headers are in. Once per request.
  BOOL SendRequest(const CString& body, CInternetException& error);
  // 1 with the next line of the reply (without its line feed), 0 at the end, -1 on failure.
  int ReadString(CString& line, CInternetException& error);
  void Close();

  // The last part of the object, the object (path and query) and "http://server/object", all
  // of the request as made, whatever redirects followed.
  CString GetFileTitle() const;
  const CString& GetObject() const { return object_; }
  CString GetFileURL() const;
  // The final reply's HTTP status; 0 before one came.
  long GetStatusCode() const;

 private:
  friend class CInternetSession;
  friend class CHttpConnection;
  void SetCredentials(const CString& user, const CString& password);
  void SetVersion(const CString& version);
  void SetServer(const CString& server) { server_ = server; }
  bool Open(const CString* body, CInternetException& error);

  std::unique_ptr<Transfer> transfer_;
  CString object_;
  CString server_;
  std::vector<std::string> headers_;
  std::string body_;
  bool sent_ = false;
};

// "http://", the server, "/" unless the object begins with "/" or "\\", and the object.
CString MakeHttpFileURL(const CString& server, const CString& object);

}  // namespace platform
