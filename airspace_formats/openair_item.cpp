#include "airspace_formats/openair_item.h"

#include "airspace_formats/openair_vocabulary.h"
#include "messages/labelled_text.h"
#include "messages/object_describers.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

constexpr char kWhiteSpace[] = "\t\n\v\f\r ";

// The record without an inline comment: the line cut at its first asterisk outside double
// quotes ("AN Test Zone * A Comment" is the name "Test Zone").
CString WithoutInlineComment(const CString& line) {
  BOOL quoted = FALSE;
  for (int i = 0; i < line.GetLength(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '*' && !quoted) return StrTrimmed(line.Left(i));
  }
  return line;
}

}  // namespace

const char FOpenAirItem::kRecordSeparators[] = "\t\n\v\f\r ,=";
const char FOpenAirItem::kNameSeparators[] = "\t\n\v\f\r ,=-";

LONG FOpenAirItem::Classify(const CString& separators) {
  type_ = 0;
  if (!Name.IsEmpty() && Name[0] == '*') {
    tokens_.RemoveAll();
    tokens_.AddTail(StrTrimmed(Name.Mid(1)));
    type_ = 3;
    return type_;
  }
  // Every line of a pass is cut into the same list: its entries serve again. A line without an
  // asterisk, as nearly all are, is cut where it stands rather than copied first.
  if (Name.Find('*') < 0)
    tokens_.ResplitAtChars(Name, separators, FALSE, TRUE);
  else
    tokens_.ResplitAtChars(WithoutInlineComment(Name), separators, FALSE, TRUE);
  if (owner_ && !tokens_.IsEmpty()) type_ = owner_->FindRecordType(tokens_.CStringList::GetHead());
  return type_;
}

BOOL FOpenAirItem::IsIgnoredComment() const {
  if (!IsComment() || !owner_) return FALSE;
  const FStringList words = FStringList::SplitAt(GetText(), kWhiteSpace, FALSE);
  return words.ContainsAnyOf(owner_->GetCommentDropWords(), FALSE);
}

CString FOpenAirItem::Dump(const CString& detail) {
  WriteTraceLine(StrLabelled("OpenAir item", StrDescribeItem(this), false));
  WriteTraceLine(StrLabelled("type", StrFromInt(type_), false));
  const CString tokens = tokens_.Join(TRUE);
  int position = 0;
  CString label = "tokens";
  do {
    WriteTraceLine(StrLabelled(label, StrGetTraceLine(tokens, position, 80), false));
    label.Empty();
  } while (position < tokens.GetLength());
  return detail;
}
