#pragma once
// FShellDocument: what the frame and view bases ask of the program's document: the replay's
// keys and where the replay stands on the map, the extent that shows the work, the current
// activity and the flight a posted ticket stands for. The program's document serves it; the
// bases find it as the application's active document.
#include "platform/core/types.h"

class CObject;
class FGridPoint;
class FGridRect;
class FProcessManager;
struct MSG;

class FShellDocument {
 public:
  virtual ~FShellDocument() = default;
  // The replay takes its keys first: TRUE when it took this one.
  virtual BOOL PreTranslateReplayKey(const MSG* message) = 0;
  // Every open flight and the current task, widened by 2000 m on each side; without either the
  // current chart's rectangle, and undefined without a chart.
  virtual FGridRect GetWorkExtent() const = 0;
  virtual FProcessManager* GetProcessManager() const = 0;
  // The open flight a posted flight ticket stands for; null once it has left the list.
  virtual CObject* RedeemPostedFlight(LPARAM ticket) const = 0;
  // The current flight's position at the replay time; undefined without a replay, a current
  // flight or a fix at that time.
  virtual FGridPoint GetReplayPosition() const = 0;
  // The rectangle round that position and the fixes after it (forward) or before it, for as
  // long as it stays within the width and height; undefined without the position.
  virtual FGridRect GetReplayStretch(BOOL forward, double width, double height) const = 0;
};

// The application's active document as the shell sees it; none without one.
FShellDocument* GetShellDocument();
