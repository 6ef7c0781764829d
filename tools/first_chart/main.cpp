// make-first-chart <sources> <world sources> <data folder>: writes the first chart and the world
// chart from the sources that extract_sources.py made (tools/make-first-chart runs both), then
// renders their raster tiles from the backdrops written, as the setup program does when it
// installs a chart.
// make-first-chart --tiles <data folder>: renders the tiles of the charts already there.
// make-first-chart --reference <data folder>: writes the charts' empty reference data only.
// Exit status 0 when every file was written.
#include <cstdio>
#include <string>

#include "app/oro_application.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "map/first_chart.h"
#include "map/map_document.h"
#include "map/world_chart.h"
#include "platform/mfc/win_app.h"
#include "platform/sys/paths.h"
#include "setup/work_backdrop.h"
#include "tools/first_chart/empty_reference_data.h"

namespace {

// Every tile of the data folder's charts.
BOOL MakeTiles(const CString& dataFolder) {
  FChartManager manager(PathCombine(dataFolder, "charts.ini"), PathCombine(dataFolder, "Charts"), "Charts");
  if (!manager.Load() || manager.GetChartList().GetCount() == 0) return FALSE;
  for (int i = 0; i < static_cast<int>(manager.GetChartList().GetCount()); ++i) {
    FChart* chart = manager.GetChartList().GetAt(i);
    chart->GetTileManager()->BuildTiles(CString());
    FWorkBackdrop backdrop(chart);
    if (!backdrop.MakeTiles(nullptr)) return FALSE;
  }
  return TRUE;
}

// Runs inside the window system's start-up, as the programs do, so that text can be drawn.
class FirstChartMaker : public ROroApplication {
 public:
  FirstChartMaker(const char* sources, const char* worldSources, const char* dataFolder)
      : sources_(sources), worldSources_(worldSources), dataFolder_(dataFolder) {}

  BOOL InitInstance() override {
    // The library starts as the program does, from the profile beside the tool: an empty
    // one, so that no option differs from its default and none is reported missing.
    FProfileMap profile;
    if (!profile.Load(PathCombine(platform::GetProgramFolder(), "profile.ini"), FALSE) || !profile.Save()) return FALSE;
    if (!OnInit("")) return FALSE;
    StartGdiPlus();
    ROroDocument document;
    if (!document.OnNewDocument()) return FALSE;
    SetDefaultDocument(&document);
    const FStringOption style("MAP LAYER STYLES", "Backdrop", CString());
    const CString before = style.GetValue();
    if (sources_ == "--reference") {
      made_ = empty_reference_data::Make(*this, dataFolder_);
    } else {
      const bool tilesOnly = sources_ == "--tiles";
      made_ = (tilesOnly || (first_chart::Make(sources_, dataFolder_) && world_chart::Make(worldSources_, dataFolder_))) &&
              MakeTiles(dataFolder_);
      if (made_ && !tilesOnly) made_ = empty_reference_data::Make(*this, dataFolder_);
    }
    style.SetValue(before);
    ShutdownGdiPlus();
    SetDefaultDocument(nullptr);
    return FALSE;
  }
  int ExitInstance() override {
    if (!made_) std::fputs("make-first-chart: the chart could not be written\n", stderr);
    return made_ ? 0 : 1;
  }

 private:
  CString sources_;
  CString worldSources_;
  CString dataFolder_;
  BOOL made_ = FALSE;
};

}  // namespace

int main(int argc, char** argv) {
  const bool oneStep = argc == 3 && (std::string(argv[1]) == "--tiles" || std::string(argv[1]) == "--reference");
  if (argc != 4 && !oneStep) {
    std::fputs("usage: make-first-chart <sources> <world sources> <data folder>\n", stderr);
    std::fputs("       make-first-chart --tiles <data folder>\n", stderr);
    std::fputs("       make-first-chart --reference <data folder>\n", stderr);
    return 2;
  }
  FirstChartMaker maker(argv[1], oneStep ? "" : argv[2], argv[argc - 1]);
  return AfxWinMain(argc, argv);
}
