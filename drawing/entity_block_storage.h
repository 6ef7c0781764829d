#pragma once
// The drawings write and read every entity's blocks (shapes/entity_storage_hook.h); the
// containers install that storage when they are made, and loading the drawings installs it.
#include "shapes/entity_storage_hook.h"

void InstallEntityBlockStorage();
