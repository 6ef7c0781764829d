/*
 * Makes a chart's raster tiles from its backdrop file. MakeTiles loads the backdrop onto one
 * off-screen bitmap through LoadOnto, then has MakeTopoTile render and save each cell in turn
 * until one falls short. The bitmap with its layer is shared by all the cells, so LoadOnto must
 * succeed before the first of them is made.
 */
#include "setup/work_backdrop.h"

#include "charts/chart.h"
#include "foundation/csv_list.h"
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "map/backdrop_layer.h"
#include "map/map_bitmap.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "platform/mfc/win_app.h"
#include "platform/sys/file_operations.h"
#include "setup/progress_to_window.h"
#include "setup/setup_messages.h"
#include "setup/setup_paths.h"
#include "setup/string_ids.h"
#include "setup/work_map_tile.h"

namespace {

// Order matters: files are saved in this order, and the last style is the one the option keeps.
// MakeTiles takes its expected number of files per cell from this list too.
constexpr char kStyles[] = "track,briefing";

}  // namespace

FWorkBackdrop::FWorkBackdrop(FChart* chart) : FBackdrop(chart, CString()) { SetName(StrConcatWord(GetName(), StrLoad(kIdsWorkWord))); }

int FWorkBackdrop::MakeTopoTile(ROroBitmap& bitmap, const CString& tilesFolder, int column, int row, CWnd* progress) {
  FChart* chart = GetChart();
  if (!chart) return 0;
  const FCSVList styles(CString(kStyles), FALSE);
  CWnd* shown = progress ? progress : AfxGetMainWnd();
  {
    // This tile is never rendered; it only supplies the name and the piece count for the progress
    // display.
    const FWorkMapTile counted(chart, column, row, FWorkMapTile::GetModeString());
    const CString caption = FMessage::WithArgument(kIdsMakingMapTile, counted.GetTileName()).GetText();
    // The total covers both styles, so a cell of 6 pieces announces 12 steps. The message carries
    // a pointer into the local caption, which is gone after this block.
    SendProgressTo(shown, WM_PROGRESS_BEGIN_TEXT, reinterpret_cast<WPARAM>(caption.GetString()),
         static_cast<LPARAM>(styles.GetCount()) * counted.CountPieces());
  }
  int saved = 0;
  for (int i = 0; i < styles.GetCount(); ++i) {
    const CString style = styles.GetAt(i);
    // The style reaches the drawing through this option and not as an argument, so it has to be
    // set before MakeTopoImages.
    FStringOption("MAP LAYER STYLES", "Backdrop", CString()).SetValue(style);
    FWorkMapTile tile(chart, column, row, FWorkMapTile::GetModeString());
    // Leaves the loop rather than the method, so that the progress end is still sent.
    if (!tile.MakeTopoImages(bitmap, progress)) break;
    // A cell titled W03N04A gives W03N04A-track and W03N04A-briefing.
    if (!tile.Save(PathMakeWithType(tilesFolder, tile.GetFileTitle() + "-" + style, kFileTypeMapTile))) break;
    ++saved;
  }
  SendProgressTo(shown, WM_PROGRESS_END, 0, 0);
  return saved;
}

BOOL FWorkBackdrop::LoadOnto(ROroBitmap& bitmap, CWnd* progress) {
  FChart* chart = GetChart();
  if (!chart) {
    ReportLogic("MkeTilesDlg:DoMkeTiles:E001A", CString());
    return FALSE;
  }
  const CString path = chart->GetBackdropPath();
  if (!platform::PathIsPresent(path)) {
    ReportLogic("MkeTilesDlg:DoMkeTiles:E003", path);
    return FALSE;
  }
  if (!Reload(path, kReloadClear | kReloadTables, progress)) return FALSE;
  auto* layer = new (std::nothrow) FBackdropLayer(nullptr, 0);
  if (!layer) {
    ReportMemory("MkeTilesDlg:DoMkeTiles:E004", CString());
    return FALSE;
  }
  BuildFeatures(layer, progress);
  // The bitmap's layer list owns the layer from here on, so nothing in this class deletes it.
  bitmap.GetLayers().SetOwnsElements(TRUE);
  bitmap.AddLayer(layer);
  return TRUE;
}

BOOL FWorkBackdrop::MakeTiles(CWnd* progress, const std::function<void(int column, int row)>& made) {
  FChart* chart = GetChart();
  if (!chart) {
    ReportLogic("MkeTilesDlg:DoMkeTiles:E001A", CString());
    return FALSE;
  }
  const CString tiles = chart->GetTilesFolder();
  if (tiles.IsEmpty()) {
    ReportLogic("MkeTilesDlg:DoMkeTiles:E002", CString());
    return FALSE;
  }
  ROroBitmap bitmap(chart);
  if (!LoadOnto(bitmap, progress)) return FALSE;
  const int styles = FCSVList(CString(kStyles), FALSE).GetCount();
  for (int column = 0; column < chart->GetColumnCount(); ++column) {
    for (int row = 0; row < chart->GetRowCount(); ++row) {
      if (MakeTopoTile(bitmap, tiles, column, row, progress) < styles) return FALSE;
      if (made) made(column, row);
    }
  }
  return TRUE;
}
