// The recorder's flight declaration read into an FDeclaration, and written back.
#include "import/declaration.h"
#include "import/volkslogger_dll.h"

// The recorder's values go into a plain FRecorderDeclaration first, so a refused call or a home
// position off the globe returns null before any FDeclaration is built. ReadFlightInfo has shown
// the reason by then.
std::unique_ptr<FDeclaration> FVolksloggerDLL::ReadDeclaration() {
  FRecorderDeclaration read;
  if (!ReadFlightInfo(read)) return nullptr;
  auto declaration = std::make_unique<FDeclaration>();
  declaration->SetHome(FWaypoint(FGeoPoint(read.homeLatitude, read.homeLongitude), read.homeName, CString()));
  declaration->SetField("Pilot", read.pilot);
  declaration->SetField("GliderID", read.gliderId);
  declaration->SetField("GliderType", read.gliderType);
  declaration->SetField("CompClass", read.competitionClass);
  declaration->SetField("CompID", read.competitionId);
  return declaration;
}

BOOL FVolksloggerDLL::WriteDeclaration(const FDeclaration& declaration) {
  const FWaypoint& home = declaration.GetHome();
  // A home at -2147483647 degrees would make the recorder's declaration worthless.
  if (home.IsUndefined()) return FALSE;
  // Filled only after the home check above, so a declaration without a usable home reaches no
  // library call at all.
  FRecorderDeclaration written;
  written.pilot = declaration.GetField("Pilot");
  written.gliderId = declaration.GetField("GliderID");
  written.gliderType = declaration.GetField("GliderType");
  written.competitionClass = declaration.GetField("CompClass");
  written.competitionId = declaration.GetField("CompID");
  written.homeName = home.GetName();
  written.homeLatitude = static_cast<float>(home.GetGeoPoint().GetLatitude());
  written.homeLongitude = static_cast<float>(home.GetGeoPoint().GetLongitude());
  // The && keeps the order: WriteFlightInfo hands the values to the library, and SendWrites
  // transfers them only when that call gave 0.
  return WriteFlightInfo(written) && SendWrites();
}
