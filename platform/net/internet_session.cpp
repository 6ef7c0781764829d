/*
 * Turns a session's settings into requests. OpenURL builds a CHttpFile and opens it at once,
 * handing back nothing when that fails, while GetHttpConnection and OpenRequest only prepare
 * objects, and nothing goes out before SendRequest. A connection holds its own copy of the
 * settings, so a session setter called afterwards does not reach it.
 */
#include "platform/net/internet_session.h"

#include <cassert>

#include "platform/mfc/win_app.h"
#include "platform/net/curl_global.h"
#include "platform/net/url_parser.h"

namespace platform {

CInternetSession::CInternetSession(LPCTSTR agent) {
  net::CookieShare();
  if (agent) {
    settings_.agent = agent;
  } else if (CWinApp* app = AfxGetApp(); app && app->m_pszAppName) {
    settings_.agent = app->m_pszAppName;
  }
}

CInternetSession::~CInternetSession() = default;

void CInternetSession::SetTimeouts(DWORD connectMs, DWORD receiveMs) {
  assert(connectMs >= 100 && receiveMs >= 100);
  settings_.connectTimeout = connectMs;
  settings_.receiveTimeout = receiveMs;
}

void CInternetSession::SetTransferLimit(DWORD ms) {
  assert(ms >= 100);
  settings_.transferLimit = ms;
}

std::unique_ptr<CHttpFile> CInternetSession::OpenURL(const CString& url, CInternetException& error) {
  DWORD service = 0;
  CString server, path;
  WORD port = 0;
  const int at = url.Find('?');
  ParseURL(at < 0 ? url : url.Left(at), service, server, path, port);
  auto file = std::make_unique<CHttpFile>(settings_, url, at < 0 ? path : path + url.Mid(at));
  file->SetServer(server);
  if (!file->Open(nullptr, error)) return nullptr;
  return file;
}

std::unique_ptr<CHttpConnection> CInternetSession::GetHttpConnection(const CString& server, const CString& user,
                                                                     const CString& password) {
  return std::make_unique<CHttpConnection>(settings_, server, user, password);
}

CHttpConnection::CHttpConnection(const InternetSettings& settings, const CString& server, const CString& user,
                                 const CString& password)
    : settings_(settings), server_(server), user_(user), password_(password) {}

std::unique_ptr<CHttpFile> CHttpConnection::OpenRequest([[maybe_unused]] const CString& verb, const CString& object, const CString& version) {
  assert(verb == "POST");
  // A request line cannot carry blanks or control characters: they go percent-encoded.
  CString sendable;
  for (const char c : object.view()) {
    const auto byte = static_cast<unsigned char>(c);
    // A blank becomes "%20" and the byte 0xE9 "%E9". "%" itself passes unchanged, so an object
    // that is already encoded is not encoded twice.
    if (byte > 0x20 && byte < 0x7F) {
      sendable += c;
    } else {
      sendable.AppendFormat("%%%02X", byte);
    }
  }
  // Only the URL takes the encoded text; the file is given the object as the caller wrote it.
  auto file = std::make_unique<CHttpFile>(settings_, MakeHttpFileURL(server_, sendable), object);
  file->SetServer(server_);
  file->SetCredentials(user_, password_);
  file->SetVersion(version);
  return file;
}

}  // namespace platform
