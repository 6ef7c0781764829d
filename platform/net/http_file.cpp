/*
 * Performs one HTTP request with libcurl's multi interface on the caller's thread and gives out
 * the reply's body line by line. The constructor sets the options, request headers are gathered
 * before sending, and Open then pumps the transfer until a successful reply's headers are in or
 * the transfer has ended. ReadString takes lines from the buffer and pumps again when it holds no
 * complete one. The callbacks and the pump share their state in Transfer, where Finish turns the
 * outcome into the error the caller gets.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cassert>
#include <chrono>
#include <string>

#include "platform/net/curl_global.h"
#include "platform/net/internet_session.h"

namespace platform {

namespace {

// Headers libcurl adds of its own that a request sends only when its caller gives them.
constexpr const char* kOwnHeaders[] = {"Accept", "Content-Type", "Expect"};

// The key for comparing header lines: "Content-Type : text/plain" gives "content-type". A line
// without a colon is taken whole.
std::string HeaderName(const std::string& line) {
  std::string name = line.substr(0, line.find(':'));
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

DWORD InternetErrorOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_URL_MALFORMAT:
      return ERROR_INTERNET_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_SEND_ERROR:
      return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_RECV_ERROR:
      return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_PEER_FAILED_VERIFICATION:
      return ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CONNECT_ERROR:
      return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default:
      // A code without a counterpart keeps libcurl's own number.
      return static_cast<DWORD>(code);
  }
}

bool IsHttps(const CString& url) {
  CString scheme = url.Left(8);
  scheme.MakeLower();
  return scheme == "https://";
}

}  // namespace

// The state of one transfer. libcurl holds pointers to this object and to errorText, so it must
// stay at one address while the easy handle lives.
struct CHttpFile::Transfer {
  explicit Transfer(const InternetSettings& settings) : settings(settings) {}
  ~Transfer() {
    // The easy handle must leave the multi handle before either is cleaned up. The header list
    // goes last because libcurl uses it without copying it.
    Detach();
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(headerList);
  }

  // Header lines as they come; a blank one ends a reply's headers.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t length = size * count;
    if (!t->Count(length)) return 0;
    const std::string line(data, length);
    if (line != "\r\n" && line != "\n") return length;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // Other statuses set neither flag, since another reply may follow: a 302 leads to the
    // redirect's target, a 401 or 407 to a second try with credentials. A 302 followed by a 200
    // thus opens at the 200.
    if (status >= 200 && status <= 299) {
      t->opened = true;
    } else if (status >= 400 && status != 401 && status != 407) {
      t->statusFailed = true;  // final: nothing follows that could mend it
      // Taking fewer bytes than were offered makes libcurl stop the transfer with a write error;
      // Finish looks at statusFailed before that code.
      return 0;
    }
    return length;
  }

  // Body bytes; only those of the final, successful reply are kept.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t length = size * count;
    if (!t->Count(length)) return 0;
    // The body of a redirect or of a 401 arrives before opened is set and is dropped.
    if (t->opened) t->buffer.append(data, length);
    return length;
  }

  void Detach() {
    if (added) curl_multi_remove_handle(multi, easy);
    added = false;
  }

  // Counts headers and bodies together, over redirects too. With a limit of 100, byte 100 still
  // passes and byte 101 ends the transfer; 0 means no limit.
  bool Count(size_t length) {
    heard = std::chrono::steady_clock::now();
    received += length;
    if (settings.replyLimit == 0 || received <= settings.replyLimit) return true;
    tooLong = true;
    return false;
  }

  // Relaxed order is enough because no other data is read on the strength of the flag. The flag
  // must outlive the transfer.
  bool Abandoned() const { return settings.abandon && settings.abandon->load(std::memory_order_relaxed) != 0; }

  // One round of the client: true while the transfer runs.
  bool Pump() {
    if (done) return false;
    if (Abandoned()) {
      Finish(CURLE_ABORTED_BY_CALLBACK);
      return false;
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    // With nothing running the transfer has ended, and its result waits in the multi handle's
    // message queue.
    if (running == 0) {
      int left = 0;
      CURLcode code = CURLE_OK;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) code = message->data.result;
      }
      Finish(code);
      return false;
    }
    // Checked after the round above, so that bytes which have just come in count as activity.
    if (Stalled() || Overrun()) {
      Finish(CURLE_OPERATION_TIMEDOUT);
      return false;
    }
    // Waits at most 100 ms, so that an abandon or a time-out is noticed even on a silent
    // connection.
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    return true;
  }

  // No byte received, nor sent, for the receive time-out once connected (until then the connect
  // time-out holds). Timed here rather than by libcurl's low-speed check, which counts in whole
  // seconds.
  bool Stalled() {
    curl_off_t connected = 0, sent = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    const auto now = std::chrono::steady_clock::now();
    // Progress in sending restarts the clock as received bytes do in Count. With a time-out of
    // 5000 and the last activity at 2 s, the transfer stalls once 7 s have passed.
    if (connected == 0 || sent != sentBefore) {
      sentBefore = sent;
      heard = now;
    }
    return now - heard > std::chrono::milliseconds(settings.receiveTimeout);
  }

  bool Overrun() const {
    // Measured from Open over the whole transfer, redirects and body included; 0 means no limit.
    return settings.transferLimit != 0 &&
           std::chrono::steady_clock::now() - started > std::chrono::milliseconds(settings.transferLimit);
  }

  // Settles the result once. The order of the tests matters: an abandon, an overlong reply or a
  // failed status stops libcurl with a code that says nothing of the cause, so these are tested
  // before the code.
  void Finish(CURLcode code) {
    done = true;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    error = CInternetException();
    error.status = status;
    if (Abandoned()) {
      error.m_dwError = ERROR_INTERNET_ABANDONED;
    } else if (tooLong) {
      error.m_dwError = ERROR_INTERNET_REPLY_TOO_LONG;
    } else if (statusFailed || (code == CURLE_OK && (status < 200 || status > 299))) {
      error.m_dwError = ERROR_INTERNET_EXTENDED_ERROR;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && secure && status >= 300 && status <= 399) {
      error.m_dwError = ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR;
      error.detail = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (code != CURLE_OK) {
      error.m_dwError = InternetErrorOf(code);
      error.detail = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    // Drops lines not yet read, so ReadString reports the error instead of part of a reply.
    // consumed may then lie past the end, where find simply finds nothing.
    if (error.m_dwError) buffer.clear();
  }

  InternetSettings settings;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  curl_slist* headerList = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  std::string buffer;
  // The bytes at the front of buffer already given out by ReadString.
  size_t consumed = 0;
  size_t received = 0;
  std::chrono::steady_clock::time_point heard = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point started = heard;
  curl_off_t sentBefore = 0;
  long status = 0;
  bool secure = false;  // began as https: a redirect never leaves it
  bool opened = false;
  bool statusFailed = false;
  bool tooLong = false;
  bool done = false;
  bool added = false;
  CInternetException error;
};

CHttpFile::CHttpFile(const InternetSettings& settings, const CString& url, const CString& object)
    : transfer_(std::make_unique<Transfer>(settings)), object_(object) {
  Transfer& t = *transfer_;
  t.easy = curl_easy_init();
  t.multi = curl_multi_init();
  assert(t.easy && t.multi);
  curl_easy_setopt(t.easy, CURLOPT_URL, url.GetString());
  curl_easy_setopt(t.easy, CURLOPT_SHARE, net::CookieShare());
  curl_easy_setopt(t.easy, CURLOPT_COOKIEFILE, "");
  // Keeps libcurl from using signals for time-outs, which does not work with several threads.
  curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(t.easy, CURLOPT_PROXY, "");
  curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  t.secure = IsHttps(url);
  curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, t.secure ? "https" : "http,https");
  curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(t.easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout));
  if (!settings.authorities.empty()) {
    // CURL_BLOB_COPY makes libcurl take its own copy, so this local may go out of scope.
    curl_blob authorities{const_cast<char*>(settings.authorities.data()), settings.authorities.size(), CURL_BLOB_COPY};
    curl_easy_setopt(t.easy, CURLOPT_CAINFO_BLOB, &authorities);
  }
  if (!settings.agent.IsEmpty()) curl_easy_setopt(t.easy, CURLOPT_USERAGENT, settings.agent.GetString());
  curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
}

CHttpFile::~CHttpFile() = default;

void CHttpFile::SetCredentials(const CString& user, const CString& password) {
  curl_easy_setopt(transfer_->easy, CURLOPT_USERNAME, user.GetString());
  curl_easy_setopt(transfer_->easy, CURLOPT_PASSWORD, password.GetString());
  // libcurl picks the method from those the server offers in its 401, which is why OnHeader does
  // not treat that status as final.
  curl_easy_setopt(transfer_->easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
}

void CHttpFile::SetVersion(const CString& version) {
  // Any text other than exactly "HTTP/1.0" selects 1.1.
  const long http = version == "HTTP/1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1;
  curl_easy_setopt(transfer_->easy, CURLOPT_HTTP_VERSION, http);
}

// Splits the text at line feeds, dropping a carriage return before each and skipping blank lines.
// The first line given for a name stays: after "Accept: a", a later "accept: b" is ignored.
BOOL CHttpFile::AddRequestHeaders(const CString& headers) {
  assert(!sent_);
  const std::string text = headers.str();
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::string name = HeaderName(line);
    const bool present = std::any_of(headers_.begin(), headers_.end(), [&](const std::string& held) { return HeaderName(held) == name; });
    if (!present) headers_.push_back(line);
  }
  return TRUE;
}

BOOL CHttpFile::SendRequest(const CString& body, CInternetException& error) {
  assert(!sent_);
  // libcurl reads the posted bytes from here without copying them, so body_ must stay unchanged
  // until the transfer ends.
  body_ = body.str();
  return Open(&body, error) ? TRUE : FALSE;
}

// Starts the transfer, with POST when there is a body and libcurl's default GET otherwise. TRUE
// may come while the body is still arriving; a later failure shows in ReadString.
bool CHttpFile::Open(const CString* body, CInternetException& error) {
  sent_ = true;
  Transfer& t = *transfer_;
  if (body) {
    for (const char* own : kOwnHeaders) {
      const std::string name = HeaderName(own);
      if (std::none_of(headers_.begin(), headers_.end(), [&](const std::string& held) { return HeaderName(held) == name; })) {
        // A name with nothing after its colon tells libcurl to leave out the header it would add
        // by itself.
        t.headerList = curl_slist_append(t.headerList, (std::string(own) + ":").c_str());
      }
    }
    for (const std::string& line : headers_) t.headerList = curl_slist_append(t.headerList, line.c_str());
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headerList);
    curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, body_.data());
  }
  t.added = curl_multi_add_handle(t.multi, t.easy) == CURLM_OK;
  // Both clocks start here, so time spent between construction and sending does not count.
  t.heard = std::chrono::steady_clock::now();
  t.started = t.heard;
  assert(t.added);
  while (!t.opened && t.Pump()) {
  }
  // A short reply may have opened and ended in the same round, so the error decides, not opened.
  if (t.done && t.error.m_dwError) {
    error = t.error;
    return false;
  }
  return true;
}

// Gives 1 with a line, 0 at the end of the reply and -1 with error set. The line feed is removed,
// but a carriage return before it stays.
int CHttpFile::ReadString(CString& line, CInternetException& error) {
  assert(sent_);
  Transfer& t = *transfer_;
  for (;;) {
    const size_t feed = t.buffer.find('\n', t.consumed);
    if (feed != std::string::npos) {
      line = CString(t.buffer.substr(t.consumed, feed - t.consumed));
      t.consumed = feed + 1;
      // Erases the read part once it is more than half the buffer, which avoids moving the rest
      // for each line: of 100 bytes, 50 read stay and 51 are erased.
      if (t.consumed * 2 > t.buffer.size()) {
        t.buffer.erase(0, t.consumed);
        t.consumed = 0;
      }
      return 1;
    }
    if (t.done) {
      if (t.error.m_dwError) {
        error = t.error;
        return -1;
      }
      // A last line without a line feed is given out once; the next call then returns 0.
      if (t.consumed < t.buffer.size()) {
        line = CString(t.buffer.substr(t.consumed));
        t.buffer.clear();
        t.consumed = 0;
        return 1;
      }
      return 0;
    }
    t.Pump();
  }
}

void CHttpFile::Close() {
  transfer_->Detach();
  // Set without Finish, so the buffer is kept: ReadString can still give out what has arrived, but
  // pumps no more.
  transfer_->done = true;
}

CString CHttpFile::GetFileTitle() const {
  CString path = object_;
  const int query = path.Find('?');
  // The query goes first, as it may hold slashes itself: "/a/b.txt?p=/c" gives "b.txt". Without a
  // slash the position is -1, and Mid(0) keeps the whole name.
  if (query >= 0) path = path.Left(query);
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return path.Mid(slash + 1);
}

CString CHttpFile::GetFileURL() const { return MakeHttpFileURL(server_, object_); }

CString MakeHttpFileURL(const CString& server, const CString& object) {
  const bool rooted = object.Left(1) == "/" || object.Left(1) == "\\";
  return "http://" + server + (rooted ? "" : "/") + object;
}

long CHttpFile::GetStatusCode() const {
  long status = 0;
  // The status of the latest reply, or 0 before one has come.
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace platform
