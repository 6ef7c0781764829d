/*
 * Turns one script line into a flat list of words, then walks that list twice: once for the WHERE
 * conditions and once for targets, disposition and AS name. Both walks read the items Parse left
 * and neither changes them. A bad WHERE clause ends only the condition walk, so the clause walk
 * still sees the whole line. Unreadable text is reported as a definition error, while bad clauses
 * show the user a warning that quotes the line.
 */
#include "notam/script_list.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "foundation/reporting.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "notam/script_words.h"
#include "notam/string_ids.h"
#include "platform/core/cstring.h"

namespace {

// The bit tells CONTENT apart from an attribute, which is known by its name alone.
FItem ContentItem() { return FItem(kScriptContentBit, kScriptContentName); }

}  // namespace

// The order matters: verb_ must be set before AnalyseClauses, which reads it for VALUE. An empty
// line has no first item and leaves verb_ at its default.
FScriptList::FScriptList(const CString& line, const FScriptWords& words) : line_(line) {
  Item.SetName(StrPluralFromId(kIdsInstructionWord));
  Parse(line, words);
  if (const FItem* first = GetItemAt(0)) verb_ = *first;
  ParseConditions();
  AnalyseClauses();
}

void FScriptList::Parse(const CString& line, const FScriptWords& words) {
  CString text = line;
  text.Trim();
  if (text.Left(2) == "<<") {
    text = text.Mid(2);
    text.Trim();
    // A closing ">>" is dropped only when the line also began with "<<".
    if (text.Right(2) == ">>") {
      text = text.Left(text.GetLength() - 2);
      text.Trim();
    }
  }
  const std::string_view view = text.view();
  const auto skipWhiteSpace = [&view](std::size_t at) {
    while (at < view.size() && platform::IsAsciiSpace(static_cast<unsigned char>(view[at]))) ++at;
    return at;
  };
  for (std::size_t at = 0; at < view.size();) {
    const std::size_t start = at;
    at = skipWhiteSpace(at);
    int length = 0;
    const LONG id = words.KeywordAt(text, static_cast<int>(at), &length);
    at += static_cast<std::size_t>(length);
    // Skipped blanks count as progress, so in "FINDTAG(a) junk LIST" the blank before "junk" lets
    // it in once as id 0. The next turn starts on the "j" and moves nowhere; without this return
    // the loop would never end.
    if (at == start) {
      ReportDefinition("ScrptLst:Prse:E001", StrJoin(StrTraceInt(static_cast<int>(view.size() - start)),
                                                     StrTraceHex(static_cast<DWORD>(id)), StrTraceText(line)));
      return;
    }
    at = skipWhiteSpace(at);
    CString argument;
    if (at < view.size() && view[at] == '(') {
      // Up to the ")" that closes it, inner pairs kept; an unclosed one takes the rest.
      std::size_t end = ++at;
      for (int depth = 1; end < view.size(); ++end) {
        if (view[end] == '(') ++depth;
        if (view[end] == ')' && --depth == 0) break;
      }
      argument = CString(view.substr(at, end - at));
      // For an unclosed argument end is already the size of the text, and one more would lie
      // beyond it.
      at = std::min(end + 1, view.size());
    }
    AddItem(id, argument, FALSE);
  }
}

void FScriptList::ParseConditions() {
  // ParseWhere returns -1 for a bad clause, which ends the loop through its first test.
  for (int index = 0; index >= 0 && index < GetCount();) {
    index = GetIdAt(index) == kScriptWhere ? ParseWhere(index) : index + 1;
  }
}

int FScriptList::ParseWhere(int index) {
  const FItem* name = GetItemAt(index + 1);
  const FItem* comparison = GetItemAt(index + 2);
  LONG id = 0;
  CString conditionName;
  if (name && name->GetId() == kScriptAttribute) {
    conditionName = name->GetNameRef();
  } else if (name && name->GetId() == kScriptContent) {
    conditionName = kScriptContentName;
    id |= kScriptContentBit;
  }
  if (comparison && comparison->GetId() == kScriptEquals) id |= kConditionEquals;
  if (comparison && comparison->GetId() == kScriptIncludes) id |= kConditionIncludes;
  const FCondition condition(id, conditionName, comparison ? comparison->GetNameRef() : CString());
  // Catches a missing comparison as well as an empty name or value, since each leaves a part of
  // the condition unset.
  if (!condition.IsComplete()) {
    FMessage::WithArgument(kIdsBadWhereClause, line_).ShowWarning();
    return -1;
  }
  auto copy = std::make_unique<FCondition>(condition);
  conditions_.AddAndRelease(copy);
  // A clause is three items: WHERE, the name and the comparison.
  return index + 3;
}

// Walks the items inside WHERE clauses too, so their ATTRIBUTE or CONTENT also sets the target,
// and the last one before WITH wins.
void FScriptList::AnalyseClauses() {
  bool afterWith = false;
  for (int index = 0; index < GetCount(); ++index) {
    const FItem* word = GetItemAt(index);
    FItem& target = afterWith ? secondTarget_ : target_;
    switch (word->GetId()) {
      case kScriptAttribute:
        target.SetName(word->GetNameRef());
        break;
      case kScriptContent:
        target = ContentItem();
        break;
      case kScriptValue:
        // Under FINDASSIGN the target is the name given to the verb itself: "FINDASSIGN(token)
        // VALUE" targets "token".
        if (verb_.GetId() == kScriptFindAssign) target_ = FItem(0, verb_.GetNameRef());
        break;
      case kScriptMap:
      case kScriptList:
        // A second MAP or LIST ends the walk, so an AS after it is not read.
        if (disposition_ != 0) index = GetCount();
        else disposition_ = word->GetId();
        break;
      case kScriptAs:
        asName_ = word->GetNameRef();
        break;
      case kScriptWith:
        afterWith = true;
        break;
      default:
        break;
    }
  }
  // Must precede the check below, as a MAP without AS takes its name from the target.
  if (asName_.IsEmpty()) asName_ = target_.GetNameRef();
  const bool needsTarget = disposition_ == kScriptMap || disposition_ == kScriptList;
  if ((needsTarget && target_.GetNameRef().IsEmpty()) || (disposition_ == kScriptMap && asName_.IsEmpty())) {
    FMessage::WithArgument(kIdsBadDispositionClause, line_).ShowWarning();
    disposition_ = 0;
  }
}
