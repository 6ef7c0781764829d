#pragma once
// What the flight content writers share: value-table labels, heights in the user's units, the
// program site's addresses, document colours, layer line widths and the thermal analysis.
#include <vector>

#include "platform/core/cstring.h"

class CFlight;
class FFixCursor;
class FThermalAnalysis;
class FThermalResult;
class FStringList;
class FGeoPoint;

// Styles the track and annotation sections share.
inline constexpr char kKmlAirStyle[] = "TrackAirStyle";
inline constexpr char kKmlThermalStyle[] = "ThermalStyle";

class FDocument;
class FTask;

// Whether the task has at least one leg.
bool KmlTaskHasLeg(const FTask* task);

// The name of a leg's placemark: "takeoff" (0), "landing" (-1), else "leg" and its number.
CString KmlLegName(LONG leg);
// The label of a value table: the noun title-cased, then ":".
CString KmlLabel(UINT nounId);
CString KmlWithoutWhiteSpace(CString text);
// The address of a file on the program's own site.
CString KmlSiteAddress(const CString& file);
// Document colours of the styles: the flight (information, fixes, air track), the ground track,
// the task and its events.
inline constexpr LONG kKmlFlightColourId = 3;
inline constexpr LONG kKmlGroundColourId = 4;
inline constexpr LONG kKmlTaskColourId = 11;

// The flight's thermal analysis (the head of its list); null without one.
const FThermalAnalysis* KmlThermalAnalysis(const CFlight* flight);
// Its results in order, none missing; empty without an analysis.
std::vector<const FThermalResult*> KmlThermalResults(const CFlight* flight);

// The document's colour of the id as KML colour text with the alpha; black without a document.
CString KmlDocumentColour(const FDocument* document, LONG colourId, int alpha);
// The line width of a map layer's style option ("MAP LAYER STYLES"): half the second number of
// its second item, plus 1.5.
double KmlLayerLineWidth(const CString& key, const CString& fallback);
// Metres in the units of "TaskDistance" with the units' label.
CString KmlTaskDistance(double metres);

// The fix's height (with the flight's offset), in whole metres and as the user's height text;
// the short form has "'" for "ft" and no white space.
struct FKmlHeight {
  explicit FKmlHeight(const FFixCursor& fix);
  LONG metres;
  CString text;
  CString shortText;
};

// A point placemark's body at the position with the height as absolute altitude, up to the
// opening of its description.
void KmlAbsolutePointLines(FStringList& lines, const FGeoPoint& position, LONG metres);
