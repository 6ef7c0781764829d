#pragma once
// FTask: a task, a named sequence of turn points, kept in the grid of its projection.
#include "foundation/object.h"

class FTask : public FObject {
 public:
  // An empty task; owner 0 and the projection id of the flight it belongs to.
  FTask(LONG owner, WORD projectionId) : owner_(owner), projectionId_(projectionId) {}

  WORD GetProjectionId() const { return projectionId_; }
  LONG GetOwner() const { return owner_; }
  CString GetName() const { return name_; }
  void SetName(const CString& name) { name_ = name; }

 private:
  LONG owner_;
  WORD projectionId_;
  CString name_;
};
