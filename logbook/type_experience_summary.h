#pragma once
// FTypeExperienceSummary: one glider type's previous experience, three type-summary records held
// under the role keys "P1" (solo or single-seat), "P1I" (instructing or P1 multi-seat) and "P2".
// The logbook stores them as three consecutive records at the head of its table, the first at a
// record number 3k + 1; the id is that number once stored (0 for a new group), the name the type.
#include <memory>

#include "foundation/entity.h"

class FLogbook;
class FLogbookEntry;

class FTypeExperienceSummary : public FEntity {
 public:
  static constexpr int kRoles = 3;
  // The role keys, in stored order.
  static const char* const kRoleKeys[kRoles];

  // recordNumber 0: three empty records of the type. Otherwise the stored group at that number
  // (keeping its stored type); the first failed check is reported and ends the loading, the
  // roles accepted so far stay. Without a logbook (none given) the summary stays
  // empty.
  FTypeExperienceSummary(LONG recordNumber, const CString& gliderType, FLogbook* logbook);
  ~FTypeExperienceSummary() override;
  FTypeExperienceSummary(const FTypeExperienceSummary&) = delete;
  FTypeExperienceSummary& operator=(const FTypeExperienceSummary&) = delete;

  // -1 for a key that names no role.
  static int RoleIndex(const CString& key);
  // The role's record, none when missing.
  FLogbookEntry* GetRole(const CString& key) const;
  // The role's record taken out of the summary.
  std::unique_ptr<FLogbookEntry> TakeRole(const CString& key);
  BOOL HasAllRoles() const;

  // The role's totals set, or added to; nothing for an unknown key or a missing role. Totals
  // are held between 0 and the most a summary shows (FFlightSet's limits).
  void SetTotals(const CString& key, LONGLONG flights, LONGLONG minutes, double km);
  void AddTotals(const CString& key, LONGLONG flights, LONGLONG minutes, double km);
  // Adds a type-summary record of the same type into its role, and deletes it.
  void MergeTypeSummary(std::unique_ptr<FLogbookEntry> record);

  // The role record's value through its own value operations; null, or a time without value,
  // when the role is missing.
  FDecimal* GetRoleDecimal(const CString& key, int fieldId) const;
  FTime GetRoleTime(const CString& key, int fieldId) const;

  // The cells of the previous-experience list by column id: the type (1129), and per role P1 /
  // P1I / P2 the flights (1126 / 1130 / 1134), minutes (1127 / 1129 / 1133) and metres (1128 /
  // 1131 / 1135). Another id is a logic error.
  FDecimal* GetDecimal(int columnCode) const override;
  FTime GetTime(int columnCode) const override;
  CString GetString(int columnCode) const override;
  // "type summaries".
  CString GetDescription() const override;

  CString Describe() const override;

 private:
  void LoadGroup(LONG recordNumber, FLogbook* logbook);

  std::unique_ptr<FLogbookEntry> roles_[kRoles];
};
