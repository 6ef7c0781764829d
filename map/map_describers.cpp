/*
 * Turns map layers, features and backdrop items into short bracketed texts for error details and
 * traces. The pointer forms answer for null and pass anything else to the matching field forms,
 * which read the object through its getters and change nothing. A backdrop entity's text is put
 * together from two other describers' results.
 */
#include "map/map_describers.h"

#include "shapes/drawing_describers.h"
#include "foundation/string_list.h"
#include "geo/grid_point.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_keyword_tables.h"
#include "map/oro_feature.h"
#include "map/oro_layer.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

CString StrDescribeMapLayerFields(const ROroLayer& layer) {
  // The flags are shown signed, so a set top bit gives a negative number: 0x90000000 reads
  // -1879048192.
  return StrAngleBracket(StrJoin(StrTraceInt(layer.GetId()), StrTraceText(layer.GetDisplayName()),
                                 StrTraceInt(static_cast<int>(layer.GetLayerFlags()))),
                         CString());
}

CString StrDescribeMapLayer(const ROroLayer* layer) { return layer ? StrDescribeMapLayerFields(*layer) : StrDescribeNull(); }

CString StrDescribeMapFeatureFields(const ROroFeature& feature) {
  FStringList parts;
  parts.Append(StrTraceText(feature.GetDisplayName()));
  parts.Append(StrDescribeGridPoint(feature.GetPosition()));
  parts.Append(StrDescribeRect(feature.GetPixelRect()));
  parts.Append(StrDescribePoint(feature.GetPixelPosition()));
  // The list joiner also shortens: a 92-character text keeps its first and last 37 characters
  // around "...", so a long name can lose its end and part of the position.
  return StrDescribeStringListJoined(parts);
}

CString StrDescribeMapFeature(const ROroFeature* feature) {
  return feature ? StrDescribeMapFeatureFields(*feature) : StrDescribeNull();
}

CString StrDescribeBkdropSublyrItem(const FBkdropSublyrItem& item) {
  // The id splits into high and low words: 0x6503E8 reads [101 1000].
  return StrAngleBracket(StrJoin(StrTraceWordPair(static_cast<DWORD>(item.GetId())), StrTraceText(item.GetName())),
                         CString());
}

CString StrDescribeBackdropEntityFields(const FBackdropEntity& entity) {
  CString drawn = StrDescribeDrawingEntityFields(entity);
  CString item = StrDescribeBkdropSublyrItem(FBkdropSublyrItem(entity.GetSublayerKey()));
  // Both parts arrive with their own angle brackets, which are stripped so that a single pair
  // encloses the whole.
  return StrAngleBracket(StrJoin(StrStripAngleBrackets(drawn), StrStripAngleBrackets(item)), CString());
}

CString StrDescribeBackdropEntity(const FBackdropEntity* entity) {
  return entity ? StrDescribeBackdropEntityFields(*entity) : StrDescribeNull();
}
