#include "replay/panel_settings.h"

// The instrument panel does not exist yet, so it has nothing to add.
void FPanelSettings::AddValues(FStringList&) {}
