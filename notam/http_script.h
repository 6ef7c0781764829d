#pragma once
// FHTTPScript: runs one download script against the bulletin service, a step per timer tick of
// its progress dialog. A step runs lines until one has to wait for an HTTP transfer, the lines
// are used up, or an instruction fails (its W0500 message is then shown). What the last
// successful transfer received is left in the caller's stream.
//
// While a transfer runs, the interpreter touches only its session's event and cancel flag;
// every other step only polls. A cancel holds for the whole run: the next step that would run
// another line ends with "user cancel".
#include <memory>
#include <vector>

#include "foundation/container.h"
#include "foundation/string_list.h"
#include "foundation/string_map.h"
#include "notam/http_request.h"
#include "notam/script_words.h"

class CWnd;
class FInternetSession;
class FScriptList;
class FStreamFile;

class FHTTPScript : public FContainer {
 public:
  // Result codes of an instruction.
  enum Result {
    kDone = 0,
    kNothingFound = 1,
    kUserCancel = 2,
    kNoServer = 3,
    kNoValues = 4,
    kUnknownVerb = 5,
    kMissingClause = 6,
    kTransferFailed = 7,
    kNoTransfer = 8,
    kInnerCheck = 9,
  };

  explicit FHTTPScript(const CString& path);
  ~FHTTPScript() override;
  FHTTPScript(const FHTTPScript&) = delete;
  FHTTPScript& operator=(const FHTTPScript&) = delete;

  // The script file's non-blank lines; E0760 and false when it cannot be read.
  BOOL LoadScriptFile();
  // 1 while the script may go on or has ended well, 0 when it stopped on a failure.
  int Step(FStreamFile* stream, CWnd* dialog);
  BOOL IsTransferPending() const { return session_ != nullptr; }
  void Cancel();
  // "#Host" and "#ResultName", or "unknown" when empty.
  CString GetHost() const;
  CString GetResultName() const;
  CString GetErrorText() const { return errorText_; }
  CString ExpandText(const CString& text) const;

  LONG GetLastResult() const { return lastResult_; }
  const FStringMap& GetVariables() const { return variables_; }
  const FStringList& GetValueList() const { return values_; }

 private:
  // The script's line at the index; empty past either end.
  CString LineAt(int index) const;
  int LineCount() const { return static_cast<int>(lines_.size()); }
  LONG RunLine(FStreamFile* stream, int& index);
  LONG DoURL(FStreamFile* stream, int index);
  LONG StartURL(const CString& line);
  LONG CheckTransfer(FStreamFile* stream, const char* verb);
  LONG DoPOST(FStreamFile* stream, int& index);
  LONG StartPOST(int& index);
  // Collects the lines after index up to the next keyword line other than "REM*"; index
  // goes to that line (or past the end).
  FStringList CollectBlockLines(int& index) const;
  LONG StartSession(std::unique_ptr<FInternetSession> session, const char* memorySite, const char* threadSite);
  LONG DoFindTag(FStreamFile* stream, const CString& line, bool fromStart);
  LONG DoFindTags(FStreamFile* stream, const CString& line);
  LONG DoFindAssign(FStreamFile* stream, const CString& line);
  LONG DoParseURL(const CString& line);
  LONG DoPickDialog(const CString& line);
  LONG DoSet(const CString& line);
  // Code 5 for a wrong verb or an empty argument, 6 without a disposition, else 0.
  static LONG CheckLine(const FScriptList& parsed, LONG verb, LONG otherVerb);
  void StoreFound(const FScriptList& parsed, const CString& value);
  void WriteInternetReport(const char* verb, const FStreamFile& stream) const;
  void ShowFailure(const CString& line) const;
  void Log(const CString& text) const;

  CString path_;  // as given: the container's own path needs the file-type table for its extension
  // By index: a step goes to any line, and a list would be walked from its head for each.
  std::vector<CString> lines_;
  FStringMap variables_;
  FStringList values_;
  FStringMap names_;
  int currentLine_ = 0;
  int postEnd_ = -1;
  LONG lastResult_ = 0;
  CString currentUrl_;
  FStringList results_;
  std::unique_ptr<FInternetSession> session_;
  CString errorText_;
  FHTTPRequest request_;
  FStringList headerLines_;
  CString body_;
  FScriptWords words_;
  CWnd* dialog_ = nullptr;
  bool cancelled_ = false;
};
