/*
 * Turns styles, line strings, folders, placemarks and balloon tables into lines of KML and writes
 * them to a text file the caller has opened. A writer first gathers its lines in a string list and
 * then hands the list to WriteLines, which also turns a missing file into 0. The Begin methods
 * leave their element open, so the caller writes the content between Begin and the matching End.
 * No nesting state is kept, so the order of calls is up to the caller. The table writers measure
 * their texts before building a tag, because the width attributes depend on the widest line.
 */
#include "kml/kml_export.h"

#include <algorithm>

#include "foundation/colour.h"
#include "foundation/digit_picture.h"
#include "foundation/point.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "foundation/xml_text.h"
#include "graphics/draw_font.h"
#include "messages/str_kml.h"
#include "messages/work_progress.h"
#include "platform/win/system_metrics.h"

namespace {

// These fonts serve only to measure; no tag written here names a font, so the widths are estimates
// of what a viewer will draw.
constexpr const char kTitleFont[] = "Tahoma 16N,Tahoma,16,500,,";
constexpr const char kTitleBoldFont[] = "Tahoma 16B,Tahoma,16,700,,";
constexpr const char kValueFont[] = "Verdana 16N,Verdana,16,500,,";
constexpr const char kValueBoldFont[] = "Verdana 16B,Verdana,16,700,,";
// Tables are never capped narrower than this.
constexpr int kSmallestCap = 360;
// Screens at least this wide give the tables a smaller share.
constexpr int kWideScreen = 1360;

CString ScaleText(double value) { return FormatByPicture(value, kDecimalPicture); }

// Serves for lists of whole lines as well as for attributes. Empty texts stay in the list as
// entries, and KmlStartTag counts them.
FStringList Attributes(std::initializer_list<CString> texts) {
  FStringList list;
  for (const CString& text : texts) list.Append(text);
  return list;
}

// The widest of the lines in the font.
int Widest(const FStringList& lines, const char* font) {
  // An empty list has no width, and no font is made for it.
  if (lines.IsEmpty()) return 0;
  FDrawFont measuring(0, font);
  return measuring.GetLinesExtent(&lines, FPoint(0, 0), FALSE, 0).cx;
}

FStringList Lines(const CString& text) { return FStringList::SplitAtChar(text, '\n', FALSE); }

// The screen width divided by the share, by the smaller share on a wide screen.
int Cap(int share) {
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  // Integer division first, then the lower bound. With a share of 3, a screen of 1280 gives 426,
  // one of 1920 gives 1920 / 4 = 480, and one of 600 gives 200, which is raised to 360.
  return std::max(kSmallestCap, screen / (screen < kWideScreen ? share : share + 1));
}

// A cell's text filtered and split: the first, third, ... line plain, the others as br elements.
void AddCellLines(FStringList& out, const CString& text) {
  // The filter blanks a bare ampersand but passes tags and entities, so title rows can bring
  // markup and values escaped beforehand come through whole.
  const FStringList lines = Lines(StrGetKmlString(text, ' '));
  for (int i = 0; i < static_cast<int>(lines.GetCount()); ++i)
    out.Append(i % 2 == 0 ? lines.GetAt(i) : "<br>" + lines.GetAt(i) + "</br>");
}

CString Caption(const CString& title) {
  return "<caption><strong><u>" + StrXmlEscape(title, 0) + "</u></strong><br/></caption>";
}

CString TableTag(int spacing, int width) {
  return KmlStartTag("table", Attributes({StrXmlIntAttribute("border", 0), StrXmlIntAttribute("cellpadding", 0),
                                           StrXmlIntAttribute("cellspacing", spacing),
                                           StrXmlIntAttribute("width", width)}));
}

CString CellTag(int width) {
  return KmlStartTag("td", Attributes({StrXmlIntAttribute("width", width), StrXmlAttribute("valign", "top")}));
}

}  // namespace

CString KmlStartTag(const CString& name, const FStringList& attributes) {
  CString tag = "<" + name;
  for (POSITION pos = attributes.GetHeadPosition(); pos;) {
    const CString& attribute = attributes.GetNext(pos);
    if (!attribute.IsEmpty()) tag += " " + attribute;
  }
  if (!attributes.IsEmpty()) tag += " ";
  return tag + ">";
}

// Only the content is escaped, so markup handed in as content ends up as visible text; the name is
// written as given.
CString KmlElement(const CString& name, const CString& content) {
  return "<" + name + ">" + StrXmlEscape(content, 0) + "</" + name + ">";
}

CString KmlColourText(const FColour& colour, BYTE alpha) {
  CString text;
  // Two padded digits per byte keep the length at eight for small values too. KML puts red last,
  // so pure red at alpha 255 is FF0000FF.
  text.Format("%02X%02X%02X%02X", alpha, colour.GetBlue(), colour.GetGreen(), colour.GetRed());
  return text;
}

int FKMLExport::WriteLines(FTextFile* file, const FStringList& lines) {
  // The null test here is what lets the short writers take a missing file without a check of their
  // own.
  return file && file->WriteLines(lines, FALSE) ? 1 : 0;
}

int FKMLExport::WriteStyle(FTextFile* file, const CString& id, const CString& href, const CString& colour,
                           double iconScale, double labelScale, double width) {
  FStringList lines;
  lines.Append(KmlStartTag("Style", FStringList::Of(StrXmlAttribute("id", id))));
  const CString colourLine = colour.IsEmpty() ? CString() : KmlElement("color", colour);
  // The line is built before the call whether it is wanted or not, so an unwanted scale is still
  // formatted and then dropped.
  const auto addIf = [&lines](bool wanted, const CString& line) {
    if (wanted) lines.Append(line);
  };
  lines.Append("<IconStyle>");
  addIf(!href.IsEmpty(), "<Icon>");
  addIf(!href.IsEmpty(), KmlElement("href", href));
  addIf(!href.IsEmpty(), "</Icon>");
  addIf(!colour.IsEmpty(), colourLine);
  // A scale of 0 is a real value and is written; only -1 and below stand for none.
  addIf(iconScale > -1, KmlElement("scale", ScaleText(iconScale)));
  lines.Append("</IconStyle>");
  lines.Append("<LabelStyle>");
  addIf(!colour.IsEmpty(), colourLine);
  addIf(labelScale > -1, KmlElement("scale", ScaleText(labelScale)));
  lines.Append("</LabelStyle>");
  lines.Append("<LineStyle>");
  addIf(!colour.IsEmpty(), colourLine);
  addIf(width > -1, KmlElement("width", ScaleText(width)));
  lines.Append("</LineStyle>");
  addIf(!href.IsEmpty(), "<BalloonStyle>");
  // The viewer replaces $[description] with the placemark's own description, which is where the
  // balloon tables show.
  addIf(!href.IsEmpty(), "<text>$[description]</text>");
  addIf(!href.IsEmpty(), "</BalloonStyle>");
  lines.Append("</Style>");
  return WriteLines(file, lines);
}

int FKMLExport::BeginLineString(FTextFile* file, const CString& altitudeMode) {
  FStringList lines;
  lines.Append("<LineString>");
  if (!altitudeMode.IsEmpty()) lines.Append(KmlElement("altitudeMode", altitudeMode));
  if (altitudeMode == "clampedToGround") lines.Append("<tessellate>1</tessellate>");
  // Left open for the caller's coordinate lines; EndLineString closes it together with the line
  // string.
  lines.Append("<coordinates>");
  return WriteLines(file, lines);
}

int FKMLExport::EndLineString(FTextFile* file) {
  // Neither tag holds a comma, so the split gives exactly two lines, the inner element closed
  // first.
  return WriteLines(file, FStringList::SplitAtChar("</coordinates>,</LineString>", ',', FALSE));
}

int FKMLExport::BeginFolder(FTextFile* file, const CString& name, BOOL open) {
  return WriteLines(file, Attributes({"<Folder>", KmlElement("name", name), KmlElement("open", open ? "1" : "0")}));
}

int FKMLExport::EndFolder(FTextFile* file) { return WriteLines(file, FStringList::Of("</Folder>")); }

int FKMLExport::BeginPlacemark(FTextFile* file, const CString& name, BOOL visible, const CString& styleId) {
  FStringList lines = Attributes({"<Placemark>", KmlElement("name", name), KmlElement("visibility", visible ? "1" : "0")});
  // The # makes this a reference within the same document, so the id has to match one given to
  // WriteStyle.
  if (!styleId.IsEmpty()) lines.Append(KmlElement("styleUrl", "#" + styleId));
  return WriteLines(file, lines);
}

int FKMLExport::EndPlacemark(FTextFile* file) { return WriteLines(file, FStringList::Of("</Placemark>")); }

int FKMLExport::WriteTitleTable(FTextFile* file, const FStringList& rows, const CString& title) {
  if (!file) return 0;
  FStringList shown;
  for (POSITION pos = rows.GetHeadPosition(); pos;) {
    // A copy, because tags are cut out only for measuring; the loop further down writes the row
    // with them.
    CString row = rows.GetNext(pos);
    // The markup of a row takes no room.
    for (int open; (open = row.Find('<')) >= 0;) {
      const int close = row.Find('>', open);
      // Without this, a "<" that has no ">" after it would be found again forever; the rest of the
      // row is measured as it stands.
      if (close < 0) break;
      row.Delete(open, close - open + 1);
    }
    shown.AddAll(Lines(row));
  }
  int width = std::max(Widest(shown, kTitleFont), Widest(FStringList::Of(title), kTitleBoldFont));
  // Capped last, so a long title cannot push the table past its share either.
  width = std::min(width, Cap(2));

  FStringList lines = Attributes({"<center>", TableTag(8, width)});
  if (!title.IsEmpty()) lines.Append(Caption(title));
  for (POSITION pos = rows.GetHeadPosition(); pos;) {
    lines.Append("<tr>");
    lines.Append(CellTag(width));
    AddCellLines(lines, rows.GetNext(pos));
    lines.Append("</td>");
    lines.Append("</tr>");
  }
  lines.Append("</table>");
  lines.Append("</center>");
  return WriteLines(file, lines);
}

int FKMLExport::WriteValueTable(FTextFile* file, const FStringList& labels, const FStringList& values,
                                const CString& title) {
  if (!file) return 0;
  FStringList valueLines;
  // A value's cell needs only the width of its widest line, so values are split before measuring;
  // labels are measured and written unsplit.
  for (POSITION pos = values.GetHeadPosition(); pos;) valueLines.AddAll(Lines(values.GetNext(pos)));
  const int labelWidth = Widest(labels, kValueFont);
  const int valueWidth = Widest(valueLines, kValueFont);
  const int titleWidth = Widest(FStringList::Of(title), kValueBoldFont);
  int width = labelWidth + valueWidth + 4;
  if (titleWidth >= width) width = titleWidth;
  width = std::min(width, Cap(3));

  FStringList lines = Attributes({"<center>", TableTag(4, width), Caption(title)});
  // The longer list sets the row count, which relies on GetAt giving an empty text past the end of
  // the shorter one.
  const int rows = static_cast<int>(std::max(labels.GetCount(), values.GetCount()));
  for (int i = 0; i < rows; ++i) {
    lines.Append("<tr>");
    lines.Append(CellTag(labelWidth) + StrXmlEscape(labels.GetAt(i), 0) + "</td>");
    // Width gained from a long title goes to the value column. Labels of 60 and values of 100 make
    // 164; a title of 200 lifts the table to 200 and this cell to 136.
    lines.Append(CellTag(width - labelWidth - 4));
    // Escaped before the filter sees it: "&" is then already "&amp;" and survives, where the other
    // order would turn it into a blank.
    AddCellLines(lines, StrXmlEscape(values.GetAt(i), 0));
    lines.Append("</td>");
    lines.Append("</tr>");
  }
  lines.Append("</table>");
  lines.Append("</center>");
  return WriteLines(file, lines);
}

int FKMLExport::Finish(FTextFile* file) {
  // Comes before the file test, so the progress display ends even when no file could be opened.
  progress_.End();
  if (file) file->Close();
  return 0;
}
