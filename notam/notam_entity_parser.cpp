// One NOTAM of a bulletin read into its entity: number and name, Q line, text lines set apart
// from other messages and trailers, validity, levels, and its shapes from the zones it names,
// the geometry it gives or its Q circle.
#include <cstring>
#include <vector>

#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace.h"
#include "airspace/airspace_drawing.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/string_ids.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "foundation/text_file.h"
#include "geo/projection.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "notam/notam_entity.h"
#include "notam/notam_id.h"
#include "notam/notam_level.h"
#include "notam/notam_line.h"
#include "notam/notam_parse_report.h"
#include "notam/notam_pattern.h"
#include "notam/notam_phrase_words.h"
#include "notam/notam_progress.h"
#include "notam/notam_vocabularies.h"
#include "notam/string_ids.h"

namespace {

// Turns the lines of one bulletin NOTAM into an entity, with Parse driving the other methods.
// Parse takes the Q line, sorts the body lines until the next NOTAM begins, settles the name, and
// only then runs the validity, zone, geometry and level steps, which need the text lines complete.
// Zones found on the way wait in references_ until Parse makes a drawing for each at the end.
// Errors and warnings gather in the import status that the steps share.
constexpr LONG kNavwType = 6;
constexpr LONG kReportText = 3;
constexpr LONG kReportLabelled = 7;
constexpr LONG kReportSeparator = 10;
constexpr int kTrailingIdLength = 8;

// The strict identifier that the text's last eight characters hold; empty when none.
CString TrailingId(const CString& text) {
  // Text of eight characters or fewer is tested whole. "A1234/16" is exactly eight long, so
  // "EGD123 ACTIVE. A1234/16" yields it.
  return NormaliseNotamId(text.GetLength() > kTrailingIdLength ? text.Right(kTrailingIdLength) : text, true);
}

// An empty word is passed over so that it can never count as the start of a text.
BOOL StartsWithAnyOf(const CString& text, const FStringList& words) {
  for (POSITION pos = words.GetHeadPosition(); pos;) {
    const CString& word = words.GetNext(pos);
    if (!word.IsEmpty() && StartsWithNoCase(text, word)) return TRUE;
  }
  return FALSE;
}

}  // namespace

CString FNotamEntity::GetNoticeName() const { return StrLoadUpper(kIdsNotamWord) + " " + GetName(); }

int FNotamEntity::Parse(const FItem& firstLine, FTextFile* file, FImportStatus& status, FWorkProgress& progress) {
  if (!file) return 0;
  FNotamLine line(firstLine, 0);
  textLines_.AddTail(line.GetText());
  // Name, title, label and status subject change together, and SetName comes first because the
  // label is built from GetName(). It can run twice for one NOTAM, when a trailing identifier
  // replaces the first number.
  auto name = [&](const CString& text) {
    SetName(text);
    SetTitle(text);
    SetLabel(GetNoticeName());
    status.SetSubject(text);
  };
  // A line that only refers to another NOTAM is complete in itself, so it returns before any body
  // line is read.
  if (line.IsViewReference(status)) {
    viewReference_ = 1;
    name(TrailingId(line.GetText()));
    return 1;
  }
  // Read now because ReadNext below changes the line object, while the NAVW decisions further down
  // still need the kind of the first line.
  const LONG kind = line.GetKind();
  CString refusedRadius;
  if (line.IsQLine()) {
    hasQLine_ = 1;
    knownType_ = kind != 0 ? 1 : 0;
    qCategory_ = line.GetQCategory();
    qCriteria_ = line.GetQCriteria();
    qLower_ = line.GetQLowerLevel();
    qUpper_ = line.GetQUpperLevel();
    qCentre_ = line.GetQCentre();
    qRadius_ = line.GetQRadius();
    // Held back until the name is final, since the error quotes GetNoticeName().
    refusedRadius = line.GetRefusedQRadius();
    // From here the object holds the line after the Q line, so the Q fields are copied out first
    // and GetNotamNumber below looks at the new line.
    if (!line.ReadNext(*file)) return 0;
    SendBulletinProgress(*file, progress);
    textLines_.AddTail(line.GetText());
  } else {
    status.AddToCount(StrLoad(kIdsWithNoQLine), 1);
  }
  name(line.GetNotamNumber());

  // Body lines up to the next NOTAM.
  FStringList trailer;
  BOOL nextNotam = FALSE;
  CString text;
  while (file->ReadNonBlankLine(text, TRUE)) {
    SendBulletinProgress(*file, progress);
    const FNotamLine body(text, 0);
    if (body.IsSectionHeading() || body.IsAerodromeHeading()) continue;
    // The order of these tests decides where a line goes. Once an excluded message has begun,
    // plain lines follow it into skippedLines_ until the next NOTAM, but "END." lines, references
    // and a new first line are tested earlier and still recognised.
    if (StartsWithAnyOf(body.GetText(), status.GetExcludedKinds())) {
      skippedLines_.AddTail(body.GetText());
    } else if (StartsWithNoCase(body.GetText(), "END.")) {
      // Only the last "END." block can be the trailer, so an earlier one goes back to the text
      // when another begins.
      textLines_.AddAll(trailer);
      trailer.RemoveAll();
      trailer.AddTail(body.GetText());
    } else if (body.IsViewReference(status)) {
      referenceLines_.AddTail(body.GetText());
    } else if (body.IsQLine() || body.GetKind() != 0) {
      // The line belongs to the next NOTAM; putting it back lets the caller read it as that
      // NOTAM's first line.
      file->UnreadLine();
      nextNotam = TRUE;
      break;
    } else if (!skippedLines_.IsEmpty()) {
      skippedLines_.AddTail(body.GetText());
    } else if (!trailer.IsEmpty()) {
      trailer.AddTail(body.GetText());
    } else {
      // One file line can give several text lines: "LOWER: SFC UPPER: FL050" becomes two, which
      // lets ParseLevels look for its keywords at line starts.
      textLines_.AddAll(body.GetLines());
    }
  }
  trailerLines_ = trailer;
  // When another NOTAM follows, the trailer counts as text too, and an identifier at its end can
  // name this NOTAM.
  if (nextNotam) textLines_.AddAll(trailer);

  // The identifier that ends the last line names the NOTAM and becomes a line of its own.
  if (!textLines_.IsEmpty()) {
    const CString last = textLines_.GetTail();
    const CString id = TrailingId(last);
    if (!id.IsEmpty()) {
      name(id);
      textLines_.RemoveTail();
      // "DANGER AREA EGD123 ACTIVE. A1234/16" becomes "DANGER AREA EGD123 ACTIVE. " and
      // "A1234/16". A line that was the identifier alone leaves an empty line before it.
      textLines_.AddTail(last.Left(last.GetLength() > kTrailingIdLength ? last.GetLength() - kTrailingIdLength : 0));
      textLines_.AddTail(id);
    }
  }
  if (GetName().IsEmpty()) {
    // The count is raised before it is read, so the first generated name is UNK0001, and numbering
    // runs on across the NOTAMs that share the status.
    status.AddToCount("UNK0000", 1);
    CString generated;
    generated.Format("UNK%04ld", static_cast<long>(status.GetCount("UNK0000")));
    name(generated);
    status.AddError(FMessage::WithArgument(kIdsNumberGenerated, generated).GetText());
  }
  if (!refusedRadius.IsEmpty())
    status.AddError(FMessage::WithTwoArguments(kIdsQRadiusRefused, refusedRadius, GetNoticeName()).GetText());
  const BOOL report = FFlagOption(kNotamParseReport).IsSet();
  if (report) {
    status.AddReportLine(kReportLabelled, StrLabelled(StrLoad(kIdsNotamWord), GetName(), true));
    status.AddReportLine(kReportSeparator, "////");
    for (POSITION pos = textLines_.GetHeadPosition(); pos;) status.AddReportLine(kReportText, textLines_.GetNext(pos));
    status.AddReportLine(kReportSeparator, "");
  }

  ParseItemA();
  const int schedule = ParseSchedule(status);
  const int zones = ParseZoneWords(status);
  // A Q line, the NAVW kind or a named zone keeps the NOTAM. The result is fixed before the
  // geometry is read, so geometry has no say in it.
  const int result = hasQLine_ || kind == kNavwType || zones ? 1 : 0;
  if (schedule || zones) status.AddReportLine(kReportSeparator, "");
  // Remembered so that the separator after the levels is added only when the geometry or level
  // step wrote report lines.
  const int reportLines = status.GetReportLines().GetCount();
  const int geometry = zones ? 0 : ParseItemText(status);
  if (kind == kNavwType) {
    if (!zones && !geometry) {
      const CString subject = StrLoad(kIdsNavwWord) + " " + GetNoticeName();
      status.AddWarning(FMessage::WithArgument(kIdsNoCoordinatesFound, subject).GetText());
    }
    status.AddToCount(StrPluralFromId(kIdsNavwWord), 1);
  }
  ParseLevels(status);
  if (status.GetReportLines().GetCount() > reportLines) status.AddReportLine(kReportSeparator, "");

  DropShapesBeyondWorld(status);
  if (hasQLine_) {
    FAirspaceDrawing* circle = AddDrawing(air_drawing_types::kNotamCircle);
    if (!circle) {
      ReportMemory("NtmNtty:Parse:E001", CString());
      return 0;
    }
    // Without a positive radius the drawing is still made but holds only its label. The radius is
    // on the ground and has to be converted at the centre before it is drawn.
    if (qRadius_ > 0) circle->AddCircle(qCentre_, GroundToGridAt(qCentre_, qRadius_));
    MakeLabel(circle, qCentre_);
    // The same check again, now for the Q circle just added.
    DropShapesBeyondWorld(status);
    BOOL coordinates = FALSE;
    ForEachAirspaceChild([&](FAirspaceEntity* child) {
      if (child->GetType() == air_drawing_types::kNotamCoordinates) coordinates = TRUE;
    });
    // The Q circle becomes the shape only when the text gave neither coordinates nor references.
    // This test needs references_ still filled, so the list is emptied only after the loop below.
    if (!coordinates && references_.IsEmpty()) SetFlags(GetFlags() | kFlagUseQCircle);
    // ParseLevels has already run, so the Q levels fill only a base or top that the text left
    // unset.
    if (GetBase().GetLevelType() == 0 && qLower_ != kNoLevel) SetBaseLevel(FNotamLevel(static_cast<int>(qLower_)));
    if (GetTop().GetLevelType() == 0 && qUpper_ != kNoLevel) SetTop(FNotamLevel(static_cast<int>(qUpper_)));
  }
  for (POSITION pos = references_.GetHeadPosition(); pos;) {
    auto* entity = static_cast<FAirspaceEntity*>(references_.GetNext(pos));
    FAirspaceDrawing* shape = AddDrawing(air_drawing_types::kNotamReference);
    if (!shape) {
      ReportMemory("NtmNtty:Parse:E001", CString());
      return 0;
    }
    shape->AddReference(entity);
    LabelReferenceShape(shape, entity);
    if (report) status.AddReportLine(kReportText, StrLabelled(StrLoad(kIdsReferenceWord), entity->GetName(), false));
  }
  references_.RemoveAll();
  if (report) status.AddReportLine(kReportSeparator, "");
  if (report && !skippedLines_.IsEmpty()) {
    const int count = static_cast<int>(skippedLines_.GetCount());
    status.AddReportLine(kReportLabelled,
                         StrLabelled(StrLoad(kIdsSkippedWord), StrCountPhraseFromId(count, kIdsLinesNoun, 0, false), false));
    status.AddReportLine(kReportSeparator, "////");
    for (POSITION pos = skippedLines_.GetHeadPosition(); pos;)
      status.AddReportLine(kReportText, skippedLines_.GetNext(pos));
  }
  // Taken last so that the messages of the steps above are included.
  status.TakeMessages(messages_);
  return result;
}

// Searches the words ahead of item E for dates and times, trying the form with the item letter
// first and a bare FROM or TO after it. A time without a date is enough for 1.
int FNotamEntity::ParseSchedule(FImportStatus& status) {
  FStringList words;
  for (POSITION pos = textLines_.GetHeadPosition(); pos;) {
    CString line = StrTrimmed(textLines_.GetNext(pos));
    // Free text and levels begin here, and a FROM or TO inside them must not be read as the
    // validity.
    if (StartsWithNoCase(line, "E)") || StartsWithNoCase(line, "F)") || StartsWithNoCase(line, "G)")) break;
    // A "C)" written against the word before it gets a space, and the colon after FROM or TO
    // becomes one, so that each splits off as a word of its own.
    line.Replace("C)", " C)");
    line.Replace("FROM:", "FROM ");
    line.Replace("TO:", "TO ");
    words.AddAll(SplitNotamLineWords(line));
  }
  words.RemoveEmpty();
  const int last = static_cast<int>(words.GetCount()) - 1;
  // The pattern's date and time when it is found, else what its actions found on the way.
  auto take = [&](const char* text, FDate& date, FTime& time) {
    FNotamPattern pattern(text, 0);
    int start = 0, end = 0;
    const int found = pattern.Find(&words, status, start, end, last);
    // A failed match still gives what it read: "B) FROM: 16/05/29" lacks a time, yet the date
    // 20160529 is kept and the time stays undefined.
    if (found || pattern.HasDate()) date = pattern.GetDate();
    if (found || pattern.HasTime()) time = pattern.GetTime();
    return found;
  };
  if (!take("b),?from,#date,#time", validFromDate_, validFromTime_))
    take("from,#date,#time", validFromDate_, validFromTime_);
  if (!take("c),?to,#date,#time", validToDate_, validToTime_)) take("to,#date,#time", validToDate_, validToTime_);
  auto dateSet = [](const FDate& date) { return date.IsDefined() && date.GetDigits() != "00000000"; };
  return dateSet(validFromDate_) || dateSet(validToDate_) || validFromTime_.IsDefined() || validToTime_.IsDefined()
             ? 1
             : 0;
}

// Takes the first base line and then the first top line; without a base line neither level is set
// here.
void FNotamEntity::ParseLevels(FImportStatus& status) {
  POSITION baseAt = nullptr;
  CString baseText;
  for (POSITION pos = textLines_.GetHeadPosition(); pos && !baseAt;) {
    const POSITION here = pos;
    const CString line = StrTrimmed(textLines_.GetNext(pos));
    for (const char* keyword : {"LOWER:", "F)"}) {
      if (baseAt || !StartsWithNoCase(line, keyword)) continue;
      baseAt = here;
      baseText = line.Mid(static_cast<int>(strlen(keyword)));
    }
  }
  if (!baseAt) return;
  // Text from "G)" on belongs to the top level and is cut off the base.
  const int topItem = StrFind(baseText, "G)", false);
  if (topItem >= 0) baseText = baseText.Left(topItem);
  const FNotamLevel base(StrTrimmed(baseText));
  SetBaseLevel(base);
  // The search starts at the base line, so a top line above it is not used.
  for (POSITION pos = baseAt; pos;) {
    const CString line = StrTrimmed(textLines_.GetNext(pos));
    const int keyword = StartsWithNoCase(line, "UPPER:") ? 6 : StartsWithNoCase(line, "G)") ? 2 : -1;
    if (keyword < 0) continue;
    const FNotamLevel top(StrTrimmed(line.Mid(keyword)));
    SetTop(top);
    if (base.GetMessageId() != 0)
      status.AddWarning(FMessage::WithTwoArguments(kIdsNotamBaseNotParsed, GetNoticeName(), base.GetMessage()).GetText());
    if (top.GetMessageId() != 0)
      status.AddWarning(FMessage::WithTwoArguments(kIdsNotamTopNotParsed, GetNoticeName(), top.GetMessage()).GetText());
    return;
  }
}

// Needs a chart projection with defined grid bounds, otherwise nothing is removed. A drawing whose
// own bounds are undefined stays, and one error covers however many are dropped.
void FNotamEntity::DropShapesBeyondWorld(FImportStatus& status) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  const FProjection* projection = airspace ? airspace->GetProjection() : nullptr;
  if (!projection || projection->GetGridBounds().IsUndefined()) return;
  const FGridRect world = projection->GetGridBounds();
  // Collected first and removed after the walk, so that the children do not change while they are
  // being walked.
  std::vector<FAirspaceEntity*> beyond;
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    const DWORD type = child->GetType();
    if (type != air_drawing_types::kNotamCircle && type != air_drawing_types::kNotamCoordinates) return;
    const FGridRect bounds = child->GetBounds();
    if (bounds.IsUndefined()) return;
    if (!world.ContainsRect(bounds)) beyond.push_back(child);
  });
  for (FAirspaceEntity* child : beyond) RemoveDescendant(child);
  if (!beyond.empty()) status.AddError(FMessage::WithArgument(kIdsShapeBeyondChart, GetNoticeName()).GetText());
}
