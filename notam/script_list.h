#pragma once
// FScriptList: one line of a download script parsed into its words (keyword id and argument),
// its WHERE conditions, its targets, its disposition (MAP or LIST) and its AS name. A bad part
// is reported and the rest stays usable as far as it was read.
#include "foundation/condition.h"
#include "foundation/item_list.h"

class FScriptWords;

class FScriptList : public FItemList {
 public:
  FScriptList(const CString& line, const FScriptWords& words);

  // Fills the words: "<<" and ">>" around the line are dropped, then each keyword with its
  // parenthesised argument, nested parentheses kept. A word that is no keyword is taken once
  // as id 0; the next such word is a definition error and ends the parse.
  void Parse(const CString& line, const FScriptWords& words);
  // The WHERE clauses, up to the first bad one (warning E0825).
  void ParseConditions();
  // The condition after the WHERE word at index; the index after it, or -1 when the clause
  // is bad (reported) and the walk stops.
  int ParseWhere(int index);
  // Targets, disposition and AS name; a disposition that lacks what it needs is reported
  // and dropped.
  void AnalyseClauses();

  FItem GetVerb() const { return verb_; }
  FItem GetTarget() const { return target_; }
  FItem GetSecondTarget() const { return secondTarget_; }
  CString GetAsName() const { return asName_; }
  LONG GetDisposition() const { return disposition_; }
  const FConditionList& GetConditions() const { return conditions_; }
  const CString& GetLine() const { return line_; }

 private:
  FItem verb_;
  FConditionList conditions_;
  LONG disposition_ = 0;
  FItem target_;
  FItem secondTarget_;
  CString asName_;
  CString line_;
};
