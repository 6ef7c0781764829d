#include "notam/script_words.h"

#include "messages/str_take.h"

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

LONG FScriptWords::FindKeyword(const CString& text) const {
  const LONG id = FindIdByPrefix(text, true, kKeywordFollowers);
  return id <= 2 ? kScriptNoWord : id;
}

LONG FScriptWords::TakeKeyword(CString& text) const {
  return StrTakeKeyword(text, this, true, kKeywordFollowers);
}
