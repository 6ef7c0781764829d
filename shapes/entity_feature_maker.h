#pragma once
// An entity's map features are made by the map, above the engine, beside the features
// themselves. The map installs its maker when it makes a layer (no feature can be added before
// there is one), and an entity's AddFeaturesToLayer hands itself to it.
class FDrawingEntity;
class ROroLayer;

using FEntityFeatureMaker = void (*)(FDrawingEntity& entity, ROroLayer* layer);

// The maker stays the program's until another is installed.
void InstallEntityFeatureMaker(FEntityFeatureMaker maker);
