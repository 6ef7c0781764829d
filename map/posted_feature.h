#pragma once
// A message a layer posts about one of its features names it by address and serial: the layer
// id in the low 32 bits of the WPARAM (where the layers read it), the feature's serial above
// them, the address in the LPARAM. On arrival the feature counts only when the tree still holds
// one at that address with that serial; a feature built since in freed memory does not.
#include "map/feature_list.h"
#include "map/oro_feature.h"
#include "platform/core/types.h"

static_assert(sizeof(WPARAM) >= 8, "the serial rides above the layer id");

inline WPARAM PostedFeatureWParam(LONG layerId, const ROroFeature* feature) {
  const WPARAM serial = feature ? feature->GetSerial() : 0;
  return (serial << 32) | static_cast<DWORD>(layerId);
}

inline LONG PostedLayerId(WPARAM wParam) { return static_cast<LONG>(static_cast<DWORD>(wParam)); }

inline DWORD PostedFeatureSerial(WPARAM wParam) { return static_cast<DWORD>(wParam >> 32); }

// The feature found for the posted address, when it is the one posted; else null.
inline ROroFeature* PostedFeature(ROroFeature* found, WPARAM wParam) {
  return found && found->GetSerial() == PostedFeatureSerial(wParam) ? found : nullptr;
}

// The posted feature when the features still hold it, at any depth, under its serial; else null.
inline ROroFeature* FindPostedFeature(const FFeatureList& features, const ROroFeature* posted, WPARAM wParam) {
  return posted ? PostedFeature(features.FindInTrees(posted, TRUE), wParam) : nullptr;
}
