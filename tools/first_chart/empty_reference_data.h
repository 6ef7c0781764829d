#pragma once
// The empty reference data each shipped chart starts with: a waypoint file with its task store
// and an airspace layer file, stamped with the chart's projection, so that the program opens a
// chart without warning that it has none, and a pilot's merged waypoints and imported airspace
// have a file to go into. The "Default" chart gets its "empty.wpt" and "empty.tsk" the same way.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FApplication;

namespace empty_reference_data {

// Into "Charts/<folder>/Refdata" below the data folder, for every chart of its "charts.ini"
// ("<folder>.wpt", "<folder>.tsk", "<folder>.lyr") and for "Charts/Default" ("empty.wpt",
// "empty.tsk"). Files already there are kept. The application's default document is replaced
// while they are written. FALSE when a file cannot be written.
BOOL Make(FApplication& app, const CString& dataFolder);

}  // namespace empty_reference_data
