/*
 * Works out where the current chart keeps its NOTAM files and finds the download script. Each path
 * starts from the Refdata folder, looked up afresh on every call, so the results follow a change
 * of chart. Only the script has a fallback: a file prompt whose answer is kept in the chart's
 * settings.
 */
#include "notam/notam_reference_files.h"

#include "airspace/airspace.h"
#include "airspace/airspace_document.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "foundation/dword_option.h"
#include "foundation/file_type_ids.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "messages/str_build.h"
#include "notam/string_ids.h"
#include "ui/path_prompts.h"

namespace {

constexpr char kRefdataFolder[] = "Refdata";
constexpr char kScriptFile[] = "notam download script.txt";
constexpr char kAliasesFile[] = "notam aerodrome aliases.csv";
constexpr char kTextExtension[] = "txt";
constexpr char kScriptSetting[] = "NOTAMScript";
constexpr char kAskForScript[] = "TEST,NOTAMS,0,download";

}  // namespace

CString GetNotamRefdataFolder() {
  const FChart* chart = FAirspace::CurrentChart();
  return chart ? chart->GetFolderPath(kRefdataFolder) : CString();
}

CString GetNotamStatusPath() { return PathMake(GetNotamRefdataFolder(), StrLoad(kIdsNotamStatusFile), kTextExtension); }

CString GetNotamArchivePath() {
  return PathMake(GetNotamRefdataFolder(), StrLoad(kIdsNotamArchiveFile), kTextExtension);
}

CString GetNotamAliasesPath() { return PathCombine(GetNotamRefdataFolder(), kAliasesFile); }

CString GetNotamScriptPath() {
  const CString folder = GetNotamRefdataFolder();
  CString path = folder.IsEmpty() ? CString() : PathCombine(folder, kScriptFile);
  // The chart's own script wins without a prompt unless the option is set. The stored script is
  // not used unasked; it only gives the prompt its start.
  if (PathExists(path) && !FFlagOption(kAskForScript).IsSet()) return path;
  FChartManager* manager = CurrentChartManager();
  const CString stored = manager ? manager->ReadChartString(kScriptSetting, CString()) : CString();
  path = FInputPathPrompt(kFileTypeText, kIdsSelectNotamScript, stored).GetPath();
  // A cancelled prompt leaves the stored path as it was.
  if (!path.IsEmpty() && manager) manager->WriteChartString(kScriptSetting, path);
  return path;
}

// Looks only for the chart's own file: neither a script stored from the prompt nor the option
// counts.
BOOL UpdateNotamDownloadCommand() {
  const CString folder = GetNotamRefdataFolder();
  return !folder.IsEmpty() && PathExists(PathCombine(folder, kScriptFile));
}

CString MakeNotamArchiveFilePath(const CString& name, int fileTypeId) {
  const CString refdata = GetNotamRefdataFolder();
  // The folder shares its name with the archive file, so "notam archive" stands beside "notam
  // archive.txt".
  const CString folder = PathCombine(refdata, StrLoad(kIdsNotamArchiveFile));
  // Without a chart there is no folder to make, least of all in the current one.
  if (!refdata.IsEmpty()) PathMakeFolders(folder);
  return PathCombine(folder, PathAddTypeExtension(name, fileTypeId));
}
