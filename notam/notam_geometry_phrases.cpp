// Areas and circles in item E: point lists with arcs ("clockwise radius 5NM centre ... to ..."),
// circles "within 5NM of" a point or about a point "radius 5NM", walked through the words.
#include "airspace/airspace.h"
#include "airspace/airspace_drawing.h"
#include "airspace_formats/ground_distance.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "notam/notam_entity.h"
#include "notam/notam_phrase_words.h"
#include "notam/notam_radius.h"

// The loop keeps three positions: c is where a round starts, s lies just behind the next point and
// limits how far ParseRoute1 and ParseCircleA1 may look, and r is moved on by whatever has been
// read. Routes and circles are tried before ParseZone, because their phrases contain points that
// an outline would otherwise take as corners.
int FNotamEntity::ParseGeometry(FImportStatus& status) {
  if (itemWords_.IsEmpty()) return HasDrawingChildren() ? 1 : 0;
  const int count = static_cast<int>(itemWords_.GetCount());
  int c = 0, r = 0;
  for (;;) {
    int s = c;
    if (FindNextPoint(s).IsUndefined()) break;
    if (ParseRoute1(status, r, s)) {
      s = r;
      if (FindNextPoint(s).IsUndefined()) break;
    }
    if (ParseCircleA1(status, r, s)) {
      s = r;
      if (FindNextPoint(s).IsUndefined()) break;
    }
    const FGridPoint start = FindNextPoint(r);
    if (start.IsUndefined()) break;
    ParseZone(status, start, r);
    c = r;
    if (c >= count) break;
  }
  // This asks for drawings on the NOTAM itself, so one made before the call also gives 1, and
  // ParseItemText then skips its other parsers.
  return HasDrawingChildren() ? 1 : 0;
}

// ParsePointAt moves the position on even when it finds no point, and the loop relies on that to
// end. On success the position lies behind the point.
FGridPoint FNotamEntity::FindNextPoint(int& position) const {
  const int count = static_cast<int>(itemWords_.GetCount());
  while (position < count) {
    const FGridPoint point = ParsePointAt(position);
    if (point.IsDefined()) return point;
  }
  return FGridPoint();
}

int FNotamEntity::ParseLineTo(FDrawingEntity* drawing, int& position) const {
  const int before = position;
  const FGridPoint point = ParsePointAt(position);
  if (point.IsDefined()) {
    drawing->AddLineTo(point);
    return 1;
  }
  // ParsePointAt has already moved on, so the position goes back for ParseArc to try the same
  // word.
  position = before;
  return 0;
}

// Reads the turn direction, radius, centre and end point in that order, working on the copy "at".
// The caller's position moves only when the whole phrase has been read, so a half-read arc adds
// nothing and uses up no words.
int FNotamEntity::ParseArc(FDrawingEntity* drawing, int& position) const {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return 0;
  const int before = position;
  auto fail = [&] {
    position = before;
    return 0;
  };
  const int count = static_cast<int>(itemWords_.GetCount());
  int at = SkipPhraseWords(itemWords_, position, airspace->GetPhraseWords(kThenceWords));
  BOOL clockwise = TRUE;
  if (StrStartsWith(itemWords_.GetAt(at), "clockwise", false, CString()))
    clockwise = TRUE;
  else if (StrStartsWith(itemWords_.GetAt(at), "anticlockwise", false, CString()))
    clockwise = FALSE;
  else
    return fail();
  at = SkipPhraseWords(itemWords_, at + 1, airspace->GetPhraseWords(kArcWords));
  if (at >= count || !StrStartsWith(itemWords_.GetAt(at), "radius", false, CString())) return fail();
  const FNotamRadius radius(itemWords_.GetAt(at + 1), itemWords_.GetAt(at + 2), TRUE);
  if (radius.GetRadius() == -1) return fail();
  at += radius.IsFromFirstWord() ? 3 : 2;
  at = SkipPhraseWords(itemWords_, at, airspace->GetPhraseWords(kCentreWords));
  const FGridPoint centre = ParsePointAt(at);
  if (centre.IsUndefined()) return fail();
  at = SkipPhraseWords(itemWords_, at, airspace->GetPhraseWords(kThenceWords));
  const FGridPoint end = ParsePointAt(at);
  if (end.IsUndefined()) return fail();
  // The radius is a ground distance, so it is scaled to the grid at the arc's centre before
  // drawing.
  drawing->AddArcTo(end, centre, GroundToGridAt(centre, radius.GetRadius()), clockwise);
  position = at;
  return 1;
}

// Starts at a point already read and joins lines and arcs until neither fits the next word. A lone
// point leaves a move with nothing drawn, and its drawing is removed so that ParseItemText can try
// the later parsers.
void FNotamEntity::ParseZone(FImportStatus& status, const FGridPoint& start, int& position) {
  const int first = position;
  FAirspaceDrawing* drawing = AddDrawing(air_drawing_types::kNotamCoordinates);
  if (!drawing) return;
  drawing->MoveTo(start);
  const int count = static_cast<int>(itemWords_.GetCount());
  while (position < count) {
    if (!ParseLineTo(drawing, position) && !ParseArc(drawing, position)) break;
  }
  int shapes = 0;
  const FCommandList& commands = drawing->GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    const LONG type = static_cast<const FCommand*>(commands.GetNext(pos))->GetType();
    // The range test depends on the numeric order of the command types from kDrawLineto to
    // kDrawCircle.
    if ((type >= kDrawLineto && type <= kDrawCircle) || type == kDrawPolygon || type == kDrawPolyline) ++shapes;
  }
  if (shapes == 0) {
    RemoveDescendant(drawing);
    return;
  }
  drawing->CloseOutline();
  MakeLabel(drawing, drawing->GetBounds().GetCentre());
  ReportPhrase(status, "NtmNtty:PseZone", first - 2, position);
}

// Looks for the distance before "radius", then after it, then after "WITHIN". In "PARACHUTING
// within 3NM OF 5130N00030W", "within" is word 1, so the centre is sought from word 3, "OF" is
// skipped and the point is read at word 4.
int FNotamEntity::ParseCircleA1(FImportStatus& status, int& position, int limit) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return 0;
  double radius = -1;
  int phraseStart = 0, centreStart = 0;
  const int h = FindWord(itemWords_, position, "radius");
  if (h >= 0) {
    const FNotamRadius before(itemWords_.GetAt(h - 2), itemWords_.GetAt(h - 1), FALSE);
    radius = before.GetRadius();
    phraseStart = before.IsFromFirstWord() ? h - 2 : h - 1;
    centreStart = h + 1;
    if (radius == -1) {
      radius = FNotamRadius(itemWords_.GetAt(h + 1), itemWords_.GetAt(h + 2), TRUE).GetRadius();
      phraseStart = h;
      centreStart = h + 2;
    }
  }
  if (radius == -1) {
    const int w = FindWord(itemWords_, position, "WITHIN");
    if (w < 0) return 0;
    radius = FNotamRadius(itemWords_.GetAt(w + 1), itemWords_.GetAt(w + 2), TRUE).GetRadius();
    phraseStart = w;
    centreStart = w + 2;
  }
  if (radius == -1) return 0;
  int k = SkipPhraseWords(itemWords_, centreStart, airspace->GetPhraseWords(kCentreWords));
  // The limit lies behind the next point. A centre starting beyond it belongs to a later phrase,
  // and taking it would skip the point in between.
  if (k > limit) return 0;
  const FGridPoint centre = ParsePointAt(k);
  if (centre.IsUndefined()) return 0;
  if (GenerateCircle(status, centre, radius, nullptr)) position = k;
  ReportPhrase(status, "NtmNtty:PseCircleA1", phraseStart, position);
  return 1;
}

// Handles a centre written before the radius. In "BALLOON POSITION 5130N 00030W RADIUS 5NM",
// "RADIUS" is word 4 and the centre starts at word 2.
int FNotamEntity::ParseCircleB(FImportStatus& status) {
  const int a = FindWord(itemWords_, 0, "radius");
  if (a < 0) return 0;
  const double radius = FNotamRadius(itemWords_.GetAt(a + 1), itemWords_.GetAt(a + 2), TRUE).GetRadius();
  if (radius == -1) return 0;
  int at = a - 2;
  FGridPoint centre = ParsePointAt(at);
  // The failed read has moved "at" on by one, so this second try covers a centre written as a
  // single word directly before "radius".
  if (centre.IsUndefined()) centre = ParsePointAt(at);
  if (centre.IsUndefined()) return 0;
  GenerateCircle(status, centre, radius, nullptr);
  ReportPhrase(status, "NtmNtty:PseCircleB", a - 2, a + 3);
  return 1;
}
