/*
 * Takes the raw text of one tag apart and hands its pieces out with checks. ParseTag sorts the
 * text by kind, strips the marks of that kind and fills the content, the tag name and, through
 * ParseAttributes, the attribute map. The keyword and choice readers build on TakeAttribute, which
 * removes what it returns, so ReportUnexpectedAttributes has to come after them to see just the
 * leftovers. The kind tests and SkipElement work on the raw name alone and need no ParseTag.
 */
#include "airspace_formats/xml_tag_item.h"

#include "airspace_formats/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/integer_list.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "foundation/xml_item.h"
#include "foundation/xml_text.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/work_progress.h"
#include "storage/stream_file.h"
#include "storage/string_ids.h"

namespace {

// Unlike isspace, this does not depend on the locale and is defined for negative char values.
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void AddError(const FItem& tag, FImportStatus& status, const FMessage& message) {
  status.AddLineError(tag, message.GetText());
}

void AddWarning(const FItem& tag, FImportStatus& status, const FMessage& message) {
  status.AddLineWarning(tag, message.GetText());
}

// A warning that is only logged: neither kept nor counted.
void LogWarning(const FItem& tag, const CString& text) {
  if (FRunLog* log = GetRunLog()) log->LogItemWarning(&tag, text);
}

}  // namespace

void SendStreamProgress(const FStreamFile& stream, FWorkProgress& progress) {
  if (!stream.IsCursorValid()) return;
  progress.Set(static_cast<LPARAM>(stream.GetCursor() - stream.GetContentStart()));
}

BOOL FXMLItem::IsStartTag() const { return XmlIsStartTag(*this); }

BOOL FXMLItem::IsEmptyElementTag() const { return XmlIsEmptyElementTag(*this); }

void FXMLItem::Reset() {
  content_.Empty();
  tagName_.Empty();
  attributes_.RemoveAll();
}

CString FXMLItem::GetCommentText() const { return XmlIsComment(*this) ? content_ : CString(); }

void FXMLItem::ParseTag(FImportStatus& status) {
  Reset();
  content_ = Name;
  const int length = content_.GetLength();
  switch (XmlTagKind(*this)) {
    case 3:
      content_ = content_.Mid(1, length - 2);
      break;
    case 4:
      content_ = content_.Mid(1);
      return;
    case 5:
      break;
    case 6:
      content_ = content_.Mid(1);
      break;
    case 7:
      content_ = content_.Left(length - 1);
      break;
    case 8:
      // Three characters go in front and two at the end, so a raw text of !--a-- with length 6
      // gives Mid(3, 1), the letter a. Returning before the trim keeps the comment's outer blanks.
      content_ = content_.Mid(3, length - 5);
      return;
    default:
      AddError(*this, status, FMessage::FromId(kIdsTagNotRecognized));
      return;
  }
  content_ = StrTrimmed(content_);
  int end = 0;
  while (end < content_.GetLength() && !IsWhite(content_[end])) ++end;
  tagName_ = content_.Left(end);
  // The tag name is stored as an entry of its own, which ReportUnexpectedAttributes has to pass
  // over.
  attributes_.SetEntry(tagName_, tagName_, TRUE, FALSE);
  ParseAttributes(end, status);
}

// A one-pass scan over name, '=' and quoted value. The name outlives the white space after it and
// is cleared only when a value closes, so PSN = "x" works; text that fits nowhere collects in
// token.
void FXMLItem::ParseAttributes(int position, FImportStatus& status) {
  CString name, value, token;
  bool inName = false, seenEquals = false;
  // The quote the value opened with, either kind; the other kind is text inside it.
  char quote = '\0';
  auto reportToken = [&] {
    AddError(*this, status, FMessage::WithArgument(kIdsUnexpectedToken, token));
    token.Empty();
  };
  const int length = content_.GetLength();
  for (int i = position; i < length; ++i) {
    const char c = content_[i];
    // This test has to come first: inside a value, white space, '=' and the other quote are plain
    // text.
    if (quote && c != quote) {
      value += c;
    } else if (IsWhite(c)) {
      if (inName)
        inName = false;
      else if (!token.IsEmpty())
        reportToken();
    } else if (c == '"' || c == '\'') {
      if (seenEquals && !quote) {
        quote = c;
      } else if (quote && i + 1 < length && content_[i + 1] == quote) {
        // A doubled quote adds one and steps over the second, so "a ""b""" gives a "b".
        value += quote;
        ++i;
      } else if (quote) {
        // Decoding waits until the value is closed, so a quote written as an entity cannot end it.
        // A repeated name overwrites the earlier value.
        attributes_.SetEntry(name, StrXmlDecode(value), FALSE, TRUE);
        name.Empty();
        value.Empty();
        token.Empty();
        inName = seenEquals = false;
        quote = '\0';
      } else {
        token += c;
        inName = false;
      }
    } else if (c == '=') {
      if (!name.IsEmpty() && !seenEquals) {
        seenEquals = true;
        inName = false;
      } else {
        token += c;
        reportToken();
      }
    } else if (name.IsEmpty() || inName) {
      name += c;
      inName = true;
    } else {
      token += c;
    }
  }
  if (!name.IsEmpty()) LogWarning(*this, FMessage::WithArgument(kIdsUnexpectedToken, name).GetText());
  if (!token.IsEmpty()) LogWarning(*this, FMessage::WithArgument(kIdsUnexpectedToken, token).GetText());
}

CString FXMLItem::TakeAttribute(const CString& name, FImportStatus& status, BOOL required) {
  // The key is looked up first because an empty value and a missing attribute both return an empty
  // string but report differently.
  if (attributes_.HasKey(name)) {
    status.AddToCount(StrLoad(kIdsAttributesCount), 1);
    const CString value = attributes_.Remove(name);
    if (value.IsEmpty()) AddWarning(*this, status, FMessage::WithTwoArguments(kIdsEmptyAttribute, name, tagName_));
    return value;
  }
  if (required) AddError(*this, status, FMessage::WithTwoArguments(kIdsMissingAttribute, name, tagName_));
  return CString();
}

LONG FXMLItem::TakeKeywordAttribute(const CString& name, const FItemList& words, FImportStatus& status,
                                    BOOL required) {
  const CString value = TakeAttribute(name, status, required);
  if (value.IsEmpty()) return 0;
  const LONG id = words.FindIdByName(value, TRUE);
  if (id == 0) AddError(*this, status, FMessage::WithTwoArguments(kIdsInvalidKeywordValue, name, value));
  return id;
}

int FXMLItem::TakeChoiceAttribute(const CString& name, const FStringList& choices, FImportStatus& status,
                                  BOOL required) {
  // The list needs at least two entries, and its last one is the default: YES, NO, NO gives 0,
  // while a last entry equal to the first gives 1.
  const int fallback = choices.GetHead() == choices.GetTail() ? 1 : 0;
  const CString value = TakeAttribute(name, status, required);
  if (value.IsEmpty()) return fallback;
  if (value == choices.GetAt(0)) return 1;
  if (value == choices.GetAt(1)) return 0;
  AddError(*this, status, FMessage::WithTwoArguments(kIdsInvalidKeywordValue, name, value));
  return fallback;
}

BOOL FXMLItem::CheckEndTag(const CString& expected, FImportStatus& status, UINT messageId) const {
  if (tagName_ == expected) return TRUE;
  AddError(*this, status, FMessage::WithArgument(messageId, tagName_));
  return FALSE;
}

LONG FXMLItem::FindNestedTag(const FItemList& tagwords, const FIntegerList& allowed, FImportStatus& status) const {
  const LONG id = tagwords.FindIdByName(tagName_, TRUE);
  if (id == 0) AddError(*this, status, FMessage::WithArgument(kIdsTagNameNotRecognized, tagName_));
  // An unknown name therefore gets both the error and this warning; a known word out of place gets
  // the warning alone.
  if (id == 0 || allowed.IndexOfValue(id) < 0) {
    AddWarning(*this, status, FMessage::WithArgument(kIdsUnexpectedNestedTag, tagName_));
    return 0;
  }
  return id;
}

void FXMLItem::ReportUnexpectedAttributes(FImportStatus& status) const {
  FStringMapCursor cursor(attributes_);
  while (cursor.Next()) {
    if (cursor.GetKey() != tagName_)
      AddWarning(*this, status, FMessage::WithTwoArguments(kIdsUnexpectedAttribute, cursor.GetKey(), tagName_));
  }
}

void FXMLItem::SkipElement(FStreamFile& stream, FImportStatus& status, FWorkProgress& progress) const {
  if (!IsStartTag()) return;
  const CString skipped = StrLoad(kIdsSkippedCount);
  FItem tag;
  // Depth is tested before the next tag is read, so the tag after the closing one stays in the
  // stream. Tags are paired by count, not by name; empty-element tags and comments leave the depth
  // alone.
  for (int depth = 1; depth > 0 && stream.NextTag(tag, status);) {
    status.AddToCount(skipped, 1);
    SendStreamProgress(stream, progress);
    if (XmlIsStartTag(tag)) ++depth;
    else if (XmlIsEndTag(tag)) --depth;
  }
}
