#pragma once
// Describers of the map engine's layers, features and backdrop sublayer items for error details
// and traces, in the shapes of messages/object_describers.h; "<null>" for none.
#include "platform/core/cstring.h"

class FBackdropEntity;
class FBkdropSublyrItem;
class ROroFeature;
class ROroLayer;

// The id, the display name, the layer flags.
CString StrDescribeMapLayerFields(const ROroLayer& layer);
CString StrDescribeMapLayer(const ROroLayer* layer);
// The display name, the grid position, the pixel rectangle, the pixel point; cut to 78
// characters.
CString StrDescribeMapFeatureFields(const ROroFeature& feature);
CString StrDescribeMapFeature(const ROroFeature* feature);
// The id as a word pair, the name.
CString StrDescribeBkdropSublyrItem(const FBkdropSublyrItem& item);
// The drawing entity's description, then its sublayer key's item.
CString StrDescribeBackdropEntityFields(const FBackdropEntity& entity);
CString StrDescribeBackdropEntity(const FBackdropEntity* entity);
