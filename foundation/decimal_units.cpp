// Decimals in the units the user chose.
#include "foundation/decimal.h"
#include "foundation/dictionary.h"
#include "foundation/p_decimal.h"
#include "foundation/small_values.h"
#include "foundation/units_definitions.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"

namespace {

// Null when there are no run tables, no dictionary or no units in it, so callers must check.
FUnitsDefinitions* Units() {
  const FRunTables* tables = GetRunTables();
  FDictionary* dictionary = tables ? tables->GetDictionary() : nullptr;
  return dictionary ? dictionary->GetUnitsDefinitions() : nullptr;
}

FUnitsDefinition* ChosenUnit(const CString& unitsName) {
  FUnitsDefinitions* units = Units();
  return units ? units->AddressDefinition(unitsName) : nullptr;
}

}  // namespace

// Changes the stored value as well as returning it, so a second call multiplies by the factor
// again.
double FDecimal::ConvertToUnits(const CString& unitsName) {
  if (unitsName.IsEmpty()) return Value;
  const FUnitsDefinition* unit = ChosenUnit(unitsName);
  // An unknown unit gives 0 rather than the unconverted number, which would pass for a converted
  // one.
  Value = unit ? Value * unit->GetFactor() : 0.0;
  return Value;
}

void FDecimal::ConvertFromUnits(const CString& unitsName) {
  if (unitsName.IsEmpty()) return;
  const FUnitsDefinition* unit = ChosenUnit(unitsName);
  Value = unit ? unit->ToBaseUnits(Value) : 0.0;
}

// Unlike ConvertFromUnits, a missing list or index leaves the value alone, and the result 0 tells
// the caller so.
int FDecimal::ConvertFromListUnits(const CString& key, int index) {
  FUnitsDefinitions* units = Units();
  FUnitsList* list = units ? units->AddressListByKey(key) : nullptr;
  const FUnitsDefinition* unit = list ? list->GetDefinitionAt(index) : nullptr;
  if (!unit) return 0;
  Value = unit->ToBaseUnits(Value);
  return 1;
}

CString FDecimal::GetStringInUnits(const CString& unitsName, const CString& picture, BOOL appendLabel) {
  // One lookup for the number and its label.
  const FUnitsDefinition* unit = unitsName.IsEmpty() ? nullptr : ChosenUnit(unitsName);
  // Value must be converted before GetString, which formats whatever is stored. An empty name
  // skips this and also leaves unit null, so no label follows.
  if (!unitsName.IsEmpty()) Value = unit ? Value * unit->GetFactor() : 0.0;
  CString text = GetString(picture);
  if (appendLabel && unit) StrAppendWord(text, unit->GetUnitsLabel());
  return text;
}

FWindSpeed::FWindSpeed(double value, LONG state, const CString& text, const CString& picture)
    : FDecimal(value, state, text, picture) {
  // The number passed in is replaced here, so GetValue gives the wind speed in the chosen unit.
  ConvertToUnits("Wind");
}
