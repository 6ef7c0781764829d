#pragma once
// Units: values are held in base units (metres, metres per second, degrees, seconds) and shown
// in the unit the user chose for their kind. A units list (FUnitsList) names a kind ("Height")
// and offers its units (FUnitsDefinition: name, label, factor from the base unit); the choice is
// the zero-based index under the list's key in the profile section "UNITS", default 0, read on
// every lookup. FUnitsDefinitions holds the lists of the units table, dialog template 10045
// "Units Definitions" (one static per list, its control id the list's id), by key and by id.
//
// A stored choice out of range shows E0509 once per list key per run (not on every value
// shown) and gives the first unit; the profile keeps what it holds.
#include "foundation/container.h"
#include "foundation/object_map.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "foundation/void_hash.h"


// Template 10045, "Units Definitions".
constexpr int kUnitsTableTemplate = 10045;

class FUnitsDefinition : public FItem {
 public:
  // «feet,ft,3.2808»: name, label and factor, trimmed.
  explicit FUnitsDefinition(const CString& text);

  const CString& GetUnitsName() const { return unitsName_; }
  const CString& GetUnitsLabel() const { return label_; }
  double GetFactor() const { return factor_; }
  // The value divided by the factor (a zero factor gives 1000000 with the value's sign).
  double ToBaseUnits(double value) const;

 private:
  CString unitsName_;
  CString label_;
  double factor_ = 0.0;
};

class FUnitsList : public FContainer {
 public:
  // «Height,(feet,ft,3.2808),(metres,m,1.0)»: the key, then one bracketed group per unit.
  explicit FUnitsList(const CString& text, FObject* owner = nullptr);
  FUnitsList(const FUnitsList&) = delete;
  FUnitsList& operator=(const FUnitsList&) = delete;
  ~FUnitsList() override = default;

  CString GetKey() const { return key_; }
  INT_PTR GetDefinitionCount() const { return definitions_.GetCount(); }
  // Null when the index is out of range.
  FUnitsDefinition* GetDefinitionAt(int index) const;
  // The unit chosen in the profile; the only unit without reading it; null for an empty list.
  FUnitsDefinition* AddressDefinition();

  CString Describe() const override;

 private:
  BOOL TakeFirstWarning();

  FObjectList definitions_;
  CString key_;
  BOOL warned_ = FALSE;
};

class FUnitsDefinitions : public FContainer {
 public:
  FUnitsDefinitions();
  FUnitsDefinitions(const FUnitsDefinitions&) = delete;
  FUnitsDefinitions& operator=(const FUnitsDefinitions&) = delete;
  ~FUnitsDefinitions() override;

  // Reads the units table; the lists of a second reading replace those of the first.
  BOOL Populate();
  // The chosen unit of the list with that key (exact case); a key no list has is a definition
  // error ("UnitDefs:AdrDef:E001") and gives null.
  FUnitsDefinition* AddressDefinition(const CString& key);
  // The list with that key, reported as AddressDefinition reports it.
  FUnitsList* AddressListByKey(const CString& key);
  // The list of that control id; an id no list has is a logic error ("UnitDefs:AdrLst:E001").
  FUnitsList* AddressList(int id);
  INT_PTR GetListCount() const { return byKey_.GetCount(); }
  // The keys in table order.
  FStringList GetKeys() const { return byKey_.GetKeys(); }

  // True the first time a corrupt choice of the key is met in this run.
  BOOL TakeFirstWarning(const CString& key);

  CString Describe() const override;

 private:
  FObjectMap byKey_;
  FPointerHash byId_;
  FStringList warnedKeys_;
};
