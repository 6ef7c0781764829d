// The backdrop summary report: what a load brought in, sublayer by sublayer, in fixed-pitch
// columns of the report file, and the two-line trace of a backdrop entity.
#include <algorithm>
#include <map>
#include <vector>

#include "charts/chart.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "foundation/digit_picture.h"
#include "geo/string_ids.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/string_ids.h"
#include "graphics/application.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/str_framed_line.h"
#include "messages/title_case.h"
#include "messages/trace_format.h"
#include "messages/object_describers.h"
#include "messages/trace_text.h"
#include "platform/mfc/wnd.h"

namespace {

// Gives the scale at least one decimal: 50 is written as 50.0 and 8 as 8.0.
constexpr char kReportScalePicture[] = "99999999990.0999999999999999";

// One report column: the string id of its heading word, whether the heading takes the plural, and
// its width in characters. The row writers pick widths from the tables below by index, so
// reordering a table means changing those indexes too.
struct ReportColumn {
  UINT word;
  bool plural;
  int width;
};

// The lead columns both headings share: nesting, model, ID, entities.
constexpr ReportColumn kReportLeadColumns[] = {{kIdsNestingWord, false, 7}, {kIdsModelWord, false, 7}, {kIdsIdWord, false, 32}, {kIdsEntityWord, true, 8}};
constexpr ReportColumn kReportPolyColumns[] = {{kIdsScaleWord, false, 7}, {kIdsPolysWord, false, 9}, {kIdsVerticesWord, false, 10}};
constexpr ReportColumn kReportTextColumns[] = {{kIdsScaleWord, false, 7}, {kIdsPointWord, true, 8}};
// Has to equal the first width in kReportLeadColumns: the nesting cell is built from this
// constant, its heading from the table.
constexpr int kReportNestingWidth = 7;
// Has to equal the scale width in both tail tables; the text rows use this constant instead of a
// table entry.
constexpr int kReportScaleWidth = 7;

// Appends to whatever the line already holds, with one blank between columns. Each word is padded
// with dashes to its width, so "model" in 7 becomes "-model-" while "nesting" fills its 7 exactly.
template <std::size_t N>
void AddReportHeadings(CString& line, const ReportColumn (&columns)[N]) {
  for (const ReportColumn& column : columns) {
    if (!line.IsEmpty()) line += ' ';
    line += ColStrMakeString(column.plural ? StrPluralFromId(column.word) : StrLoad(column.word), column.width, '-');
  }
}

// With the separating blanks the lead columns take 57 characters. The polygon tail brings the
// heading to 86, the text tail to 74.
template <std::size_t N>
CString ReportHeading(const ReportColumn (&tail)[N]) {
  CString line;
  AddReportHeadings(line, kReportLeadColumns);
  AddReportHeadings(line, tail);
  return line;
}

// The value fitted to the column: numbers to the right, texts to the left.
void AddReportCell(CString& line, const CString& value, int width, bool number) {
  if (!line.IsEmpty()) line += ' ';
  line += ColStrFit(value, width, number ? kColStrRight : kColStrLeft);
}

CString ReportCount(int value) { return FormatByPicture(value, kIntegerPicture); }

// Counts characters and not bytes, so a name or a translated word with multi-byte UTF-8 letters
// still lines up.
int ReportWidth(const CString& text) { return platform::Utf8CharCount(text.view()); }

}  // namespace

// --- Entities.

CString FBackdropEntity::GetReportLead() const {
  // An entity without a parent is level 1, and each ancestor adds one.
  int level = 1;
  for (const FDrawingEntity* up = GetParent(); up; up = up->GetParent()) ++level;
  CString nesting = StrRepeatChar('-', kReportNestingWidth);
  // The level's digit stands at its own position: level 1 gives "1------", level 2 "-2-----". A
  // level beyond 7 has no position in the cell, which then stays all dashes.
  if (level <= kReportNestingWidth) nesting.SetAt(level - 1, static_cast<char>('0' + level % 10));
  CString line = nesting;
  AddReportCell(line, FormatByPicture(GetEntityKind(), kIntegerPicture), kReportLeadColumns[1].width, true);
  AddReportCell(line, GetName(), kReportLeadColumns[2].width, false);
  AddReportCell(line, ReportCount(CountEntities()), kReportLeadColumns[3].width, true);
  return line;
}

// Writes no line for the entity itself, only passes the list down to the children in their order.
// The overrides append their own lines first and then call this, which puts a parent above its
// children. Children of another type are skipped by the cast.
void FBackdropEntity::AddReportLines(FStringList& lines) const {
  for (POSITION pos = GetChildList().GetHeadPosition(); pos;) {
    if (const auto* child = dynamic_cast<const FBackdropEntity*>(FPointerList::ElementAt(GetChildList().GetNext(pos))))
      child->AddReportLines(lines);
  }
}

FStringList FBackdropEntity::DescribeSublayer(int width) const {
  FStringList lines;
  CString title = StrLabelledText(StrLoad(kIdsSublayerWord), GetSublayerName(), true, kStrDefaultWidth);
  title += ' ';
  title += StrLabelledText(StrLoad(kIdsModifierWord), GetModifierName(), true, kStrDefaultWidth);
  lines.Append(StrRepeatChar('/', width));
  lines.Append(StrFramedLine(title, width));
  lines.Append(StrRepeatChar('/', width));
  return lines;
}

// Collects frame, heading and rows in one list and writes it in a single call. A sublayer whose
// entities add no rows still gets its frame and heading.
void FBackdropEntity::TraceSublayer(int width, int headingWidth, const CString& heading) const {
  FApplication* app = GetApplication();
  if (!app) return;
  // Never narrower than the heading, even if the caller passes a smaller width.
  const int used = std::max(width, headingWidth);
  FStringList lines = DescribeSublayer(used);
  lines.Append(heading);
  AddReportLines(lines);
  app->WriteReportLines(&lines, 0);
}

// Hands its argument back unchanged; the work is the trace lines written on the way. With "Entity"
// and "Text" as labels the column is 6 + 2 = 8, so both values start at the same place. The second
// line is left out when the entity has no text.
CString FBackdropEntity::AddDetail(const CString& text) const {
  const CString entityLabel = StrLoad(kIdsEntityWord);
  const CString textLabel = StrLoad(kIdsTextWord);
  // The longer label, its colon and one blank.
  const int column = std::max(ReportWidth(entityLabel), ReportWidth(textLabel)) + 2;
  WriteTraceLine(StrLabelledText(entityLabel, StrJoin(StrDescribeObject(this), StrTraceInt(CountEntities()), StrTraceInt(GetCommandCount())), true, column));
  const FStringList lines = GetTextLines();
  if (!lines.IsEmpty()) {
    CString joined;
    for (POSITION pos = lines.GetHeadPosition(); pos;) joined = StrJoin(joined, lines.GetNext(pos));
    WriteTraceLine(StrLabelledText(textLabel, StrTitleCaseSentence(joined), true, column));
  }
  return text;
}

int FBackdropPolyEntity::GetHeadingWidth() const { return ReportWidth(GetReportHeading()); }

CString FBackdropPolyEntity::GetReportHeading() { return ReportHeading(kReportPolyColumns); }

// Adds exactly one line for this entity, whether or not it has drawing commands, then those of its
// children.
void FBackdropPolyEntity::AddReportLines(FStringList& lines) const {
  CString line = GetReportLead();
  AddReportCell(line, FormatByPicture(GetScale().GetValue(), kReportScalePicture), kReportPolyColumns[0].width, true);
  AddReportCell(line, ReportCount(CountDrawingCommands(TRUE)), kReportPolyColumns[1].width, true);
  AddReportCell(line, ReportCount(GetPointCount(TRUE)), kReportPolyColumns[2].width, true);
  lines.Append(line);
  FBackdropEntity::AddReportLines(lines);
}

int FBackdropTextEntity::GetHeadingWidth() const { return ReportWidth(GetReportHeading()); }

CString FBackdropTextEntity::GetReportHeading() { return ReportHeading(kReportTextColumns); }

void FBackdropTextEntity::AddReportLines(FStringList& lines) const {
  // The distinct scales in the order the commands give them, with their counts.
  std::vector<double> scales;
  // The map holds the counts but would sort the scales, so the vector beside it keeps the order of
  // first appearance.
  std::map<double, int> counts;
  for (POSITION pos = GetCommands().GetHeadPosition(); pos;) {
    const auto* command = static_cast<const FCommand*>(FPointerList::ElementAt(GetCommands().GetNext(pos)));
    if (!command || command->GetType() != kDrawText) continue;
    const double scale = command->GetScale().GetValue();
    // The subscript creates a missing count as 0 and the increment returns the old value, so a
    // scale is pushed at its first sighting only. Commands at 32, 8, 32 give the scales 32, 8 with
    // counts 2 and 1.
    if (counts[scale]++ == 0) scales.push_back(scale);
  }
  const CString lead = GetReportLead();
  const CString blanks = StrRepeatChar(' ', ReportWidth(lead));
  for (std::size_t i = 0; i < scales.size(); ++i) {
    // Only the first scale carries the lead columns; the others get blanks of equal width. An
    // entity with no text commands of its own writes no line at all, not even its lead, though its
    // children still follow.
    CString line = i == 0 ? lead : blanks;
    AddReportCell(line, FormatByPicture(scales[i], kReportScalePicture), kReportScaleWidth, true);
    AddReportCell(line, ReportCount(counts[scales[i]]), kReportTextColumns[1].width, true);
    lines.Append(line);
  }
  FBackdropEntity::AddReportLines(lines);
}

void FChartPolySublayer::Trace(int width, INT_PTR) { TraceSublayer(width, GetHeadingWidth(), GetReportHeading()); }

void FChartTextSublayer::Trace(int width, INT_PTR) { TraceSublayer(width, GetHeadingWidth(), GetReportHeading()); }

// --- The backdrop.

int FBackdrop::GetHeadingWidth() const {
  // Two temporary entities built only to ask for their heading widths. The polygon heading is the
  // wider, so the result does not depend on what the backdrop holds.
  const FBackdropPolyEntity poly(0, nullptr, nullptr, CString());
  const FBackdropTextEntity text(0, nullptr, nullptr, CString());
  return std::max(poly.GetHeadingWidth(), text.GetHeadingWidth());
}

void FBackdrop::Report(UINT actionId, const CString& path) {
  FApplication* app = GetApplication();
  if (!app) return;
  FStringList title;
  title.Append(FMessage::WithArgument(kIdsBackdropReportTitle, chart_ ? chart_->GetName() : CString()).GetText());
  title.Append("\n");
  title.Append(StrLabelledText(StrLoad(kIdsActionWord), StrLoad(actionId), true, kStrDefaultWidth));
  title.Append("\n");
  title.Append(StrLabelledText(StrLoad(kIdsPathWord), path, true, kStrDefaultWidth));
  title.Append("\n");
  const int headingWidth = GetHeadingWidth();
  // The title block goes first because its return value can widen the report; the larger width is
  // then used for every sublayer and for the closing heading.
  const int width = std::max(headingWidth, app->WriteReportBlock(&title, headingWidth));

  const FBackdropEntityList view(GetEntities(), GetName());
  CWnd* main = AfxGetMainWnd();
  // The main window is optional: without one the report is written and no progress is sent. The
  // count announced here is also the loop's limit, and a step is sent before the entry is tested
  // for null, so the steps add up to it.
  if (main) main->SendMessage(WM_PROGRESS_BEGIN, kIdsLoggingBackdropReport, view.GetCount());
  for (int i = 0; i < static_cast<int>(view.GetCount()); ++i) {
    if (main) main->SendMessage(WM_PROGRESS_STEP, 0, 1);
    if (FBackdropEntity* entity = view.GetEntityAt(i)) entity->Trace(width, 0);
  }
  if (main) main->SendMessage(WM_PROGRESS_END, 0, 0);
  app->WriteReportHeading(StrLoad(kIdsBackdropReportEnd), width);
}
