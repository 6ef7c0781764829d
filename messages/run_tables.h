#pragma once
// FRunTables: what the run's library code reads of the program, handed over once at start-up:
// the program's name, the profile, the record-format dictionary, the file-type table, the heaps'
// divisor and the dialog templates' statics. Like the log it knows no window; the program's
// application object is built on it and installs it, reached from any thread through
// GetRunTables(). Without one every reader takes its default (no profile, no dictionary, no
// table, divisor 1, no statics).
#include <memory>
#include <utility>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FDictionary;
class FFileDefinitions;
class FItemList;
class FProfileMap;

class FRunTables {
 public:
  explicit FRunTables(const CString& name);
  virtual ~FRunTables();
  FRunTables(const FRunTables&) = delete;
  FRunTables& operator=(const FRunTables&) = delete;

  // Installed, these tables are the process's until they are destroyed; the first installed
  // stay.
  void Install();

  CString GetAppName() const { return Name; }
  FFileDefinitions* GetFileDefinitions() const { return FileDefinitions.get(); }
  // The library's start makes the table; a run without that start (a test's) is handed one.
  void SetFileDefinitions(std::unique_ptr<FFileDefinitions> definitions);
  // The record-format dictionary, which the application shell builds and hands over; none
  // before.
  FDictionary* GetDictionary() const { return Dictionary.get(); }
  void SetDictionary(std::unique_ptr<FDictionary> dictionary);
  // Null before the first load; option items then read their defaults.
  FProfileMap* GetProfile() const { return Profile.get(); }
  void SetProfile(std::shared_ptr<FProfileMap> profile) { Profile = std::move(profile); }
  // Fixed heaps get the physical memory's share divided by this (1 unless changed).
  DWORD GetHeapDivisor() const { return heapDivisor_; }
  void SetHeapDivisor(DWORD divisor) { heapDivisor_ = divisor; }
  // The statics of a compiled-in dialog template (foundation/template_statics.h), which the
  // program's application object reads from its windows' templates; without them none (0).
  virtual int ReadTemplateStatics(int /*templateId*/, FItemList* /*extract*/) const { return 0; }

 protected:
  std::unique_ptr<FFileDefinitions> FileDefinitions;
  std::unique_ptr<FDictionary> Dictionary;
  std::shared_ptr<FProfileMap> Profile;

 private:
  CString Name;
  DWORD heapDivisor_ = 1;
};

// The process's tables, or null when none are installed.
FRunTables* GetRunTables();
