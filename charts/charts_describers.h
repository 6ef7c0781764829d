#pragma once
// Describers of charts and their map tiles for error details and traces, in the shapes of
// messages/object_describers.h; "<null>" for none.
#include "platform/core/cstring.h"

class FChart;
class ROroTile;

// The chart's folder, its geographic extent.
CString StrDescribeChartFields(const FChart& chart);
CString StrDescribeChart(const FChart* chart);
// The tile as an item (id in hexadecimal and decimal, name) without brackets, its load flags
// (1 the file was found, 2 it could not be read).
CString StrDescribeFeatureFields(const ROroTile& tile);
CString StrDescribeFeature(const ROroTile* tile);
