#pragma once
// FXMLItem: one tag of an XML airspace text, as the stream delivers it: id the line of its
// '<', name the raw text between '<' and '>'. ParseTag takes it apart into its content (the
// text without the marks of its kind; a comment's text), its tag name and its attributes,
// name="value" with white space allowed around '=' and a doubled quote standing for one. The
// attribute readers take entries out of the map, so what is left after an element has read
// its attributes is what nobody asked for. Problems go to the import status as errors and
// warnings of the tag's line.
#include "foundation/item.h"
#include "foundation/string_map.h"

class FAirspaceLevel;
class FGeoPoint;
class FGridPoint;
class FImportStatus;
class FIntegerList;
class FLevelList;
class FItemList;
class FStreamFile;
class FWorkProgress;
class FStringList;

class FXMLItem : public FItem {
 public:
  FXMLItem() = default;
  ~FXMLItem() override = default;

  // A letter or digit first, and a last character that is not '/' (a start tag) or is '/'
  // (an empty-element tag).
  BOOL IsStartTag() const;
  BOOL IsEmptyElementTag() const;

  void ParseTag(FImportStatus& status);
  // Empty for a definition, a comment, and before ParseTag.
  const CString& GetTagName() const { return tagName_; }
  // The content for a comment, else empty.
  CString GetCommentText() const;
  const CString& GetContent() const { return content_; }
  const FStringMap& GetAttributes() const { return attributes_; }
  // Empties content, tag name and attributes for the next tag.
  void Reset();

  // The value taken out of the map, counted under "attributes"; an empty value is a warning,
  // a missing required one an error. Empty when absent.
  CString TakeAttribute(const CString& name, FImportStatus& status, BOOL required);
  // The value's id in the words, matched with case; 0 for an empty value, and for one not
  // among the words (an error).
  LONG TakeKeywordAttribute(const CString& name, const FItemList& words, FImportStatus& status, BOOL required);
  // choices: the value for 1, the value for 0, ..., the default (1 when it equals the first).
  // An empty value gives the default, an unknown one an error and the default.
  int TakeChoiceAttribute(const CString& name, const FStringList& choices, FImportStatus& status, BOOL required);

  // The value still in the map (empty when absent), left there.
  CString PeekAttribute(const CString& name) const;
  // Typed values, each problem an error or warning of the tag. "latitude,longitude" (the
  // point named by the tag's "NAME"); undefined for an empty value.
  FGeoPoint TakeGeoPointAttribute(const CString& name, FImportStatus& status, BOOL required);
  // The same projected on the current chart; a position it cannot take is a warning.
  FGridPoint TakeGridPointAttribute(const CString& name, FImportStatus& status, BOOL required);
  // An empty level for an empty value; a bad one is an error and returned as parsed.
  FAirspaceLevel TakeLevelAttribute(const CString& name, FImportStatus& status, BOOL required);
  // Each level of the list appended; a bad one is an error and left out.
  void TakeLevelListAttribute(const CString& name, FLevelList& levels, FImportStatus& status, BOOL required);
  // Metres; -1 for an absent or empty value.
  double TakeDistanceAttribute(const CString& name, FImportStatus& status, BOOL required);

  // An end tag of another name (case kept) is an error of the message (its %1 the end tag's
  // name); false then.
  BOOL CheckEndTag(const CString& expected, FImportStatus& status, UINT messageId) const;
  // The tag name's id among the tag words (with case); a name not among them is an error, an
  // id that allowed does not hold (0 included) a warning and 0.
  LONG FindNestedTag(const FItemList& tagwords, const FIntegerList& allowed, FImportStatus& status) const;
  // Every attribute left but the tag name is a warning.
  void ReportUnexpectedAttributes(FImportStatus& status) const;
  // After a refused start tag: reads on, without parsing, to the end of its element (or of
  // the text), counting each tag under "skipped".
  void SkipElement(FStreamFile& stream, FImportStatus& status, FWorkProgress& progress) const;

 private:
  // Scans the attributes after the tag name, from position.
  void ParseAttributes(int position, FImportStatus& status);

  CString content_;
  CString tagName_;
  FStringMap attributes_;
};

// The bytes of the stream read so far to the progress.
void SendStreamProgress(const FStreamFile& stream, FWorkProgress& progress);
