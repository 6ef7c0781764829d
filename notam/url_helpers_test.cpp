/*
 * These tests fix the text rules of the URL helpers: form encoding, decoding of pairs and
 * parameter maps, splitting a URL and splitting a request line. Several run a table of cases and
 * stream the input into the message, so that a failing row names itself. The odd-looking
 * expectations, such as a dropped "%" at the end, are rules of the helpers, so changing one
 * changes what scripts get.
 */
#include <gtest/gtest.h>

#include "notam/http_request.h"
#include "notam/url_pair.h"
#include "notam/url_parts.h"
#include "notam/url_token.h"

namespace {

// Encoding goes byte by byte: the single byte E9 gives one escape, while the same letter written
// as two UTF-8 bytes gives two.
TEST(UrlToken, EncodesOutsideTheFormAlphabet) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"   ", "+++"},
      {"a b&c", "a+b%26c"},
      {"x+y", "x%2By"},
      {"100%", "100%25"},
      {"Az09_-", "Az09_-"},
      {"\xE9", "%E9"},
      {"é", "%C3%A9"},
      {"a/b?c=d", "a%2Fb%3Fc%3Dd"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeUrlToken(c.text), CString(c.encoded)) << c.text;
}

// The blank already in the target turns into "+" too, not just the one that is appended.
TEST(UrlToken, AppendsAndTurnsEveryBlankOfTheTarget) {
  CString target = "a b=";
  MakeUrlTokenString(target, "c d");
  EXPECT_EQ(target, CString("a+b=c+d"));
}

TEST(UrlPair, DecodesNameAndValue) {
  const struct {
    const char* text;
    const char* name;
    const char* value;
  } cases[] = {
      {"name=", "name", ""},
      {"x", "x", ""},
      {"=v", "", "v"},
      {" a = b+c ", "a", "b c"},
      {"c=%41+B", "c", "A B"},
      {"k=a=b", "k", "a=b"},
      {"k=%e9", "k", "\xE9"},
      {"k=50%+off", "k", "50% off"},  // not two hexadecimal digits: kept
      {"k=%4", "k", "%4"},            // never reads past the end
      {"k=%zz1", "k", "%zz1"},
      {"k=100%", "k", "100"},         // a "%" at the very end is dropped
  };
  // Two entries are expected even for "x", which has no "=": the value is then present but empty.
  for (const auto& c : cases) {
    const FURLPair pair(c.text);
    EXPECT_EQ(pair.GetCount(), 2) << c.text;
    EXPECT_EQ(pair.GetName(), CString(c.name)) << c.text;
    EXPECT_EQ(pair.GetValue(), CString(c.value)) << c.text;
  }
}

TEST(UrlPair, KeepsDecodedNul) {
  // Length 3 counts "a", the NUL and "b", so the decoded value must not be handled as a
  // NUL-terminated string.
  const FURLPair pair("k=a%00b");
  EXPECT_EQ(pair.GetValue().GetLength(), 3);
}

TEST(UrlParmMap, SplitsQueryAtAmpersandAndSemicolon) {
  const FURLParmMap map("a=1&b=2;c=%41+B&=skipped&e=&a=3");
  EXPECT_EQ(map.GetValue("a"), CString("3"));
  EXPECT_EQ(map.GetValue("b"), CString("2"));
  EXPECT_EQ(map.GetValue("c"), CString("A B"));
  EXPECT_TRUE(map.HasKey("e"));
  EXPECT_FALSE(map.HasKey(""));
  EXPECT_FALSE(map.HasKey("#Path"));
  // The four are a, b, c and e: the second "a" replaces the first, "=skipped" has no name, and
  // without a "?" there is no "#Path".
  EXPECT_EQ(map.GetCount(), 4);
}

TEST(UrlParmMap, PathBeforeQuestionMarkOrEncodedOne) {
  const FURLParmMap plain("http://h/p.asp?x=1");
  EXPECT_EQ(plain.GetValue("#Path"), CString("http://h/p.asp"));
  EXPECT_EQ(plain.GetValue("x"), CString("1"));
  // The first "%3f" separates path and query. The later "%3F" lies inside the value of y and is
  // decoded there.
  const FURLParmMap encoded("/p.asp%3fx=2&y=%3F");
  EXPECT_EQ(encoded.GetValue("#Path"), CString("/p.asp"));
  EXPECT_EQ(encoded.GetValue("x"), CString("2"));
  EXPECT_EQ(encoded.GetValue("y"), CString("?"));
}

TEST(UrlParts, SplitsServerObjectPortAndQuery) {
  const FURLParts parts("http://example.org:8080/a/b.asp?id=7&name=x+y");
  EXPECT_TRUE(parts.IsParsed());
  EXPECT_EQ(parts.GetServer(), CString("example.org"));
  EXPECT_EQ(parts.GetObject(), CString("/a/b.asp"));
  EXPECT_EQ(parts.GetPort(), 8080);
  EXPECT_EQ(parts.GetParameters().GetValue("name"), CString("x y"));
  // FURLParts passes its map the query alone, with the separator already cut off, so no path entry
  // arises.
  EXPECT_FALSE(parts.GetParameters().HasKey("#Path"));

  const FURLParts encoded("https://example.org/p%3Fid=9");
  EXPECT_TRUE(encoded.IsParsed());
  EXPECT_EQ(encoded.GetObject(), CString("/p"));
  // No port is written in this URL; 443 comes from the https scheme, as 80 does from http below.
  EXPECT_EQ(encoded.GetPort(), 443);
  EXPECT_EQ(encoded.GetParameters().GetValue("id"), CString("9"));

  const FURLParts bare("http://example.org");
  EXPECT_EQ(bare.GetObject(), CString("/"));
  EXPECT_EQ(bare.GetPort(), 80);
  EXPECT_EQ(bare.GetParameters().GetCount(), 0);
}

TEST(UrlParts, RejectedBaseLeavesParsedFalse) {
  for (const char* url : {"", "not a url", "/relative/path?x=1"}) {
    const FURLParts parts(url);
    EXPECT_FALSE(parts.IsParsed()) << url;
    EXPECT_TRUE(parts.GetServer().IsEmpty()) << url;
  }
  // The query is split off before the base is parsed, so the parameters can be read even when the
  // base is rejected.
  EXPECT_EQ(FURLParts("/relative/path?x=1").GetParameters().GetValue("x"), CString("1"));
}

TEST(HttpRequest, SplitsVerbObjectAndVersion) {
  const struct {
    const char* line;
    const char* verb;
    const char* object;
    const char* version;
  } cases[] = {
      {"POST /a/b.asp HTTP/1.0", "POST", "/a/b.asp", "HTTP/1.0"},
      {"POST /a/b.asp", "POST", "/a/b.asp", "HTTP/1.1"},
      {"  POST\t/a b.asp   HTTP/1.1 \r\n", "POST", "/a b.asp", "HTTP/1.1"},
      {"POST", "POST", "", "HTTP/1.1"},
      {"POST /x http/1.0", "POST", "/x http/1.0", "HTTP/1.1"},
      {"", "", "", "HTTP/1.1"},
  };
  // A missing version reads as HTTP/1.1. The lower-case "http/1.0" is not taken for a version and
  // stays part of the object, which may also contain blanks.
  for (const auto& c : cases) {
    const FHTTPRequest request(c.line);
    EXPECT_EQ(request.GetCount(), 3) << c.line;
    EXPECT_EQ(request.GetVerb(), CString(c.verb)) << c.line;
    EXPECT_EQ(request.GetObject(), CString(c.object)) << c.line;
    EXPECT_EQ(request.GetVersion(), CString(c.version)) << c.line;
  }
}

}  // namespace
