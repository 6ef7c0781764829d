/*
 * Classifies a raw tag text by its first and last characters and takes it apart into body, tag
 * name and attributes. XmlTagKind decides first; ParseTag strips the marks of that kind, then
 * scans the rest character by character, storing finished pairs in Attributes and reporting stray
 * text to the import status. The attribute methods rely on ParseTag having run. TakeAttribute then
 * removes what it returns, while GetValue and Test only read.
 */
#include "foundation/string_ids.h"
#include "foundation/xml_item.h"

#include <algorithm>

#include "foundation/condition.h"
#include "foundation/import_status.h"
#include "foundation/xml_text.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/object_describers.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "messages/trace.h"
#include "messages/trace_text.h"

namespace {

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }


bool StartsWith(const CString& text, const char* prefix) { return text.Find(prefix) == 0; }

bool EndsWith(const CString& text, const char* suffix) {
  const int n = CString(suffix).GetLength();
  return text.GetLength() >= n && text.Right(n) == suffix;
}

void ReportToken(const FItem& item, FImportStatus& status, const CString& token) {
  status.AddLineError(item, FMessage::WithArgument(kIdsUnexpectedToken, token).GetText());
}

}  // namespace

// At least five characters, so that the opening and closing dashes can't be the same ones: "!---"
// counts as a declaration.
bool XmlIsComment(const FItem& item) {
  const CString& text = item.GetNameRef();
  return text.GetLength() >= 5 && StartsWith(text, "!--") && EndsWith(text, "--");
}

bool XmlIsProcessingInstruction(const FItem& item) {
  const CString& text = item.GetNameRef();
  return text.GetLength() >= 2 && text[0] == '?' && text[text.GetLength() - 1] == '?';
}

bool XmlIsDeclaration(const FItem& item) {
  const CString& text = item.GetNameRef();
  return !text.IsEmpty() && text[0] == '!' && !XmlIsComment(item);
}

bool XmlIsStartTag(const FItem& item) {
  const CString& text = item.GetNameRef();
  return !text.IsEmpty() && IsLetterOrDigit(text[0]) && text[text.GetLength() - 1] != '/';
}

bool XmlIsEndTag(const FItem& item) {
  const CString& text = item.GetNameRef();
  return text.GetLength() >= 2 && text[0] == '/' && IsLetterOrDigit(text[1]);
}

bool XmlIsEmptyElementTag(const FItem& item) {
  const CString& text = item.GetNameRef();
  return !text.IsEmpty() && IsLetterOrDigit(text[0]) && text[text.GetLength() - 1] == '/';
}

// No text passes two of these tests, since XmlIsDeclaration turns comments away, so their order
// doesn't change the result.
int XmlTagKind(const FItem& item) {
  if (XmlIsProcessingInstruction(item)) return 3;
  if (XmlIsDeclaration(item)) return 4;
  if (XmlIsStartTag(item)) return 5;
  if (XmlIsEndTag(item)) return 6;
  if (XmlIsEmptyElementTag(item)) return 7;
  if (XmlIsComment(item)) return 8;
  return 0;
}

bool XmlIsTagNamed(const FItem& item, const CString& name) {
  if (name.IsEmpty()) return false;
  CString text = item.GetName();
  switch (XmlTagKind(item)) {
    case 5:
      break;
    case 6:
      text = text.Mid(1);
      break;
    case 7:
      text = text.Left(text.GetLength() - 1);
      break;
    default:
      return false;
  }
  // The whole first word is compared: "aud" doesn't match "audit". The '/' of "br/" had to go
  // before, or it would belong to the word.
  int end = 0;
  while (end < text.GetLength() && !platform::IsAsciiSpace(text[end])) ++end;
  return text.Left(end).CompareNoCase(name) == 0;
}

void PXMLItem::ParseTag(FImportStatus& status) {
  // A second ParseTag must not keep attributes of the first. For declarations and comments, which
  // return early, the emptied map also leaves GetTagName empty.
  Attributes.RemoveAll();
  body_ = Name;
  const int kind = XmlTagKind(*this);
  switch (kind) {
    case 3:
      body_ = body_.Mid(1, body_.GetLength() - 2);
      break;
    case 4:
      body_ = body_.Mid(1);
      // Returns before the trimming, so "!DOCTYPE kml " keeps its last blank in the body.
      return;
    case 5:
      break;
    case 6:
      body_ = body_.Mid(1);
      break;
    case 7:
      body_ = body_.Left(body_.GetLength() - 1);
      break;
    case 8:
      body_ = body_.Mid(3, body_.GetLength() - 5);
      break;
    default:
      status.AddLineError(*this, FMessage::FromId(kIdsTagNotRecognized).GetText());
      return;
  }
  body_ = StrTrimmed(body_);
  if (kind == 8) return;

  int e = 0;
  while (e < body_.GetLength() && !platform::IsAsciiSpace(body_[e])) ++e;
  const CString tagName = body_.Left(e);
  // The tag name shares the map with the attributes, under itself as key, and becomes the current
  // value. Attributes are stored with FALSE so that they don't take its place.
  Attributes.SetEntry(tagName, tagName, TRUE, TRUE);

  // n collects the name, v the value, s text that fits nowhere. For x="1", x fills n, '=' sets
  // equals, the first quote sets quoted, 1 goes to v and the closing quote stores the pair.
  CString n, v, s;
  bool equals = false, quoted = false, inName = false;
  auto store = [&] {
    // References are decoded only when the value is complete, so a quote that comes from &quot;
    // can't close it.
    if (!n.IsEmpty()) Attributes.SetEntry(n, StrXmlDecode(v), FALSE, TRUE);
    n.Empty();
    v.Empty();
    s.Empty();
    equals = quoted = inName = false;
  };
  for (int i = e; i < body_.GetLength(); ++i) {
    const char c = body_[i];
    if (platform::IsAsciiSpace(c)) {
      if (quoted) {
        v += c;
      } else if (inName) {
        // One blank only ends the name, so an '=' may still follow it; a second blank stores the
        // name with an empty value.
        inName = false;
      } else {
        if (!s.IsEmpty()) {
          ReportToken(*this, status, s);
          s.Empty();
        }
        store();
      }
    } else if (c == '"') {
      if (!quoted && equals) {
        quoted = true;
      } else if (!quoted) {
        inName = false;
        s += c;
      } else if (i + 1 < body_.GetLength() && body_[i + 1] == '"') {
        // Two quotes in a row inside a value stand for one; the second is skipped or it would
        // close the value.
        v += '"';
        ++i;
      } else {
        store();
      }
    } else if (c == '=') {
      if (quoted) {
        v += c;
      } else if (!n.IsEmpty() && !equals) {
        equals = true;
        inName = false;
      } else {
        s += c;
        ReportToken(*this, status, s);
        s.Empty();
      }
    } else if (quoted) {
      v += c;
    } else if (n.IsEmpty() || inName) {
      n += c;
      inName = true;
    } else {
      s += c;
    }
  }
  // A pair still open at the end is reported and not stored: "a v=3" gives one error for v and one
  // for 3.
  if (!n.IsEmpty()) ReportToken(*this, status, n);
  if (!s.IsEmpty()) ReportToken(*this, status, s);
}

CString PXMLItem::TakeAttribute(const CString& name, FImportStatus& status, BOOL required) {
  if (Attributes.HasKey(name)) {
    status.AddToCount(FMessage::FromId(kIdsAttributesCount).GetText(), 1);
    // Removing the entry makes a second request find it missing. An attribute that is present but
    // empty gives only a warning, even when required.
    const CString value = Attributes.Remove(name);
    if (value.IsEmpty())
      status.AddLineWarning(*this, FMessage::WithTwoArguments(kIdsEmptyAttribute, name, GetTagName()).GetText());
    return value;
  }
  if (required)
    status.AddLineError(*this, FMessage::WithTwoArguments(kIdsMissingAttribute, name, GetTagName()).GetText());
  return CString();
}

// The copy constructor goes through here too, so a new field has to be copied here or copies lose
// it.
PXMLItem& PXMLItem::operator=(const PXMLItem& other) {
  if (this != &other) {
    FEntity::operator=(other);
    body_ = other.body_;
    Content = other.Content;
    Attributes = other.Attributes;
  }
  return *this;
}

BOOL PXMLItem::HasAttributeValue(const CString& name, const CString& text, BOOL matchCase) const {
  if (!Attributes.HasKey(name)) return FALSE;
  const CString value = Attributes.GetValue(name);
  // An empty value matches nothing, not even an empty text.
  if (value.IsEmpty()) return FALSE;
  return (matchCase ? value.Compare(text) : value.CompareNoCase(text)) == 0;
}

CString PXMLItem::GetValue(const FCondition& condition) const {
  if ((static_cast<DWORD>(condition.GetId()) & kConditionContent) && condition.GetNameRef() == "#Content")
    return Content.JoinWith(" ");
  return Attributes.GetValue(condition.GetNameRef());
}

int PXMLItem::Test(const FObject* object) {
  const auto* condition = dynamic_cast<const FCondition*>(object);
  if (!condition || !condition->IsComplete()) return TRUE;
  const CString value = GetValue(*condition);
  const bool matchCase = (static_cast<DWORD>(condition->GetId()) & kConditionMatchCase) != 0;
  // The low byte is the kind; the flags are bits 25 and 26, so the mask drops them before the
  // choice.
  switch (condition->GetId() & 0xFF) {
    case 1:
      return (matchCase ? value.Compare(condition->GetText()) : value.CompareNoCase(condition->GetText())) == 0;
    case 8:
      return StrContains(value, condition->GetText(), matchCase);
    default:
      if (FRunLog* runLog = GetRunLog())
        runLog->ReportLogicError("XMLItm:Test:E001", StrDescribeItem(this) + " " + StrDescribeCondition(condition) +
                                                               " " + StrTraceText(condition->GetText()));
      return FALSE;
  }
}

CString PXMLItem::Dump(const CString& detail) {
  static const char* const kLabels[] = {"item", "body", "content"};
  // The widest label, "content", gives 7 + 2 = 9, which lines up the three texts.
  int width = 0;
  for (const char* label : kLabels) width = std::max(width, CString(label).GetLength() + 2);
  WriteTraceLine(StrLabelled(kLabels[0], StrDescribeItem(this), false, width));
  WriteTraceLine(StrLabelled(kLabels[1], StrTraceText(body_), false, width));
  WriteTraceLine(StrLabelled(kLabels[2], StrDescribeStringList(Content), false, width));
  if (FRunLog* runLog = GetRunLog())
    if (FTrace* trace = runLog->GetTrace()) trace->TraceStringMap(&Attributes);
  return detail;
}
