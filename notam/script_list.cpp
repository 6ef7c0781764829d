#include "notam/script_list.h"

#include <memory>

#include "foundation/reporting.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_take.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "notam/script_words.h"
#include "notam/string_ids.h"

namespace {

FItem ContentItem() { return FItem(kScriptContentBit, kScriptContentName); }

}  // namespace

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
    if (text.Right(2) == ">>") {
      text = text.Left(text.GetLength() - 2);
      text.Trim();
    }
  }
  while (!text.IsEmpty()) {
    const int length = text.GetLength();
    const LONG id = words.TakeKeyword(text);
    if (text.GetLength() >= length) {
      ReportDefinition("ScrptLst:Prse:E001", StrJoin(StrTraceInt(length), StrTraceHex(static_cast<DWORD>(id)), StrTraceText(line)));
      return;
    }
    text.TrimLeft();
    const CString argument = text.Left(1) == "(" ? StrTakeParenthesised(text, true) : CString();
    AddItem(id, argument, FALSE);
  }
}

void FScriptList::ParseConditions() {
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
  if (!condition.IsComplete()) {
    FMessage::WithArgument(kIdsBadWhereClause, line_).ShowWarning();
    return -1;
  }
  auto copy = std::make_unique<FCondition>(condition);
  conditions_.AddAndRelease(copy);
  return index + 3;
}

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
        if (verb_.GetId() == kScriptFindAssign) target_ = FItem(0, verb_.GetNameRef());
        break;
      case kScriptMap:
      case kScriptList:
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
  if (asName_.IsEmpty()) asName_ = target_.GetNameRef();
  const bool needsTarget = disposition_ == kScriptMap || disposition_ == kScriptList;
  if ((needsTarget && target_.GetNameRef().IsEmpty()) || (disposition_ == kScriptMap && asName_.IsEmpty())) {
    FMessage::WithArgument(kIdsBadDispositionClause, line_).ShowWarning();
    disposition_ = 0;
  }
}
