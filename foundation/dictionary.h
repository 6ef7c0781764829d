#pragma once
// FDictionary: the record formats the program knows in code, found by name, and the units
// definitions. It builds the library's base formats when constructed; the application's own
// dictionary derives it and adds its formats the same way (MakeFieldList, Append each field,
// AddFormat). It collects the formats a file needs together with the formats nested in them.
#include <memory>

#include "foundation/object.h"
#include "foundation/record_format.h"

class FStringList;
class FUnitsDefinition;
class FUnitsDefinitions;
class FUnitsList;

class FDictionary : public FObject {
 public:
  FDictionary();
  FDictionary(const FDictionary&) = delete;
  FDictionary& operator=(const FDictionary&) = delete;
  ~FDictionary() override;

  // A heading text for a numeric id; none here.
  virtual CString GetColumnHeading(int id) const;
  // The widest expected text of a column, to size it; none here.
  virtual CString GetColumnSample(int id) const;
  // Reloads the units (when they exist), then builds the base formats in their order.
  virtual void BuildRecordFormats();
  // The title, the count of formats, each format's line and "End of" the title.
  virtual void WriteReport(UINT titleId, int width);

  // The format of that name (exact case); none when there is none.
  const FFieldList* FindFormat(const CString& name) const { return formats_ ? formats_->Find(name) : nullptr; }
  const FFormatList* GetFormats() const { return formats_.get(); }
  // A new empty format for the caller, who adds it with AddFormat; null without a format list.
  FFieldList* MakeFieldList(const CString& name) const;
  // One field of a format built in code; nested names the format of a structure field.
  struct FieldSpec {
    LONG number;
    const char* name;
    int kind;
    int length;
    const char* nested;
  };
  // Builds the format of the fields up to the first without a name and adds it; false, with a
  // memory error at the site, when its list cannot be made.
  BOOL BuildFormat(const char* name, const char* site, const FieldSpec* fields, int count);
  // Adds a format the dictionary then owns; a format already held is not added again.
  BOOL AddFormat(FFieldList* format);
  // Adds the named format to the list unless it is there, then the formats its structure
  // fields name, recursively. A name without a format is a logic error.
  void ListFormat(FFormatList& list, const CString& name) const;
  // A new list (not owning) of the named formats and the formats nested in them.
  FFormatList* ListFormats(const FStringList& names) const;
  FFormatList* GetFormatsFor(const FStringList& names) const { return ListFormats(names); }

  // The units (null without them).
  FUnitsDefinitions* GetUnitsDefinitions() const { return units_.get(); }
  FUnitsDefinition* AddressDefinition(const CString& key) const;
  FUnitsDefinition* AddressUnitsDefinition(const CString& key) const { return AddressDefinition(key); }
  FUnitsDefinition* FindUnits(const CString& key) const { return AddressDefinition(key); }
  FUnitsList* AddressList(int id) const;
  FUnitsList* GetUnitsList(int id) const { return AddressList(id); }

 private:
  std::unique_ptr<FFormatOblist> formats_;
  std::unique_ptr<FUnitsDefinitions> units_;
};

// The application dictionary's format of the name: none without a dictionary (silently, as
// before start-up) or without the format (reported as a logic error at the site, when given).
const FFieldList* FindDictionaryFormat(const CString& name, const char* missingSite = nullptr);
