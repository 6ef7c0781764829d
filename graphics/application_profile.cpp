// The application's profile.
#include <new>

#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/string_ids.h"
#include "platform/sys/paths.h"

// Replaces the run's profile with a new one read from the program folder, giving 1 only when it
// was both allocated and read.
int FApplication::LoadProfile(int announce) {
  Profile.reset();
  std::shared_ptr<FProfileMap> profile(new (std::nothrow) FProfileMap);
  if (!profile) {
    ReportMemoryError("Appl:LoadPfile:E001", CString());
    return 0;
  }
  // Installed before loading, so after a failed read the profile is still an object, not null.
  Profile = profile;
  CString path = PathMake(platform::GetProgramFolder(), "profile", "ini");
  if (!profile->Load(path, TRUE)) {
    FMessage::WithArgument(kIdsProfileLoadError, path).ShowWarning();
    return 0;
  }
  if (announce) FMessage::FromId(kIdsProfileLoaded).ShowInformation();
  return 1;
}
