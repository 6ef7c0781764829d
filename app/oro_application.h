#pragma once
// ROroApplication: the application base class of the program's own application object. It
// holds the program's projections (geo/program_projections.h), built once at start-up right
// after the library start and read-only afterwards (so any thread may look a projection up
// without a lock).
#include "geo/program_projections.h"
#include "messages/application.h"

class FProjection;

class ROroApplication : public FApplication {
 public:
  // The process's application serves the program's projections.
  explicit ROroApplication(LPCTSTR appName = nullptr) : FApplication(appName) {
    if (FRunLog::IsInstalled()) projections_.InstallAsProgramList();
  }
  ~ROroApplication() override = default;

  // The library start-up, then the projections; false when the program cannot start.
  int OnInit(const CString& logPath, const FItemList* subjects = nullptr) override;
  // The projections the program folder defines (FProgramProjections::Build).
  BOOL BuildProjections();
  FProjection* FindProjection(DWORD id) const { return projections_.FindProjection(id); }
  const FObjectList& GetProjections() const { return projections_.GetProjections(); }

 private:
  FProgramProjections projections_;
};

// The application object as the application base, or none.
ROroApplication* GetOroApplication();
