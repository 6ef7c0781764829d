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

  void ParseTag(FImportStatus& status);
  void Parse(FImportStatus& status) { ParseTag(status); }
  // Empty for declarations, comments, and before ParseTag.
  CString GetTagName() const { return Attributes.GetCurrentValue(); }
  const CString& GetBody() const { return Body; }
  // The value, empty when missing; the attribute stays.
  CString GetAttributeValue(const CString& name) const { return Attributes.GetValue(name); }
  // The value taken out of the map; an empty one is a warning, a missing one an error when
  // required.
  CString TakeAttribute(const CString& name, FImportStatus& status, BOOL required);
  CString GetAttribute(const CString& name, FImportStatus& status, BOOL required) {
    return TakeAttribute(name, status, required);
  }
  BOOL IsElement(const CString& name) const { return XmlIsTagNamed(*this, name); }

  FStringList& GetContent() { return Content; }
  const FStringMap& GetAttributes() const { return Attributes; }

 private:
  CString Body;
  FStringList Content;
  FStringMap Attributes;
};
