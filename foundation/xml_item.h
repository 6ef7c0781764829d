#pragma once
// PXMLItem: one XML element as the readers deliver it: its id is the number of the line that
// holds the tag, its name the raw tag text between '<' and '>'. ParseTag takes the tag apart
// into its body (the text without its kind marks), its tag name (kept as the attribute map's
// current value) and its attributes, name="value" pairs with the value in double quotes (a
// doubled quote inside stands for one; references are decoded, see xml_text.h). Format
// problems go to an import status as errors or warnings of the tag's line; reading goes on.
//
// Tag kinds by the raw text: 3 processing instruction, 4 declaration, 5 start tag, 6 end tag,
// 7 empty-element tag, 8 comment, 0 anything else.
#include "foundation/entity.h"
#include "foundation/string_list.h"
#include "foundation/string_map.h"

class FCondition;
class FImportStatus;

int XmlTagKind(const FItem& item);
bool XmlIsProcessingInstruction(const FItem& item);
bool XmlIsDeclaration(const FItem& item);
bool XmlIsStartTag(const FItem& item);
bool XmlIsEndTag(const FItem& item);
bool XmlIsEmptyElementTag(const FItem& item);
bool XmlIsComment(const FItem& item);
// A start, end or empty-element tag whose name equals the name, case ignored.
bool XmlIsTagNamed(const FItem& item, const CString& name);

class PXMLItem : public FEntity {
 public:
  PXMLItem() = default;
  // The element text without its angle brackets.
  explicit PXMLItem(const CString& elementText) : FEntity(0, elementText, nullptr) {}
  PXMLItem(const PXMLItem& other) : FEntity(other) { *this = other; }
  // Id, name, body, content and attributes.
  PXMLItem& operator=(const PXMLItem& other);
  ~PXMLItem() override = default;

  void ParseTag(FImportStatus& status);
  void Parse(FImportStatus& status) { ParseTag(status); }
  // Empty for declarations, comments, and before ParseTag.
  CString GetTagName() const { return Attributes.GetCurrentValue(); }
  const CString& GetBody() const { return body_; }
  // The value, empty when missing; the attribute stays.
  CString GetAttributeValue(const CString& name) const { return Attributes.GetValue(name); }
  // The value taken out of the map; an empty one is a warning, a missing one an error when
  // required.
  CString TakeAttribute(const CString& name, FImportStatus& status, BOOL required);
  CString GetAttribute(const CString& name, FImportStatus& status, BOOL required) {
    return TakeAttribute(name, status, required);
  }
  BOOL IsElement(const CString& name) const { return XmlIsTagNamed(*this, name); }
  // Present with a non-empty value equal to the text.
  BOOL HasAttributeValue(const CString& name, const CString& text, BOOL matchCase) const;

  // The text after the tag up to the next '<', one string per line piece.
  FStringList GetContent() const { return Content; }
  void SetContent(const FStringList& content) { Content = content; }
  FStringList& GetContentList() { return Content; }
  const FStringMap& GetAttributes() const { return Attributes; }

  // What a condition names: with the content flag and the name "#Content", the content
  // joined with blanks; otherwise the attribute's value.
  CString GetValue(const FCondition& condition) const;
  // Kinds 1 (equal) and 8 (contains), case as the condition's flag says; an incomplete
  // condition passes; another kind is a logic error and fails.
  int Test(const FObject* condition) override;
  // Trace lines of the item, its body and content, then its attributes.
  CString Dump(const CString& detail) override;
  CString AddDetail(const CString& detail) { return Dump(detail); }

  // Bits of a condition's id.
  static constexpr DWORD kConditionMatchCase = 1u << 25;
  static constexpr DWORD kConditionContent = 1u << 26;

 private:
  CString body_;
  FStringList Content;
  FStringMap Attributes;
};
