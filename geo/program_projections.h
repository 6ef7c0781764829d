#pragma once
// FProgramProjections: the program's projections as its program folder defines them, built
// once at start-up and read-only after (so any thread may look one up without a lock). The
// program's application object holds one and serves it as the program's list.
#include "foundation/pointer_list.h"
#include "geo/projection_list.h"
#include "platform/core/cstring.h"

class FProjection;

class FProgramProjections : public FProjectionList {
 public:
  FProgramProjections() = default;
  ~FProgramProjections() override;

  // Mercator (id 2), the default Transverse Mercator (id 3), each "Transverse Mercator" line
  // of the folder's "Project.csv" (after its heading line), the British national grid (id 0);
  // then every projection's grid bounds. False, with a memory error, when the list is empty.
  BOOL Build(const CString& programFolder);
  // The first projection of the list whose id equals the low 16 bits; none when there is none.
  FProjection* FindProjection(DWORD id) const override;
  const FObjectList& GetProjections() const { return projections_; }
  // This list becomes the program's until it is destroyed; the first installed stays.
  void InstallAsProgramList() { Install(); }

 private:
  FObjectList projections_;
};
