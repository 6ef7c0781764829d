#pragma once
// The words of the XML airspace text. Tag words: the ids of the entity tags equal the airspace
// entity kinds (3 ZONE, 4 PATH, 5 SEGMENT, 7 WAYPOINT, 9 LEVELCHANGE, 10 CLIPLINE); 6 NOTES,
// 11 AIRSPACE and 12 to 17 the drawing and text tags. Arc senses: the value for clockwise, the
// value for anticlockwise, the default. The clip-line sides' words are the clip line's own
// (airspace/clip_line_sides.h).
//
// Value forms that the format fixes itself: what a point text names, and how level lists and
// width pairs split into their level and distance texts.
#include "foundation/item_list.h"
#include "foundation/string_list.h"

enum FXMLTagId : LONG {
  kXmlZone = 3,
  kXmlPath = 4,
  kXmlSegment = 5,
  kXmlNotes = 6,
  kXmlWaypoint = 7,
  kXmlLevelChange = 9,
  kXmlClipLine = 10,
  kXmlAirspace = 11,
  kXmlOrigin = 12,
  kXmlLine = 13,
  kXmlArc = 14,
  kXmlCircle = 15,
  kXmlPara = 16,
  kXmlLabel = 17,
};

class FXMLTagwords : public FItemList {
 public:
  FXMLTagwords();
};

class FArcSenses : public FStringList {
 public:
  FArcSenses();
};

// What the text of a point attribute ("PSN" of ORIGIN, "TO" of LINE) names.
enum class FXMLPointForm {
  kCoordinates,  // holds a comma: latitude,longitude
  kReference,    // capitals and '.', with a '.': a named point resolved by the airway geometry
  kWaypoint,     // capitals only: an airspace waypoint of that name
  kInvalid,      // anything else, the empty text included
};
FXMLPointForm XmlPointForm(const CString& text);

// The values of a level list ("BASE" of ZONE) or a width pair ("WIDTH", "EXTEND"): without
// brackets the whole text is one value (a width to be halved); with brackets each bracketed
// group, without its brackets, is one (a width's left or start first). None for an empty text.
FStringList XmlValueTexts(const CString& text);
