/*
 * Holds the fixed words of the XML airspace text and the rules that sort and split its attribute
 * values, shared by the code that reads and writes the format.
 */
#include "airspace_formats/xml_vocabulary.h"

#include "foundation/nested_csv_list.h"
#include "messages/str_search.h"

FXMLTagwords::FXMLTagwords() {
  static constexpr struct {
    LONG id;
    const char* name;
  } kWords[] = {{kXmlAirspace, "AIRSPACE"}, {kXmlWaypoint, "WAYPOINT"}, {kXmlZone, "ZONE"},
                {kXmlPath, "PATH"},         {kXmlSegment, "SEGMENT"},   {kXmlNotes, "NOTES"},
                {kXmlOrigin, "ORIGIN"},     {kXmlLine, "LINE"},         {kXmlArc, "ARC"},
                {kXmlCircle, "CIRCLE"},     {kXmlPara, "PARA"},         {kXmlLabel, "LABEL"},
                {kXmlClipLine, "CLIPLINE"}, {kXmlLevelChange, "LEVELCHANGE"}};
  for (const auto& word : kWords) AddItem(word.id, word.name, FALSE);
}

FArcSenses::FArcSenses() {
  AddTail("CLOCKWISE");
  AddTail("ANTICLOCKWISE");
  AddTail("CLOCKWISE");
}

FXMLPointForm XmlPointForm(const CString& text) {
  // The comma decides before the letters are checked, so "a,b" counts as coordinates although its
  // letters are small. Whether the two halves are a real position is not tested here.
  if (StrContainsChar(text, ',')) return FXMLPointForm::kCoordinates;
  if (text.IsEmpty() || !StrConsistsOf(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ.")) return FXMLPointForm::kInvalid;
  return StrContainsChar(text, '.') ? FXMLPointForm::kReference : FXMLPointForm::kWaypoint;
}

FStringList XmlValueTexts(const CString& text) {
  if (text.IsEmpty()) return FStringList();
  return FNestedCSVList(text, TRUE, TRUE);
}
