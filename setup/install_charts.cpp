// After the software: the charts ticked on the component page, each with its folders, its
// definition, its reference data and its map tiles, then the "Default" chart; and the import
// paths. Nothing here ends the setup: failures are noted for the completion message.
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "charts/string_ids.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "foundation/reporting.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "platform/sys/paths.h"
#include "platform/sys/replacing_file.h"
#include "platform/win/command_ids.h"
#include "setup/copy_files_dialog.h"
#include "setup/copy_reference_data.h"
#include "setup/file_copy.h"
#include "setup/make_tiles_dialog.h"
#include "setup/registry_items.h"
#include "setup/setup_app.h"
#include "setup/setup_lists.h"
#include "setup/setup_paths.h"
#include "setup/string_ids.h"

namespace {

// The chart shown first when the installation has it.
constexpr const char* kPreferredChart = "GB & Ireland";
constexpr const char* kDefinitionsName = "charts.ini";
// Whether this file is on the medium decides if a chart gets map tiles.
constexpr const char* kBackdropLayer = "backdrop Z230b.lyr";
// The reference page hides these same two names, so they reach the installation only through
// CopyChartData. Keep both lists alike.
constexpr const char* kNotamFiles[] = {"notam aerodrome aliases.csv", "notam download script.txt"};
// Keys the medium's definition always decides; the user's other keys stay.
constexpr const char* kReplacedKeys[] = {"Definition", "WaypointInspect"};

CString RefdataOf(const CString& chartFolder) { return PathCombine(chartFolder, "Refdata"); }

// A value the installed program would take as a place to read or write: one given whole, from
// the home folder, or climbing out of where it is joined.
bool NamesAPlaceOutside(const CString& value) {
  // Works on a copy with backslashes turned into slashes, so "..\x.txt" and "../x.txt" are judged
  // alike. "c:\Users\x.cup" becomes "c:/Users/x.cup" and is caught by the ":/" at index 1, while
  // "Q:FA,W:MD" has ":F" there and passes.
  CString text = value;
  text.Trim();
  text.Replace('\\', '/');
  if (text.Left(1) == "/" || text.Left(1) == "~" || text.Mid(1, 2) == ":/") return true;
  // The added slashes make a ".." at either end look like one in the middle: ".." becomes "/../".
  // A name that merely contains two dots, such as "a..b", does not match.
  const CString framed = "/" + text + "/";
  return framed.Find("/../") >= 0;
}

}  // namespace

// Returns TRUE on every path; what went wrong is kept by SetDataErrors and SetTilesIncomplete.
BOOL FSetupApp::InstallCharts() {
  const CString projections = PathMake(setupFolder_, "Project", "csv");
  if (PathExists(projections)) FileCopy(projections, PathMake(installFolder_, "Project", "csv"), nullptr);
  const CString definitions = PathCombine(installFolder_, kDefinitionsName);
  // A first installation gets an empty definitions file before the manager loads it. An existing
  // one is left as it is, because it holds the user's keys.
  if (!PathExists(definitions) && !platform::ReplaceFileContents(definitions, "", 0)) SetDataErrors();
  FChartManager destination(definitions, PathCombine(installFolder_, "Charts"), "DEST");
  FChartManager source(PathCombine(setupFolder_, kDefinitionsName), setupFolder_, "SOURCE");
  if (!destination.Load() || !source.Load()) {
    SetDataErrors();
    return TRUE;
  }
  for (POSITION at = chosenComponents_.GetHeadPosition(); at;)
    InstallChart(&source, &destination, chosenComponents_.GetNext(at));
  // Runs whatever became of the chosen charts, since InstallChart reports no result to this loop.
  InstallDefaultChart(&source, &destination);
  return TRUE;
}

// The order matters. The folders come first, then the definition keys, then a reload that lets the
// new chart be selected, then its files and tiles, and last the remaining keys.
void FSetupApp::InstallChart(FChartManager* source, FChartManager* destination, const CString& name) {
  if (!source || !destination) return;
  // A chart its definition refused (its message shown as the medium was read) is left out.
  FChartProfileMap* sourceProfile = source->GetChartProfile();
  // A section without a chart in the list is one that was refused. A name with no section at all
  // goes on to Select, and when that fails the chart is skipped without noting a data error.
  if (!source->GetChartList().FindChart(name, TRUE) && sourceProfile && sourceProfile->HasSection(name)) {
    SetDataErrors();
    return;
  }
  if (!source->Select(name, FALSE) || !source->GetCurrentChart()) return;
  FChart* medium = source->GetCurrentChart();
  const CString folder = PathCombine(PathCombine(installFolder_, "Charts"), medium->GetChartFolder());
  // Made before any key is written, so a chart whose folders cannot be made adds nothing to the
  // installed definitions.
  if (!setup::MakeFolders(folder) || !setup::MakeFolders(PathCombine(folder, "Tiles")) || !setup::MakeFolders(RefdataOf(folder))) {
    SetDataErrors();
    return;
  }
  FChartProfileMap* from = source->GetChartProfile();
  FChartProfileMap* to = destination->GetChartProfile();
  if (from && to)
    for (const char* key : kReplacedKeys)
      if (!to->WriteString(name, key, from->GetString(name, key, CString()))) SetDataErrors();
  // Loaded again because the chart's definition has only just been written; Select needs it in the
  // destination's own list.
  if (!destination->Load() || !destination->Select(name, FALSE) || !destination->GetCurrentChart()) return;
  FChart* installed = destination->GetCurrentChart();
  if (FChartTileManager* tiles = installed->GetTileManager()) tiles->BuildTiles(CString());
  if (!CopyChartData(medium, installed)) SetDataErrors();
  // A medium without the chart's backdrop (a chart laid out elsewhere on it) cannot give the
  // chart its tiles: the user learns which file it lacks, in place of tiles merely incomplete.
  const CString backdrop = PathCombine(medium->GetTilesFolder(), kBackdropLayer);
  if (!PathExists(backdrop)) {
    FMessage::WithTwoArguments(kIdsChartMissingOnMedium, backdrop, name).ShowWarning();
    SetDataErrors();
  } else if (!MakeMapTiles(installed)) {
    SetTilesIncomplete();
  }
  // Comes after the reference page on purpose. The page may have written "Waypoints" and
  // "AirspaceLayer", and since CopyChartSection skips keys already present, the medium's values do
  // not replace them.
  if (!CopyChartSection(source, destination, name)) SetDataErrors();
}

// Makes up to three separate copies: the user's choice of reference files, the NOTAM files and the
// backdrop. Each is tried even when an earlier one failed, and one failure is enough for FALSE.
BOOL FSetupApp::CopyChartData(FChart* source, FChart* installed) {
  if (!source) {
    ReportLogic("Setup:CpyChrtData:E001A", CString());
    return FALSE;
  }
  if (!installed) {
    ReportLogic("Setup:CpyChrtData:E001B", CString());
    return FALSE;
  }
  // Cancelling the page also counts as not copied, but the other two copies still follow.
  BOOL copied = FCopyReferenceData(source, installed, m_pMainWnd).DoModal() == IDOK;
  const CString from = RefdataOf(source->GetFolder());
  const CString to = RefdataOf(installed->GetFolder());
  FStringList notams;
  // Only files the medium has are listed, so a missing one is no failure.
  for (const char* name : kNotamFiles)
    if (PathExists(PathCombine(from, name))) notams.AddTail(name);
  if (!notams.IsEmpty() && !FCopyFilesDialog(notams, from, to, CString(), m_pMainWnd).RunModal()) copied = FALSE;
  // MakeMapTiles looks for this layer in the installed chart's folder, so it has to be copied
  // before the tiles are made. InstallChart deals with a medium that lacks it.
  if (PathExists(PathCombine(source->GetTilesFolder(), kBackdropLayer))) {
    FStringList backdrop;
    backdrop.AddTail(kBackdropLayer);
    if (!FCopyFilesDialog(backdrop, source->GetTilesFolder(), installed->GetTilesFolder(), CString(), m_pMainWnd).RunModal())
      copied = FALSE;
  }
  return copied;
}

BOOL FSetupApp::MakeMapTiles(FChart* installed) {
  // Tests the installed copy, not the medium's: if copying the backdrop failed and none was there
  // before, no tile page opens.
  if (!installed || !PathExists(PathCombine(installed->GetTilesFolder(), kBackdropLayer))) return FALSE;
  return FMakeTilesDialog(installed, m_pMainWnd).DoModal() == IDOK;
}

// Fills gaps only. FALSE means that at least one value was refused; the other keys are still
// copied, and a missing profile counts as nothing to do.
BOOL FSetupApp::CopyChartSection(FChartManager* source, FChartManager* destination, const CString& name) {
  FChartProfileMap* from = source ? source->GetChartProfile() : nullptr;
  FChartProfileMap* to = destination ? destination->GetChartProfile() : nullptr;
  if (!from || !to) return TRUE;
  BOOL whole = TRUE;
  const FStringList keys = ProfileGetSectionKeys(*from, name);
  for (POSITION at = keys.GetHeadPosition(); at;) {
    const CString key = keys.GetNext(at);
    // With "Colour = blue" installed and "Colour = red" on the medium, blue stays. The test comes
    // before the check of the value, so a refused value matters only for a key the installation
    // lacks.
    if (to->HasKey(name, key)) continue;
    const CString value = from->GetString(name, key, CString());
    // The medium may name files only inside the installation.
    if (NamesAPlaceOutside(value)) {
      whole = FALSE;
      continue;
    }
    to->WriteString(name, key, value);
  }
  return whole;
}

// Unlike InstallChart this shows no page and works without selecting a chart: both folders are
// built from the charts folders and the loaded name.
void FSetupApp::InstallDefaultChart(FChartManager* source, FChartManager* destination) {
  const CString name = StrLoad(kIdsDefaultChart);
  const CString folder = PathCombine(PathCombine(installFolder_, "Charts"), name);
  if (!setup::MakeFolder(folder) || !setup::MakeFolder(PathCombine(folder, "Tiles")) ||
      !setup::MakeFolder(RefdataOf(folder))) {
    SetDataErrors();
    return;
  }
  const CString from = RefdataOf(PathCombine(source->GetChartsFolder(), name));
  const CString to = RefdataOf(PathCombine(destination->GetChartsFolder(), name));
  const CString waypoints = PathMake(to, "empty", "wpt");
  for (const char* extension : {"wpt", "tsk"}) {
    const CString target = PathMake(to, "empty", extension);
    // An "empty" file already there is kept, even if the user has since put something into it.
    if (!PathExists(target) && !FileCopy(PathMake(from, "empty", extension), target, nullptr)) SetDataErrors();
  }
  FChartProfileMap* profile = destination->GetChartProfile();
  // Written before the section is copied, so the installed path takes precedence over a
  // "Waypoints" value from the medium. A value the user already has is kept.
  if (profile && !profile->HasKey(name, "Waypoints") && !profile->WriteString(name, "Waypoints", waypoints))
    SetDataErrors();
  if (!CopyChartSection(source, destination, name)) SetDataErrors();
}

// Only fills in values that are still empty, so settings from an earlier installation survive.
void FSetupApp::SetImportPaths() {
  if (!softwareChosen_ || !installedProfile_) return;
  FProfileMap& profile = *installedProfile_;
  const CString recent = FRegistryMRUItem(GetSetupField("SOFTWARE", 1)).GetRecentFile(1);
  if (!ProfileWriteStringIfEmpty(profile, "PATHS", "Flight", recent)) SetDataErrors();
  if (!ProfileWriteStringIfEmpty(profile, "PATHS", "Import", platform::GetHomeFolder() + "/")) SetDataErrors();
  FProfileMap charts;
  // Read from the installed file, so the charts written by InstallCharts can be chosen if that has
  // run first.
  charts.Load(PathCombine(installFolder_, kDefinitionsName), TRUE);
  FStringList names;
  charts.GetSectionNames(names);
  // Without the preferred chart the first section name is taken, and with no sections at all the
  // selection is an empty string.
  const CString selection = names.Contains(kPreferredChart, TRUE) ? CString(kPreferredChart) : names.IsEmpty() ? CString() : names.GetHead();
  if (!ProfileWriteStringIfEmpty(profile, "CHART", "Selection", selection)) SetDataErrors();
}
