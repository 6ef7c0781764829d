#pragma once
// FScriptWords: the keywords of the download-script language, in the order they are tried.
// A keyword matches a text that equals it or goes on with white space or "(", with regard to
// case: "FINDTAGS(a)" is FINDTAGS, "URLCODED" is not URL. Ids of 2 or less are no keyword.
#include "foundation/item_list.h"

enum ScriptWordId : LONG {
  kScriptNoWord = 0,
  kScriptUrl = 3,
  kScriptGet = 4,
  kScriptPost = 5,
  kScriptHead = 6,
  kScriptFindTag = 7,
  kScriptFindTags = 8,
  kScriptFindAssign = 9,
  kScriptParseUrl = 10,
  kScriptPickDialog = 11,
  kScriptBreak = 12,
  kScriptWhere = 13,
  kScriptAttribute = 14,
  kScriptValue = 15,
  kScriptContent = 16,
  kScriptEquals = 17,
  kScriptIncludes = 18,
  kScriptMap = 19,
  kScriptList = 20,
  kScriptAs = 21,
  kScriptWith = 22,
  kScriptGetMap = 23,
  kScriptUrlCoded = 24,
  kScriptDataLength = 25,
  kScriptSet = 26,
  kScriptStatusMessage = 27,
  kScriptLogMessage = 28,
  kScriptRemark = 29,
};

// The id bit of a target or condition that means the tag's content, named "#Content".
inline constexpr LONG kScriptContentBit = 0x4000000;
inline constexpr char kScriptContentName[] = "#Content";
// Condition kinds made by the language.
inline constexpr LONG kConditionEquals = 1;
inline constexpr LONG kConditionIncludes = 8;

class FScriptWords : public FItemList {
 public:
  FScriptWords();

  // The id of the first keyword the text begins with; kScriptNoWord when none.
  LONG FindKeyword(const CString& text) const { return KeywordAt(text, 0, nullptr); }
  // The same for the text from position at on; length gets the keyword's length (0 for none).
  LONG KeywordAt(const CString& text, int at, int* length) const;
};
