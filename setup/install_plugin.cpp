// A plug-in setup: a further tile set for a chart that an earlier installation put in place,
// offered on the plug-in page beside the tiles already installed.
#include <memory>

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "foundation/file_type_ids.h"
#include "foundation/folders.h"
#include "foundation/main_window_progress.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "platform/sys/paths.h"
#include "setup/plugin_photomap_dialog.h"
#include "setup/setup_app.h"
#include "setup/setup_paths.h"
#include "setup/string_ids.h"
#include "storage/file_lists.h"

namespace {

constexpr const char* kChartDefinitions = "charts.ini";
// The installation's topographic tiles carry their style in their title: a plug-in tile's base
// tile is there when the cell has either.
constexpr const char* kTopographicStyles[] = {"track", "briefing"};

// The installation an INSTALL run remembered, else the folder it proposes; with a final '/'.
CString PluginInstallFolder() {
  CString folder = FSetupApp::GetRememberedInstallFolder();
  if (folder.IsEmpty()) folder = platform::ExpandHomeFolder("~/Skorvelan");
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/') folder += '/';
  return folder;
}

// Whether the installed chart's "Tiles" holds a base tile of the plug-in tile's cell.
BOOL HasBaseTile(const CString& installedTiles, const CString& pluginName, const CString& tileSet) {
  const CString base = PathRemoveTitleSuffix(PathCombine(installedTiles, pluginName), tileSet, '-');
  if (PathExists(base)) return TRUE;
  for (const char* style : kTopographicStyles)
    if (PathExists(PathAddToTitle(base, style, '-'))) return TRUE;
  return FALSE;
}

}  // namespace

BOOL FSetupApp::InstallPlugin() {
  installFolder_ = PluginInstallFolder();
  if (!FMessage::WithTwoArguments(kIdsPluginConfirm, StrLoad(kIdsProductCaption), installFolder_).AskYesNo()) return FALSE;
  const CString definitions = PathCombine(installFolder_, kChartDefinitions);
  if (!PathExists(definitions)) {
    FMessage::WithArgument(kIdsPrerequisiteNotFound, definitions).ShowWarning();
    return FALSE;
  }
  FChartManager source(PathCombine(setupFolder_, kChartDefinitions), setupFolder_, "SOURCE");
  FChartManager destination(definitions, PathCombine(installFolder_, "Charts"), "DEST");
  if (!source.Load() || !destination.Load()) return FALSE;
  const CString name = GetSetupField("CHART", 1);
  if (!destination.GetChartProfile() || !destination.GetChartProfile()->HasSection(name)) {
    FMessage::WithArgument(kIdsPrerequisiteNotFound, name).ShowWarning();
    return FALSE;
  }
  if (!source.Select(name, FALSE) || !destination.Select(name, FALSE)) return FALSE;
  FChart* medium = source.GetCurrentChart();
  FChart* installed = destination.GetCurrentChart();
  if (!medium || !installed || !medium->GetTileManager() || !installed->GetTileManager()) return FALSE;
  const CString tileSet = GetSetupField("CHART", 2);
  medium->GetTileManager()->BuildTiles(tileSet);
  installed->GetTileManager()->BuildTiles(tileSet);

  SendProgressBegin(0, 0);
  const FFileList tiles(medium->GetTilesFolder(), kFileTypeMapTile);
  int missing = 0;
  for (POSITION at = tiles.GetHeadPosition(); at;)
    if (!HasBaseTile(installed->GetTilesFolder(), tiles.GetNext(at), tileSet)) ++missing;
  SendProgressEnd();
  if (missing > 0 &&
      !FMessage::WithArgument(kIdsPrerequisitesMissing,
                              StrCountPhraseFromId(missing, kIdsTopographicTile, static_cast<int>(tiles.GetCount()), true))
           .AskYesNo())
    return FALSE;

  FPluginPhotomapDialog page(medium, installed, GetSetupField("SETUP", 2), m_pMainWnd);
  page.DoModal();
  // A failed tile copy is told in the completion message, not lost with the page.
  if (page.HasCopyErrors()) SetDataErrors();
  return TRUE;
}
