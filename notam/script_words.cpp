/*
 * Fills the keyword list once from a table and finds the keyword at a position of a line by trying
 * the entries in table order. A match needs the keyword's exact characters and then a permitted
 * follower or the end of the text.
 */
#include "notam/script_words.h"

#include <algorithm>
#include <string_view>

namespace {

// What may follow a keyword: white space or an argument.
constexpr char kKeywordFollowers[] = "\t\n\v\f\r (";

}  // namespace

FScriptWords::FScriptWords() {
  static const struct {
    LONG id;
    const char* keyword;
  } kWords[] = {
      {kScriptUrl, "URL"},           {kScriptGet, "GET"},
      {kScriptPost, "POST"},         {kScriptHead, "HEAD"},
      {kScriptFindTag, "FINDTAG"},   {kScriptFindTags, "FINDTAGS"},
      {kScriptFindAssign, "FINDASSIGN"}, {kScriptParseUrl, "PARSEURL"},
      {kScriptPickDialog, "PICKDLG"}, {kScriptBreak, "BREAK"},
      {kScriptWhere, "WHERE"},       {kScriptAttribute, "ATTRIBUTE"},
      {kScriptValue, "VALUE"},       {kScriptContent, "CONTENT"},
      {kScriptEquals, "EQ"},         {kScriptIncludes, "INCL"},
      {kScriptMap, "MAP"},           {kScriptList, "LIST"},
      {kScriptAs, "AS"},             {kScriptWith, "WITH"},
      {kScriptGetMap, "GETMAP"},     {kScriptUrlCoded, "URLCODED"},
      {kScriptDataLength, "DATALENGTH"}, {kScriptSet, "SET"},
      {kScriptStatusMessage, "STATUSMSG"}, {kScriptLogMessage, "LOGMSG"},
      {kScriptRemark, "REM*"},
  };
  for (const auto& word : kWords) AddItem(word.id, word.keyword, FALSE);
}

// Matched in place, so that parsing a long line never copies its rest word by word.
LONG FScriptWords::KeywordAt(const CString& text, int at, int* length) const {
  if (length) *length = 0;
  // A position past the end is brought back to the end, as substr throws beyond it; the rest is
  // then empty and no keyword fits. The position must not be negative.
  const std::string_view rest = text.view().substr(static_cast<std::size_t>(std::min(at, text.GetLength())));
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(ElementAt(GetNext(pos)));
    const std::string_view keyword = item->GetNameRef().view();
    if (!rest.starts_with(keyword)) continue;
    // Keeps a keyword from matching the front of a longer one: for "FINDTAGS(a)", FINDTAG is tried
    // first but is followed by "S", so the walk goes on to FINDTAGS, which "(" may follow, with
    // length 8.
    if (rest.size() > keyword.size() && std::string_view(kKeywordFollowers).find(rest[keyword.size()]) == std::string_view::npos) continue;
    if (length) *length = static_cast<int>(keyword.size());
    return item->GetId();
  }
  return kScriptNoWord;
}
