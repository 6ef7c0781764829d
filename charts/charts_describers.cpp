/*
 * Builds the trace texts of charts and tiles by joining their parts with blanks inside one pair of
 * angle brackets. The pointer versions add only the null case.
 */
#include "charts/charts_describers.h"

#include "charts/chart.h"
#include "charts/oro_tile.h"
#include "geo/geo_describers.h"
#include "geo/geo_rect.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

CString StrDescribeChartFields(const FChart& chart) {
  return StrAngleBracket(StrJoin(StrTraceText(chart.GetFolder()), StrDescribeGeoRect(chart.GetGeoRect())), CString());
}

CString StrDescribeChart(const FChart* chart) { return chart ? StrDescribeChartFields(*chart) : StrDescribeNull(); }

CString StrDescribeFeatureFields(const ROroTile& tile) {
  CString item = StrDescribeItemFields(tile);
  // The item's text comes with its own brackets; they are stripped so that the flags land inside a
  // single pair, as in "<[x00020003] [131075] 'track' [0]>".
  return StrAngleBracket(StrJoin(StrStripAngleBrackets(item), StrTraceInt(static_cast<int>(tile.GetLoadFlags()))),
                         CString());
}

CString StrDescribeFeature(const ROroTile* tile) { return tile ? StrDescribeFeatureFields(*tile) : StrDescribeNull(); }
