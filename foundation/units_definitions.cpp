/*
 * Builds the units lists from the statics of a dialog template and answers which unit is chosen
 * for a kind of value. Populate turns each static's text into an FUnitsList, which splits it into
 * a key and its FUnitsDefinition objects, and enters the list under both its key and its control
 * id. A lookup goes from key to list to definition, and reads the profile only when the list
 * offers more than one unit. The record of warnings given is kept by key in the owner, so it
 * outlasts the lists when Populate runs again.
 */
#include "foundation/units_definitions.h"

#include <new>

#include "foundation/csv_list.h"
#include "foundation/decimal.h"
#include "foundation/dword_option.h"
#include "foundation/item_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/template_statics.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

constexpr char kUnitsSection[] = "UNITS";

}  // namespace

FUnitsDefinition::FUnitsDefinition(const CString& text) {
  const FCSVList parts(text, TRUE);
  unitsName_ = parts.GetAt(0);
  label_ = parts.GetAt(1);
  factor_ = FDecimal::FromText(parts.GetAt(2), 0, CString(), kDecimalPicture).GetValue();
}

double FUnitsDefinition::ToBaseUnits(double value) const { return PDecimal(value).DivideBy(factor_, kDivisionLimit); }

FUnitsList::FUnitsList(const CString& text, FObject* owner) : FContainer(-1, CString(), owner) {
  definitions_.GetItem().SetName(StrJoin(StrLoad(kIdsUnitsWord), StrLoad(kIdsListWord)));
  // Only the first comma separates the key: "Height,(feet,ft,3.2808)" gives "Height" and leaves
  // the bracketed groups whole. Text without a comma is all key and makes an empty list.
  const int comma = text.Find(',');
  key_ = comma < 0 ? text : text.Left(comma);
  if (comma < 0) return;
  const FNestedCSVList units(text.Mid(comma + 1), FALSE, TRUE);
  for (POSITION at = units.GetHeadPosition(); at;) definitions_.Add(new FUnitsDefinition(units.GetNext(at)));
}

FUnitsDefinition* FUnitsList::GetDefinitionAt(int index) const {
  return static_cast<FUnitsDefinition*>(definitions_.GetAtOrNull(index));
}

BOOL FUnitsList::TakeFirstWarning() {
  // A list with an owner asks by key, because its own flag would be lost when a second reading
  // replaces the list.
  if (auto* owner = dynamic_cast<FUnitsDefinitions*>(Owner)) return owner->TakeFirstWarning(key_);
  if (warned_) return FALSE;
  warned_ = TRUE;
  return TRUE;
}

FUnitsDefinition* FUnitsList::AddressDefinition() {
  if (definitions_.IsEmpty()) {
    ReportLogic("UnitsLst:AdrDef:E001", Describe());
    return nullptr;
  }
  // Returning here means that a stored index, even one out of range, can neither matter nor warn
  // for a single unit.
  if (definitions_.GetCount() == 1) return GetDefinitionAt(0);
  const FDwordOption option(kUnitsSection, key_, 0);
  const DWORD chosen = option.GetValue();
  // The comparison is unsigned, so a huge stored value cannot turn into a negative index.
  if (chosen < static_cast<DWORD>(definitions_.GetCount())) return GetDefinitionAt(static_cast<int>(chosen));
  // Every value shown would ask again: one box per list is enough.
  if (TakeFirstWarning())
    FMessage::WithTwoArguments(kIdsProfileCorruption, option.Describe(), StrTraceHex(chosen)).ShowWarning();
  return GetDefinitionAt(0);
}

CString FUnitsList::Describe() const { return StrJoin(StrTraceText(key_), definitions_.Describe()); }

FUnitsDefinitions::FUnitsDefinitions() : FContainer(-1, CString(), nullptr) { Populate(); }

// The id index only refers to the lists; the key index owns them.
FUnitsDefinitions::~FUnitsDefinitions() { byId_.RemoveAll(); }

BOOL FUnitsDefinitions::Populate() {
  FItemList table;
  table.GetItem().SetName(StrJoin(StrLoad(kIdsUnitsWord), StrLoad(kIdsDefinitionWord)));
  if (!ExtractTemplateStatics(kUnitsTableTemplate, &table)) return FALSE;
  for (POSITION at = table.GetHeadPosition(); at;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(table.GetNext(at)));
    // Passing this as the owner is what lets the list find the shared record of warnings.
    auto* list = new (std::nothrow) FUnitsList(item->GetNameRef(), this);
    if (!list) {
      ReportMemory("UnitDefs:Pop:E001", CString());
      return FALSE;
    }
    // A list read again replaces the one of the first reading, which the key index owned.
    CObject* former = byKey_.Get(list->GetKey());
    byKey_.Set(list->GetKey(), list);
    byId_.Insert(FVoidHash::IdKey(item->GetId()), list);
    delete former;
  }
  return TRUE;
}

FUnitsList* FUnitsDefinitions::AddressListByKey(const CString& key) {
  auto* list = static_cast<FUnitsList*>(byKey_.Get(key));
  if (!list) {
    ReportDefinition("UnitDefs:AdrDef:E001", StrJoin(StrTraceText(key), Describe()));
  }
  return list;
}

FUnitsDefinition* FUnitsDefinitions::AddressDefinition(const CString& key) {
  FUnitsList* list = AddressListByKey(key);
  return list ? list->AddressDefinition() : nullptr;
}

FUnitsList* FUnitsDefinitions::AddressList(int id) {
  // Id 0 is never looked up and is reported like an unknown id.
  auto* list = id != 0 ? static_cast<FUnitsList*>(byId_.Lookup(FVoidHash::IdKey(id))) : nullptr;
  if (!list) {
    ReportLogic("UnitDefs:AdrLst:E001", StrJoin(StrTraceInt(id), Describe()));
  }
  return list;
}

BOOL FUnitsDefinitions::TakeFirstWarning(const CString& key) {
  // Asking also records the key, so call this only when the warning will really be shown.
  if (warnedKeys_.Contains(key, TRUE)) return FALSE;
  warnedKeys_.Append(key);
  return TRUE;
}

CString FUnitsDefinitions::Describe() const {
  return StrJoin(FContainer::Describe(), StrTraceInt(static_cast<int>(byKey_.GetCount())));
}
