// Loading and unloading a chart: its heap, its tiles (built once) and its backdrop.
#include <new>

#include "charts/chart.h"
#include "charts/chart_backdrop.h"
#include "charts/chart_drawing_locks.h"
#include "charts/chart_tile_manager.h"
#include "charts/decoded_tile_cache.h"
#include "charts/oro_tile.h"
#include "charts/string_ids.h"
#include "foundation/heap.h"
#include "foundation/reporting.h"
#include "geo/string_ids.h"
#include "messages/application.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "platform/sys/file_operations.h"

namespace {

FChartBackdropFactory backdropFactory = nullptr;

}  // namespace

FChartBackdropFactory SetChartBackdropFactory(FChartBackdropFactory factory) {
  const FChartBackdropFactory previous = backdropFactory;
  backdropFactory = factory;
  return previous;
}

FChartBackdropFactory GetChartBackdropFactory() { return backdropFactory; }

void FChart::Load(BOOL withContents) {
  if (!tileManager_) return;
  if (!GetProjection()) FMessage::WithArgument(kIdsChartNoProjection, chartName_).ShowWarning();
  if (IsDefault()) return;
  heap_->Create(TRUE);
  if (!withContents) return;
  if (tileManager_->GetTileCount() == 0) {
    tileManager_->BuildTiles(CString());
    tileManager_->LoadTiles(CString());
  }
  if (tileManager_->HasPhotoTiles()) SetId(GetId() | kHasPhotoTiles);
  if (backdrop_) {
    backdrop_->ReloadTablesOnly();
    return;
  }
  // Logged only when a backdrop file was really read.
  if (BuildBackdrop(GetBackdropPath()) && backdrop_ && !backdrop_->GetFilePath().IsEmpty())
    if (FApplication* app = GetApplication())
      app->WriteLog(FMessage::WithTwoArguments(kIdsLayerLoaded, StrLoad(kIdsBackdropWord), backdrop_->GetFilePath()).GetText(), 0, FALSE);
}

void FChart::Unload() {
  // A drawing thread may be reading the pixels that go now.
  const FChartDrawingLocks drawing;
  pieceCache_->Clear();
  heap_->DestroyHeap();
}

BOOL FChart::BuildBackdrop(const CString& path) {
  backdrop_.reset();
  // No backdrop model installed: the chart shows its tiles alone.
  if (!backdropFactory) return FALSE;
  backdrop_ = backdropFactory(*this);
  if (!backdrop_) {
    ReportMemory("Chrt:BldBkdrp:E001", chartName_);
    return FALSE;
  }
  if (platform::PathIsPresent(path)) return backdrop_->Reload(path);
  return TRUE;
}
