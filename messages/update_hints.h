#pragma once
// The update hints: what a document tells its views (OnUpdate) and a map window its layers
// changed. Each number has one name here; where senders use a number for more than one thing,
// the comment says so. A coded hint carries a sub-code in its high word (the views switch on the
// low word); the hint object usually names the layer (its id) or the thing that changed.
#include "platform/core/types.h"

inline constexpr LPARAM kHintPointerGone = 0;        // the pointer left the map or barograph; a plain refresh
inline constexpr LPARAM kHintBuildLayer = 1;         // a new window's layers build their features
inline constexpr LPARAM kHintChartChanged = 2;       // the current chart changed: layers reset (a NOTAM view closes)
inline constexpr LPARAM kHintShowExtent = 3;         // zoom to the document's extent to show
inline constexpr LPARAM kHintDialogClosed = 4;       // a layer's dialog or editor closed: its marks and selection go
inline constexpr LPARAM kHintLayerReloaded = 5;      // a layer read again or cleared; object: its name's string id
inline constexpr LPARAM kHintMapExtent = 6;          // the main map shows another extent
inline constexpr LPARAM kHintZoom = 7;               // zoom by the sub-code in the hint object
inline constexpr LPARAM kHintOfferFix = 8;           // a fix marked, offered to the layers
inline constexpr LPARAM kHintOfferObject = 9;        // an entity, zone or result to show, offered to the layers
inline constexpr LPARAM kHintOfferRecord = 10;       // a waypoint record number to show
inline constexpr LPARAM kHintZoneShown = 12;         // a task zone shown
inline constexpr LPARAM kHintChartBackdrop = 13;     // the chart's backdrop changed: the backdrop rebuilds
inline constexpr LPARAM kHintDrawingsCleared = 14;   // a drawing collection was emptied
inline constexpr LPARAM kHintLayerShown = 15;        // shown flags or the active layer; object: the first changed layer
inline constexpr LPARAM kHintLayerShading = 16;      // a layer's shading (the flight's style) cycled
inline constexpr LPARAM kHintLayerFilter = 17;       // a layer's filter cycled
inline constexpr LPARAM kHintLayerColour = 18;       // a layer's colours or look saved
inline constexpr LPARAM kHintLayerLine = 19;         // a layer's line style
inline constexpr LPARAM kHintLayerEmphasis = 20;     // step the emphasis
inline constexpr LPARAM kHintLayerStyle = 21;        // a layer's presentation profile changed; object: the layer
inline constexpr LPARAM kHintLabelPlaced = 22;       // an airspace label moved by the editor
inline constexpr LPARAM kHintLabelMoved = 23;        // an airspace label moved on the map
inline constexpr LPARAM kHintSelectEntity = 24;      // select an entity in its layer
inline constexpr LPARAM kHintRedraw = 25;            // redraw the map
inline constexpr LPARAM kHintToolEnded = 26;         // a map tool ended; the tool kind in the high word
inline constexpr LPARAM kHintProcessStarted = 27;    // a process started (the collect dialog opened)
inline constexpr LPARAM kHintTaskDisplay = 28;       // the task's display changed (the collect dialog cancelled)
inline constexpr LPARAM kHintChangeNotice = 29;      // the document tells of a change
inline constexpr LPARAM kHintFeaturesGone = 30;      // every layer drops its features
inline constexpr LPARAM kHintFlightOpened = 31;      // a flight opened or shown
inline constexpr LPARAM kHintFlightsChanged = 32;    // the flights (or the temporary waypoints) changed, or closed
inline constexpr LPARAM kHintPerformanceChanged = 33;  // the task performance changed
inline constexpr LPARAM kHintThermalsGone = 34;      // the thermal results are gone
inline constexpr LPARAM kHintAnalysisShown = 35;     // thermals analysed again, or the performance shown anew
inline constexpr LPARAM kHintAirspaceReverted = 36;  // the airspace reverted; transits and briefings rebuild
inline constexpr LPARAM kHintReplayBegun = 37;
inline constexpr LPARAM kHintReplayStepped = 38;     // also: transient marks go
inline constexpr LPARAM kHintReplaySteppedBack = 39;  // also: transient marks go, with the last ones
inline constexpr LPARAM kHintReplayStopped = 40;
inline constexpr LPARAM kHintFixPointed = 41;        // the fix under the pointer
inline constexpr LPARAM kHintTrackSelection = 42;    // the selected fixes of a flight changed
inline constexpr LPARAM kHintResultPointed = 43;     // a thermal result under the pointer
inline constexpr LPARAM kHintResultChosen = 44;      // a thermal result chosen
inline constexpr LPARAM kHintSelectForProcess = 45;  // the airspace layer selects a label's feature for the editor
inline constexpr LPARAM kHintMarkLabel = 46;         // the airspace layer marks a label
inline constexpr LPARAM kHintWaypointsChanged = 47;  // the waypoint table or file changed
inline constexpr LPARAM kHintTaskChanged = 48;       // another current task
inline constexpr LPARAM kHintTaskEdited = 49;        // the task edited or cancelled, or its layer's profile changed
inline constexpr LPARAM kHintUnitsChanged = 50;      // units or headings changed: headings re-laid
inline constexpr LPARAM kHintClosedToChart = 51;     // the document closed back to the chart
inline constexpr LPARAM kHintFlightAltitude = 52;    // a flight's site altitude changed: its transits again
inline constexpr LPARAM kHintCopyBarograph = 53;     // copy the barograph to the clipboard
inline constexpr LPARAM kHintCopyInstruments = 54;   // copy the instruments' readings
inline constexpr LPARAM kHintCopyMap = 55;           // copy the map

// Coded hints: sub-code in the high word.
inline constexpr LPARAM kHintAirspaceNotice = 0x000C001D;  // the airspace changed; object: the change code (1)
inline constexpr LPARAM kHintNotamNotice = 0x000D001D;   // an airspace's NOTAMs changed; object: the code 1, 2, 4 or 8
inline constexpr LPARAM kHintMarkZone = 0x10018;         // select an entity: mark a zone
inline constexpr LPARAM kHintMeasure = 0x2001A;          // the measuring tool: object 0 resets, else mode bits re-read
inline constexpr LPARAM kHintPreviewZone = 0x3000C;      // a zone shown in a dialog's preview; object: the zone
