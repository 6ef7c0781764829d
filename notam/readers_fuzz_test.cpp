// The readers of download scripts and of the URLs and request lines they hold, fed mutated
// scripts by the fuzz driver: a script line is always read, whatever it holds, within its budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string_map.h"
#include "messages/test_fuzz.h"
#include "graphics/test_application.h"
#include "notam/http_request.h"
#include "notam/http_script.h"
#include "notam/script_list.h"
#include "notam/script_tokens.h"
#include "notam/script_words.h"
#include "notam/url_pair.h"
#include "notam/url_parts.h"
#include "notam/url_token.h"
#include "platform/testing/file_bytes.h"
#include "storage/stream_file.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;

TEST(NotamReadersFuzz, ScriptLinesTokensAndUrls) {
  messages_testing::LoggedApplication logged;
  const FScriptWords words;
  FStringMap variables;
  variables.Store("x", "a b&c");
  const std::vector<std::string> seeds = {
      "URL http://h.example/menu.asp?a=1&b=%41+B;c=%3F\r\n"
      "FINDTAGS(a) WHERE ATTRIBUTE(class) EQ(pib) WHERE CONTENT INCL(x(y)z) ATTRIBUTE(href) WITH CONTENT LIST AS(v)\r\n"
      "POST /pib.asp?id=<<GETMAP(x) URLCODED>> HTTP/1.0\r\nContent-Length: <<DATALENGTH>>\r\nBREAK\r\nid=<<GETMAP(x)\r\n",
      "REM* note\r\nSET STATUSMSG(<<GETMAP(#Host)>>) LOGMSG(((( unclosed\r\nPARSEURL(u) ATTRIBUTE(id) MAP MAP LIST junk (x)\r\n",
  };
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    const CString text(input.data(), static_cast<int>(input.size()));
    int position = 0;
    for (CString line = text.Tokenize("\r\n", position); position >= 0; line = text.Tokenize("\r\n", position)) {
      const FScriptList parsed(line, words);
      ExpandScriptTokens(line, words, variables, line, true);
      FHTTPRequest request(line);
      FURLParts parts(line);
      MakeUrlToken(line);
    }
    return FuzzVerdict::kRead;
  }, 500);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

// Whole scripts run as the download dialog steps them, their transfers left out (they would
// reach outside servers): every line is run within the budget, so a script stepped by walking
// its lines from the first for each shows as quadratic.
TEST(NotamReadersFuzz, ScriptsRunLineByLine) {
  messages_testing::LoggedApplication logged;
  const FScriptWords words;
  std::string long_;
  for (int i = 0; i < 3000; ++i)
    long_ += i % 2 ? "REM* line " + std::to_string(i) + "\r\n" : "SET STATUSMSG(step <<GETMAP(x)>>)\r\n";
  const std::vector<std::string> seeds = {
      long_,
      "REM* menu\r\nSET LOGMSG(from <<GETMAP(#Host)>>)\r\nFINDTAGS(a) WHERE ATTRIBUTE(class) EQ(pib) ATTRIBUTE(href) "
      "WITH CONTENT LIST\r\nFINDTAG(script) CONTENT MAP AS(s)\r\nPARSEURL(s) ATTRIBUTE(id) MAP AS(b)\r\n"
      "FINDASSIGN(token) AS(t)\r\nBREAK\r\n",
  };
  const std::string path = logged.folder.File("script.txt");
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    std::string script;
    std::size_t start = 0;
    for (std::size_t end; start < input.size(); start = end + 1) {
      end = input.find('\n', start);
      if (end == std::string::npos) end = input.size();
      const std::string line = input.substr(start, end - start);
      const LONG verb = words.FindKeyword(CString(line.c_str()));
      script += verb == kScriptUrl || verb == kScriptPost ? "REM*" : line;
      script += '\n';
    }
    platform::testing::WriteBytes(path, script);
    FHTTPScript run{CString(path.c_str())};
    if (!run.LoadScriptFile()) return FuzzVerdict::kRefused;
    FStreamFile stream{CString()};
    run.Step(&stream, nullptr);
    return FuzzVerdict::kRead;
  }, 200);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

}  // namespace
