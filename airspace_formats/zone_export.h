#pragma once
// The zone export: one zone's definition as XML text, for checking what the program made of a
// zone (an airway segment's cross-sections included). Written whole: a failed write
// keeps the old file.
#include "platform/core/types.h"

class FAirspaceEntity;
class FTextFile;
class FProjection;
class FReportSink;

// The zone the entity is or belongs to: the header comments ("Zone '%1' exported at '%2'",
// the limits and type), the zone element, its drawing and, for a segment, its cross-sections.
// FALSE at the first failed write; nothing (TRUE) without a chart airspace or a zone. The
// cross-sections' places go through the projection (the chart's).
BOOL ExportZoneDrawingCommands(FTextFile& file, FAirspaceEntity* entity, const FProjection* projection);

// Asks for the path (from the chart's "AirspaceExport", stored again), writes the file and
// tells the sink I0120. An entity under no zone gets a warning and no file. 1 when written.
int ExportZone(FAirspaceEntity* entity, FReportSink& sink);
