/*
 * Holds the process-wide slot behind GetRunTables(): Install() enters the object and its
 * destructor takes it out, so merely constructing tables does not publish them.
 */
#include "messages/run_tables.h"

#include "foundation/dictionary.h"
#include "foundation/file_definitions.h"
#include "foundation/profile_map.h"
#include "messages/process_slot.h"

namespace {

FProcessSlot<FRunTables> installedTables;

}  // namespace

FRunTables* GetRunTables() { return installedTables.Get(); }

FRunTables::FRunTables(const CString& name) : Name(name) {}

FRunTables::~FRunTables() { installedTables.Remove(this); }

void FRunTables::Install() { installedTables.Install(this); }

// The former dictionary is deleted here, which needs the complete type included above.
void FRunTables::SetDictionary(std::unique_ptr<FDictionary> dictionary) { Dictionary = std::move(dictionary); }

void FRunTables::SetFileDefinitions(std::unique_ptr<FFileDefinitions> definitions) {
  FileDefinitions = std::move(definitions);
}
