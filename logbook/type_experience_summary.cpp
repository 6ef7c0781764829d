/*
 * Holds a glider type's earlier experience as three owned records, one per role, and serves them
 * as list cells. The constructor either makes three empty records or loads a stored group through
 * LoadGroup, so a role may be missing after a failure. Lookups by key go through RoleIndex and
 * GetRole, which give null for an unknown key or a missing record, and the setters and cell
 * getters rely on that. Changes to totals end in SetTotals, where they are held within the limits.
 */
#include "logbook/type_experience_summary.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/decimal.h"
#include "foundation/reporting.h"
#include "foundation/time_of_day.h"
#include "import/string_ids.h"
#include "logbook/flight_set.h"
#include "logbook/logbook.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/string_ids.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

// The position of a key is its index in roles_ and its offset from the first stored record, so
// this order, the enum below and LoadGroup must agree.
const char* const FTypeExperienceSummary::kRoleKeys[kRoles] = {"P1", "P1I", "P2"};

namespace {

enum { kP1, kP1I, kP2 };

}  // namespace

FTypeExperienceSummary::FTypeExperienceSummary(LONG recordNumber, const CString& gliderType, FLogbook* logbook)
    : FEntity(recordNumber, gliderType, nullptr) {
  if (!logbook) return;
  Owner = logbook;
  if (recordNumber == 0) {
    static const char* const kSites[kRoles] = {"TypExpxSum:Cstr:E004A", "TypExpxSum:Cstr:E004B",
                                               "TypExpxSum:Cstr:E004C"};
    for (int role = 0; role < kRoles; ++role) {
      // Both P1 roles pass true for the fifth argument, and P1I alone passes true for the last.
      // When an allocation fails, the roles made before it stay and the later ones remain null.
      roles_[role].reset(new (std::nothrow) FLogbookEntry(gliderType, 0, 0, 0.0, role != kP2, role == kP1I));
      if (!roles_[role]) {
        ReportMemory(kSites[role], Describe());
        return;
      }
    }
    return;
  }
  LoadGroup(recordNumber, logbook);
}

// Reads three consecutive records, such as 4, 5 and 6 for record number 4. A record moves into
// roles_ only after its own checks pass, so a failure at the second leaves P1 loaded and the other
// two null; HasAllRoles tells a complete group from a partial one. A refused record is freed on
// return.
void FTypeExperienceSummary::LoadGroup(LONG recordNumber, FLogbook* logbook) {
  // The first failed check is reported, as corrupt data or as a logic error, and ends the loading.
  const auto refuse = [this](const char* site, bool corrupt, const FLogbookEntry* record) {
    const CString detail = StrJoin(Describe(), StrDescribeLogbookEntry(record));
    corrupt ? ReportCorrupt(site, detail, nullptr) : ReportLogic(site, detail);
  };
  std::unique_ptr<FLogbookEntry> first(logbook->GetRecordAt(recordNumber, FALSE));
  if (!first) return refuse("TypExpxSum:Cstr:E001A", false, nullptr);
  if (!first->IsSummary()) return refuse("TypExpxSum:Cstr:E001B", false, first.get());
  if (first->GetCrewCapacity() != "P1") return refuse("TypExpxSum:Cstr:E001C", false, first.get());
  // The stored type replaces the name given to the constructor, and must be set here because the
  // next two records are compared with it, ignoring case.
  Name = first->GetGliderType();
  roles_[kP1] = std::move(first);
  std::unique_ptr<FLogbookEntry> second(logbook->GetRecordAt(recordNumber + 1, FALSE));
  if (!second) return refuse("TypExpxSum:Cstr:E002A", true, nullptr);
  // The second record also has crew capacity "P1", so its instructing flag is what tells it from
  // the first.
  if (!second->IsSummary() || !second->IsInstructing()) return refuse("TypExpxSum:Cstr:E002B", true, second.get());
  if (second->GetGliderType().CompareNoCase(Name) != 0) return refuse("TypExpxSum:Cstr:E002C", true, second.get());
  if (second->GetCrewCapacity() != "P1") return refuse("TypExpxSum:Cstr:E001D", false, second.get());
  roles_[kP1I] = std::move(second);
  std::unique_ptr<FLogbookEntry> third(logbook->GetRecordAt(recordNumber + 2, FALSE));
  if (!third) return refuse("TypExpxSum:Cstr:E003A", true, nullptr);
  if (!third->IsSummary()) return refuse("TypExpxSum:Cstr:E003B", true, third.get());
  if (third->GetGliderType().CompareNoCase(Name) != 0) return refuse("TypExpxSum:Cstr:E003C", true, third.get());
  if (third->GetCrewCapacity() != "P2") return refuse("TypExpxSum:Cstr:E001D", false, third.get());
  roles_[kP2] = std::move(third);
}

FTypeExperienceSummary::~FTypeExperienceSummary() = default;

int FTypeExperienceSummary::RoleIndex(const CString& key) {
  for (int role = 0; role < kRoles; ++role)
    if (key == kRoleKeys[role]) return role;
  return -1;
}

FLogbookEntry* FTypeExperienceSummary::GetRole(const CString& key) const {
  const int role = RoleIndex(key);
  return role < 0 ? nullptr : roles_[role].get();
}

// Ownership passes to the caller and the slot becomes null, so later SetTotals and AddTotals calls
// for this role do nothing and HasAllRoles is false.
std::unique_ptr<FLogbookEntry> FTypeExperienceSummary::TakeRole(const CString& key) {
  const int role = RoleIndex(key);
  return role < 0 ? nullptr : std::move(roles_[role]);
}

BOOL FTypeExperienceSummary::HasAllRoles() const { return roles_[kP1] && roles_[kP1I] && roles_[kP2]; }

namespace {

// A total held within what a summary record shows, so that no sum overflows its 32-bit field
// and no record is stored that its load would call damaged.
LONG Held(LONGLONG value, LONG most) { return static_cast<LONG>(std::clamp<LONGLONG>(value, 0, most)); }

double HeldKm(double km) {
  // A NaN fails every comparison, so clamp would hand it back unchanged; it counts as no distance
  // instead.
  if (std::isnan(km)) return 0.0;
  return std::clamp(km, 0.0, FFlightSet::kMostDistance);
}

}  // namespace

void FTypeExperienceSummary::SetTotals(const CString& key, LONGLONG flights, LONGLONG minutes, double km) {
  if (FLogbookEntry* record = GetRole(key)) {
    record->SetFlightCount(Held(flights, FFlightSet::kMostSummaryFlights));
    record->SetDuration(Held(minutes, FFlightSet::kMostSummaryMinutes));
    record->SetDistance(HeldKm(km));
  }
}

void FTypeExperienceSummary::AddTotals(const CString& key, LONGLONG flights, LONGLONG minutes, double km) {
  // The sums are formed in 64 bits, so they cannot wrap before SetTotals limits them. A negative
  // amount subtracts, but not below zero: 5 flights and -8 give 0.
  if (FLogbookEntry* record = GetRole(key))
    SetTotals(key, LONGLONG{record->GetFlightCount()} + flights, LONGLONG{record->GetDuration()} + minutes,
              record->GetDistance() + km);
}

void FTypeExperienceSummary::MergeTypeSummary(std::unique_ptr<FLogbookEntry> record) {
  if (!record) return;
  // The record is owned by this call, so it is freed on a mismatch as well as after a merge.
  if (record->GetGliderType().CompareNoCase(Name) != 0) {
    ReportLogic("TypSumry:Mrge:E001", StrJoin(StrDescribeLogbookEntry(record.get()), Describe()));
    return;
  }
  // An instructing record goes to P1I whatever its crew capacity. Otherwise the capacity text
  // itself serves as the role key, and a text that is no role key adds nothing.
  const CString key = record->IsInstructing() ? CString("P1I") : record->GetCrewCapacity();
  AddTotals(key, record->GetFlightCount(), record->GetDuration(), record->GetDistance());
}

CString FTypeExperienceSummary::Describe() const {
  return "<" + StrJoin(StrTraceLong(Id), StrQuoted(Name, false)) + ">";
}

FDecimal* FTypeExperienceSummary::GetRoleDecimal(const CString& key, int fieldId) const {
  const FLogbookEntry* record = GetRole(key);
  return record ? record->MakeValue(fieldId) : nullptr;
}

FTime FTypeExperienceSummary::GetRoleTime(const CString& key, int fieldId) const {
  const FLogbookEntry* record = GetRole(key);
  return record ? record->GetTime(fieldId) : FTime();
}

FDecimal* FTypeExperienceSummary::GetDecimal(int columnCode) const {
  // The column ids have no fixed step from role to role (1126, 1130, 1134 for flights but 1128,
  // 1131, 1135 for distance), so each is listed and not computed.
  switch (columnCode) {
    case 1126: return GetRoleDecimal("P1", LogbookFieldId::kFlightCount);
    case 1130: return GetRoleDecimal("P1I", LogbookFieldId::kFlightCount);
    case 1134: return GetRoleDecimal("P2", LogbookFieldId::kFlightCount);
    case 1128: return GetRoleDecimal("P1", LogbookFieldId::kDistance);
    case 1131: return GetRoleDecimal("P1I", LogbookFieldId::kDistance);
    case 1135: return GetRoleDecimal("P2", LogbookFieldId::kDistance);
    default:
      ReportLogic("TypExpxSum:GetDec2:E001", StrJoin(StrFromInt(columnCode), Describe()));
      return nullptr;
  }
}

FTime FTypeExperienceSummary::GetTime(int columnCode) const {
  switch (columnCode) {
    case 1127: return GetRoleTime("P1", LogbookFieldId::kDuration);
    case 1129: return GetRoleTime("P1I", LogbookFieldId::kDuration);
    case 1133: return GetRoleTime("P2", LogbookFieldId::kDuration);
    default:
      ReportLogic("TypExpxSum:GetTim2:E001", StrJoin(StrFromInt(columnCode), Describe()));
      return FTime();
  }
}

CString FTypeExperienceSummary::GetString(int columnCode) const {
  if (columnCode == LogbookFieldId::kGliderType) return GetName();
  ReportLogic("TypExpxSum:GetStr:E001", StrJoin(StrFromInt(columnCode), Describe()));
  return CString();
}

CString FTypeExperienceSummary::GetDescription() const { return StrJoinIds(kIdsIgcHeaderType, kIdsSummariesWord); }
