#pragma once
// FCommandCursor: walks a command list keeping the pen point, the end of the last command
// passed that has one (circles, polygons, labels and texts leave it as it is), and hands it
// to the command operations that need a segment start. FCommandUpdator is the cursor that
// removes commands while walking; a removal steps back to the command before.
#include "foundation/list_cursor.h"
#include "geo/grid_arc.h"
#include "geo/scale.h"

class FBuffer;
class FCommand;
class FCommandList;
class FDWORDList;

class FCommandCursor : public FConstantCursor {
 public:
  explicit FCommandCursor(const FCommandList* list);
  FCommandCursor(const FCommandCursor& other) = default;
  FCommandCursor& operator=(const FCommandCursor& other) = default;
  ~FCommandCursor() override = default;

  // Takes the current command's end as the pen point when it has one, then moves on; after
  // the end the next call starts again at the head, the pen point kept.
  BOOL Next();
  BOOL FindNextOfType(LONG type);
  BOOL FindNextOfTypes(const FDWORDList& types);
  // Whether the next command round the list, from the one after this and never this one,
  // that carries a start-direction flag leaves northward.
  int NextStartHeadsNorth() const;

  FCommand* GetCurrentCommand() const;
  const FGridPoint& GetPenPoint() const { return pen_; }

  // The current command's values, with the pen point as its segment start.
  LONG GetCurrentType() const;
  DWORD GetCurrentFlags() const;
  FCommand* CloneCurrent() const;
  double GetCurrentRadius() const;
  int WriteCurrent(FBuffer* buffer) const;
  FScale GetCurrentScale() const;
  FGridCircle GetCurrentCircle() const;
  FCommand* ReverseCurrent() const;
  FCommand* StartCurrentAt(const FGridPoint& point, double tolerance) const;
  FGridLine GetCurrentLine() const;
  FGridArc GetCurrentArc() const;
  FGridPoint GetCurrentStartPoint() const;
  FGridPoint GetCurrentEndPoint() const;
  FGridPoint GetCurrentCentre() const;
  FGridRect GetCurrentBounds() const;
  void SetCurrentDirectionFlags();

  CString Dump(const CString& detail) override;

 private:
  FGridPoint pen_;
};

class FCommandUpdator : public FCommandCursor {
 public:
  explicit FCommandUpdator(FCommandList* list) : FCommandCursor(list) { IsUpdator = TRUE; }
};
