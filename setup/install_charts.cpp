// After the software: what the charts need of the installation, and the import paths.
#include "messages/str_build.h"
#include "platform/sys/paths.h"
#include "platform/sys/replacing_file.h"
#include "setup/file_copy.h"
#include "setup/registry_items.h"
#include "setup/setup_app.h"
#include "setup/setup_lists.h"
#include "storage/folders.h"
#include "storage/paths.h"
#include "storage/profile_map.h"

namespace {

// The chart shown first when the installation has it.
constexpr const char* kPreferredChart = "GB & Ireland";

}  // namespace

BOOL FSetupApp::InstallCharts() {
  const CString projections = PathMake(setupFolder_, "Project", "csv");
  if (PathExists(projections)) FileCopy(projections, PathMake(installFolder_, "Project", "csv"), nullptr);
  const CString definitions = PathCombine(installFolder_, "charts.ini");
  if (!PathExists(definitions)) platform::ReplaceFileContents(definitions, "", 0);
  // The charts themselves come with their pages; chosen but not installed, they must not pass
  // for a complete installation.
  if (!chosenComponents_.IsEmpty()) SetDataErrors();
  return FALSE;
}

void FSetupApp::SetImportPaths() {
  if (!softwareChosen_ || !installedProfile_) return;
  FProfileMap& profile = *installedProfile_;
  const CString recent = FRegistryMRUItem(GetSetupField("SOFTWARE", 1)).GetRecentFile(1);
  if (!recent.IsEmpty() && !ProfileWriteStringIfEmpty(profile, "PATHS", "Flight", recent)) SetDataErrors();
  if (!ProfileWriteStringIfEmpty(profile, "PATHS", "Import", platform::GetHomeFolder() + "/")) SetDataErrors();
  FProfileMap charts;
  charts.Load(PathCombine(installFolder_, "charts.ini"), TRUE);
  FStringList names;
  charts.GetSectionNames(names);
  const CString selection = names.Contains(kPreferredChart, TRUE) ? CString(kPreferredChart) : names.IsEmpty() ? CString() : names.GetHead();
  if (!selection.IsEmpty() && !ProfileWriteStringIfEmpty(profile, "CHART", "Selection", selection)) SetDataErrors();
}
