#pragma once
// ROroApplication: the application base class of the program's own application object. It
// holds the projection list, built once at start-up right after the library start and
// read-only afterwards (so any thread may look a projection up without a lock).
#include "foundation/pointer_list.h"
#include "geo/projection_list.h"
#include "messages/application.h"

class FProjection;

class ROroApplication : public FApplication, public FProjectionList {
 public:
  // The process's application serves the program's projections.
  explicit ROroApplication(LPCTSTR appName = nullptr) : FApplication(appName) {
    if (FRunLog::IsInstalled()) FProjectionList::Install();
  }
  ~ROroApplication() override = default;

  // The library start-up, then the projections; false when the program cannot start.
  int OnInit(const CString& logPath, const FItemList* subjects = nullptr) override;
  // Mercator (id 2), the default Transverse Mercator (id 3), each "Transverse Mercator" line
  // of the program folder's "Project.csv" (after its heading line), the British national grid
  // (id 0); then every projection's grid bounds. False, with a memory error, when the list
  // is empty.
  BOOL BuildProjections();
  // The first projection of the list whose id equals the low 16 bits; none when there is none.
  FProjection* FindProjection(DWORD id) const override;
  const FObjectList& GetProjections() const { return projections_; }

 private:
  FObjectList projections_;
};

// The application object as the application base, or none.
ROroApplication* GetOroApplication();
