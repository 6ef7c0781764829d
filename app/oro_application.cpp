/*
 * Starts the library first and builds the projections only if that succeeded; a failure of either
 * step makes OnInit return 0.
 */
#include "app/oro_application.h"

#include "foundation/file.h"

int ROroApplication::OnInit(const CString& logPath, const FItemList* subjects) {
  if (!FApplication::OnInit(logPath, subjects)) return 0;
  return BuildProjections() ? 1 : 0;
}

BOOL ROroApplication::BuildProjections() { return projections_.Build(GetProgramFolder()); }

ROroApplication* GetOroApplication() { return dynamic_cast<ROroApplication*>(GetApplication()); }
