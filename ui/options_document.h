#pragma once
// FOptionsDocument: what the option dialogs ask of the program's document: the printable map
// layers, the chart's strings and waypoints, the replay's pause and restart and the flights'
// thermal analysis. The program's document serves it; the dialogs find it as the application's
// active document.
#include "foundation/item_list.h"
#include "platform/core/cstring.h"

class CWnd;

class FOptionsDocument {
 public:
  virtual ~FOptionsDocument() = default;
  // The map layers that may be printed, and whether one of them is hidden.
  virtual FItemList GetPrintableLayers() const = 0;
  virtual BOOL IsLayerHidden(LONG id) const = 0;
  // The display name of the chart's waypoint of that name; FALSE when the chart has none such.
  virtual BOOL FindChartWaypoint(const CString& name, CString* displayName) const = 0;
  // The waypoint browser over the chart's waypoints; FALSE when nothing was chosen.
  virtual BOOL BrowseChartWaypoints(CWnd* parent, CString* name, CString* displayName) const = 0;
  // The current chart's string under the key, and setting it (the definitions file rewritten).
  virtual CString ReadChartString(const CString& key, const CString& fallback) const = 0;
  virtual BOOL WriteChartString(const CString& key, const CString& value) = 0;
  virtual void PauseReplay() = 0;
  virtual void RestartReplay() = 0;
  // The open flights' thermals analysed again.
  virtual void AnalyseThermals() = 0;
};

// The application's active document as the option dialogs see it; none without one.
FOptionsDocument* GetOptionsDocument();
