#pragma once
// The running program with a waypoint file of three sites of the first chart and the task
// through them current: what the task briefing's tests and its benchmark print.
#include <fstream>
#include <string>

#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "messages/update_hints.h"
#include "platform/testing/file_dialog_script.h"
#include "tasks/task.h"
#include "tests/running_program.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints/waypoints.h"

namespace running_program {

// Three sites of the first chart, as a CUP file gives them.
inline constexpr const char* kBriefingSites =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    "\"Lasham\",\"LAS\",UK,5111.250N,00101.950W,188.0m,5,090,1200.0m,\"131.030\",\"Gliding centre\"\r\n"
    "\"Dunstable\",\"DUN\",UK,5152.000N,00032.900W,152.0m,5,060,900.0m,\"\",\"\"\r\n"
    "\"Nympsfield\",\"NYM\",UK,5142.810N,00217.028W,213.0m,5,040,800.0m,\"\",\"\"\r\n";

class BriefingTaskProgram : public ClockedProgram {
 protected:
  // The program with the three sites as its chart's waypoints; null when the program or the
  // waypoint file is missing.
  FSkorvelanDoc* StartWithSites() {
    FSkorvelanDoc* document = StartProgram();
    if (!document) return nullptr;
    platform::testing::ChooseFiles({programFolder.File("pilot.wpt")});
    Command(kCmdNewWaypointFile);
    FWaypoints* table = document->GetChartWaypoints();
    if (!table) return nullptr;
    const std::string sites = programFolder.File("sites.cup");
    std::ofstream(sites, std::ios::binary) << kBriefingSites;
    FWaypointMerge(sites.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows()).Merge(table, FWaypointMergeSettings());
    document->UpdateAllViews(nullptr, kHintWaypointsChanged);
    Run(200);
    return document;
  }
  // Null when the program, the waypoint file or a site of the task is missing.
  FSkorvelanDoc* StartWithTask() {
    FSkorvelanDoc* document = StartWithSites();
    if (!document) return nullptr;
    auto* task = new FTask(FALSE, document->GetProjectionId());
    for (const char* label : {"LAS", "DUN", "NYM"})
      if (!task->AppendWaypointByLabel(document->GetChartWaypoints(), label)) {
        delete task;
        return nullptr;
      }
    task->MakeName(TRUE);
    document->SetCurrentTask(task, nullptr);
    Run(200);
    return document;
  }
};

}  // namespace running_program
