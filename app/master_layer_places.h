#pragma once
// The main map's layer places (map/master_layers.h) filled with the domain's layers: user,
// airspace, waypoints, task and flight, and those of the off-screen copy and the replay panel's
// track map. The program calls it at start-up, before it makes the first map.
void InstallMasterLayerPlaces();
