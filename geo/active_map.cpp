/*
 * Keeps one program-wide pointer to the installed map in an atomic and answers chart questions
 * through it. Each chart answer loads the pointer afresh and fills a new ChartRead, whose starting
 * values stand when no map or chart is there.
 */
#include "geo/active_map.h"

#include <atomic>

namespace {

// Any thread that places a waypoint reads it.
std::atomic<const FActiveMap*> installedMap{nullptr};

struct ChartRead {
  bool found = false;
  WORD projectionId = 1;
  CString name;
};

ChartRead ReadActiveChart() {
  ChartRead chart;
  if (const FActiveMap* map = installedMap.load()) chart.found = map->ReadChart(chart.projectionId, chart.name);
  return chart;
}

}  // namespace

void InstallActiveMap(const FActiveMap* map) { installedMap.store(map); }

const FActiveMap* GetActiveMap() { return installedMap.load(); }

WORD ActiveChartProjectionId() { return ReadActiveChart().projectionId; }

bool HasActiveChart() { return ReadActiveChart().found; }

CString ActiveChartName() { return ReadActiveChart().name; }
