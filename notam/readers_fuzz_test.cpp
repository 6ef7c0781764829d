// The readers of download scripts and of the URLs and request lines they hold, fed mutated
// scripts by the fuzz driver: a script line is always read, whatever it holds, within its budget.
#include <gtest/gtest.h>

#include "foundation/string_map.h"
#include "messages/test_fuzz.h"
#include "messages/test_log.h"
#include "notam/http_request.h"
#include "notam/script_list.h"
#include "notam/script_tokens.h"
#include "notam/script_words.h"
#include "notam/url_pair.h"
#include "notam/url_parts.h"
#include "notam/url_token.h"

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

}  // namespace
