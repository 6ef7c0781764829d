// The XML airspace import through the airspace's import, and the writer read back.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_test_support.h"
#include "airspace/airspace_zone.h"
#include "airspace/test_airspace.h"
#include "airspace_formats/test_texts.h"
#include "airspace_formats/xml_entity.h"
#include "airspace_formats/xml_merge.h"
#include "airspace_formats/xml_vocabulary.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "foundation/text_file.h"
#include "geo/projection.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/run_tool.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using airspace_formats_testing::Strings;

// Runs each text through a real chart airspace. Texts and probes are placed in grid metres about
// one origin: At gives a point as text for the file, Grid gives the same point for checking what
// was stored.
class XmlImport : public ChartAirspaceTest {
 protected:
  // The grid point this far east and north of 52N 1W, as the format's coordinates.
  std::string At(double east, double north) const {
    const FProjection* projection = Airspace().GetProjection();
    const FGridPoint origin = projection->ToGrid(FGeoPoint(52, -1));
    const FGridPoint point(origin.GetX() + east, origin.GetY() + north);
    // The text form rounds the position to what the format can hold, so a point read back may lie
    // slightly off the one from Grid. Probes therefore keep well away from the outlines.
    return projection->ToGeo(point).FormatDMSPair().GetString();
  }
  FGridPoint Grid(double east, double north) const {
    const FGridPoint origin = Airspace().GetProjection()->ToGrid(FGeoPoint(52, -1));
    return FGridPoint(origin.GetX() + east, origin.GetY() + north);
  }
  int Import(const std::string& text) {
    // Gives the merge's own result: 1 when something was read, 0 when nothing was. The status is
    // the fixture's and keeps collecting, so a test that imports more than once starts a new one
    // where it compares messages.
    return Airspace().MergeFile(WriteFile("airspace.xml", text).c_str(), FAirspace::kOperationImport, status,
                                BoxReportSink(), StatusBarProgress(), nullptr);
  }
  // The messages, those of label placement left out.
  std::vector<std::string> Messages() const {
    std::vector<std::string> kept;
    // A search backwards from position 0 can only match at the start, so a message that merely
    // mentions the words further on is kept.
    for (const std::string& message : Strings(status.GetMessages()))
      if (message.rfind("No labels generated", 0) != 0) kept.push_back(message);
    return kept;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    // Text behind the last line break is dropped, and two breaks in a row give an empty string:
    // "a", break, break, "b" yields "a" and "". Blank lines can thus be checked, and a last line
    // without its break would be missed.
    for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
      lines.push_back(text.substr(from, at - from));
    return lines;
  }
  // Looks by identifier, not title, among the airspace's own entities only; a segment is reached
  // through its path. The loop runs to the end, so of several entities with one name the last is
  // returned, and null when there is none.
  FAirspaceEntity* Find(const char* name) const {
    FAirspaceEntity* found = nullptr;
    const FEntityOblist& entities = Airspace().GetEntities();
    for (POSITION pos = entities.GetHeadPosition(); pos;) {
      FAirspaceEntity* entity = FAirspaceEntity::From(FEntityList::EntityAt(entities.GetNext(pos)));
      if (entity && entity->GetName() == name) found = entity;
    }
    return found;
  }
  // The zone written by the writer into a file, and that file's text.
  std::string Write(FAirspaceEntity* zone, int* result = nullptr) {
    const std::string path = programFolder.File("zone.xml");
    FTextFile file(path.c_str(), 0);
    EXPECT_TRUE(file.Create(CString()));
    const FXMLTagwords words;
    // The reader entity lives just for this call; the writer needs nothing from it but its class
    // and the tag words.
    const int written = FXMLZone(&words).WriteZone(file, zone);
    if (result) *result = written;
    // Closed before the file is opened again, so that the whole text is on disk. The binary mode
    // below keeps the carriage returns that Lines splits on.
    file.Close();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  FImportStatus status{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};

TEST_F(XmlImport, AFileBringsWaypointsZonesAndAirways) {
  // The waypoints come before the airway because its ORIGIN and LINE name them instead of giving
  // coordinates. The danger zone has only three lines and relies on being closed by the reader.
  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!-- Sample airspace -->\n"
      "<AIRSPACE>\n"
      "<WAYPOINT NAME=\"DTY\" PSN=\"" + At(0, 0) + "\"/>\n"
      "<WAYPOINT NAME=\"HON\" PSN=\"" + At(40000, 0) + "\"/>\n"
      "<!-- a danger area -->\n"
      "<ZONE TITLE=\"D123 TEST\" ID=\"D123\" TYPE=\"DANGER\" BASE=\"SFC\" TOP=\"5000,ALT\">\n"
      "  <ORIGIN PSN=\"" + At(0, 20000) + "\"/>\n"
      "  <LINE TO=\"" + At(10000, 20000) + "\"/>\n"
      "  <LINE TO=\"" + At(10000, 30000) + "\"/>\n"
      "  <LINE TO=\"" + At(0, 30000) + "\"/>\n"
      "  <NOTES><PARA TEXT=\"Active &amp; busy\"/></NOTES>\n"
      "</ZONE>\n"
      "<ZONE TITLE=\"ROUND\" BASE=\"SFC\" TOP=\"65,FL\"><CIRCLE CENTRE=\"" + At(0, -30000) + "\" RADIUS=\"2.0,NM\"/></ZONE>\n"
      "<PATH TITLE=\"AIRWAY UL9\" TYPE=\"AIRWAYS\">\n"
      "  <SEGMENT BASE=\"55,FL\" TOP=\"245,FL\" CLASS=\"A\" WIDTH=\"5,NM\">\n"
      "    <ORIGIN PSN=\"DTY\"/><LINE TO=\"HON\"/>\n"
      "  </SEGMENT>\n"
      "</PATH>\n"
      "</AIRSPACE>\n";
  // Chosen at the airspace's import prompt, the ".xml" file goes to the XML reader.
  platform::testing::ChooseFiles({WriteFile("sample.xml", text)});
  ASSERT_EQ(Airspace().Import(status, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  // A comment ahead of the AIRSPACE tag becomes a source note of the airspace, while the one
  // directly before a zone ends up in that zone's remarks.
  EXPECT_EQ(Strings(Airspace().GetSourceNotes()), std::vector<std::string>{" Sample airspace "});

  auto* danger = dynamic_cast<FAirspaceZone*>(Find("D123"));
  ASSERT_NE(danger, nullptr);
  EXPECT_EQ(danger->GetType(), airspace_types::kDanger);
  EXPECT_EQ(Strings(danger->GetRemarks()), std::vector<std::string>{" a danger area "});
  EXPECT_EQ(Strings(danger->GetNotes()), std::vector<std::string>{"Active & busy"});
  EXPECT_TRUE(danger->IsClosed());
  // The square runs from 0 to 10000 east and from 20000 to 30000 north: 5000 east lies inside,
  // 15000 east outside.
  EXPECT_TRUE(danger->ContainsPoint(Grid(5000, 25000)));
  EXPECT_FALSE(danger->ContainsPoint(Grid(15000, 25000)));
  ASSERT_NE(Find("ROUND"), nullptr);
  // 2 NM are 3704 m of ground, about 6,016 m of the grid at 52°N, so a point 3000 north of the
  // centre is well inside.
  EXPECT_TRUE(Find("ROUND")->ContainsPoint(Grid(0, -27000)));

  auto* path = dynamic_cast<FAirspacePath*>(Find("UL9"));
  ASSERT_NE(path, nullptr);
  auto* segment = dynamic_cast<FAirspaceSegment*>(path->FindChild(airspace_kinds::kSegment, 0));
  ASSERT_NE(segment, nullptr);
  // The segment has no title in the file; it takes one from the names of the waypoints along it.
  EXPECT_EQ(segment->GetTitle(), "DTY HON");
  FAirspaceZone* zone = segment->GetZone();
  ASSERT_NE(zone, nullptr);
  // 2.5 NM of ground either side, which at 52°N is about 7,520 metres of the Mercator grid.
  EXPECT_TRUE(zone->ContainsPoint(Grid(20000, 7000)));
  EXPECT_FALSE(zone->ContainsPoint(Grid(20000, 8000)));
  // BASE and TOP stand on the segment's tag, and the zone made for the segment has to answer with
  // them.
  EXPECT_EQ(zone->GetEffectiveTop().Format(), "245,FL");
  EXPECT_EQ(zone->CountLabels(), 2);  // at 12.5 km and 37.5 km of the 40 km leg
}

// A circle past half the Earth's circumference refuses its zone; the zones beside it stay, and
// every stored zone's bounds lie on the Earth.
TEST_F(XmlImport, AZoneLargerThanTheEarthIsRefused) {
  // 32767 NM are about 60,700 km, against some 20,000 km for half the circumference. The result is
  // still 1, because the second zone is read.
  ASSERT_EQ(Import("<?xml version=\"1.0\"?>\n"
                   "<ZONE TITLE=\"HUGE\" ID=\"H1\" BASE=\"SFC\" TOP=\"5000,ALT\">\n"
                   "<CIRCLE CENTRE=\"520000N,0010000W\" RADIUS=\"32767,NM\"/>\n</ZONE>\n"
                   "<ZONE TITLE=\"FINE\" ID=\"F1\" BASE=\"SFC\" TOP=\"5000,ALT\">\n"
                   "<CIRCLE CENTRE=\"520000N,0010000W\" RADIUS=\"5,NM\"/>\n</ZONE>\n"),
            1);
  // The circle is reported at its tag with a line number; the zone is refused afterwards, when its
  // element has been read, and that message names the zone instead.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Error (line 3) - failed to process 'CIRCLE' record ",
                            "Error - zone 'HUGE' not imported - its outline cannot be drawn as written"}));
  EXPECT_EQ(Find("H1"), nullptr);
  const FAirspaceEntity* fine = Find("F1");
  ASSERT_NE(fine, nullptr);
  const FGridRect bounds = fine->GetBounds();
  // 5 NM of 1852 m about 52N: 9260 m on the ground each way.
  const FGeoPoint north = Airspace().GetProjection()->GridToGeo(FGridPoint(bounds.GetCentre().GetX(), bounds.Top()));
  EXPECT_NEAR((north.GetLatitude() - 52) * 111194.9, 9260, 30);
}

// Every stored zone lies inside the chart projection's world: a circle of 4,614 NM about
// 53°24'N would reach past 85°N, and points at or beyond the pole have no place on the chart.
TEST_F(XmlImport, NothingOutsideTheChartsWorldIsStored) {
  // Ends with the zone's end tag, so a caller adds just the start tag and the ORIGIN under test.
  const std::string square = "<LINE TO=\"520000N,0010000W\"/><LINE TO=\"520000N,0000000W\"/>"
                             "<LINE TO=\"510000N,0000000W\"/></ZONE>\n";
  // Lengths on a Mercator grid grow by 1/cos of the latitude, about 1.68 at 53°24'N. The 4,614 NM
  // circle thus counts as some 7,740 NM and leaves the world, while the 3,000 NM one counts as
  // about 5,030 and fits.
  ASSERT_EQ(Import("<?xml version=\"1.0\"?>\n"
                   "<ZONE TITLE=\"FAR\" ID=\"F1\" BASE=\"SFC\" TOP=\"5000,ALT\">\n"
                   "<CIRCLE CENTRE=\"532400N,0100000E\" RADIUS=\"4614,NM\"/>\n</ZONE>\n"
                   "<ZONE TITLE=\"POLE\" ID=\"P1\" BASE=\"SFC\" TOP=\"5000,ALT\">\n<ORIGIN PSN=\"900000N,0010000W\"/>" +
                   square +
                   "<ZONE TITLE=\"NEAR\" ID=\"P2\" BASE=\"SFC\" TOP=\"5000,ALT\">\n<ORIGIN PSN=\"895959N,0010000W\"/>" +
                   square +
                   "<ZONE TITLE=\"LARGE\" ID=\"L1\" BASE=\"SFC\" TOP=\"5000,ALT\">\n"
                   "<CIRCLE CENTRE=\"532400N,0100000E\" RADIUS=\"3000,NM\"/>\n</ZONE>\n"),
            1);
  const std::vector<std::string> messages = Messages();
  // Only the first four messages are pinned down. The two warnings are compared by their
  // beginnings, up to the degrees, so the exact form of the coordinates is left open.
  ASSERT_GE(messages.size(), 4u);
  EXPECT_EQ(messages[0], "Error (line 3) - failed to process 'CIRCLE' record ");
  EXPECT_EQ(messages[1], "Error - zone 'FAR' not imported - its outline cannot be drawn as written");
  EXPECT_EQ(messages[2].rfind("Warning (line 6) - coordinates 'N90", 0), 0u) << messages[2];
  EXPECT_EQ(messages[3].rfind("Warning (line 8) - coordinates 'N89", 0), 0u) << messages[3];
  EXPECT_EQ(Find("F1"), nullptr);
  ASSERT_NE(Find("L1"), nullptr);
  const FGridRect world = Airspace().GetProjection()->GetGridBounds();
  const FEntityOblist& entities = Airspace().GetEntities();
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    const FDrawingEntity* entity = FEntityList::EntityAt(entities.GetNext(pos));
    // An entity without content has no outline that could lie outside, so it is passed over.
    if (entity->HasContent()) {
      EXPECT_TRUE(world.ContainsRect(entity->GetBounds())) << entity->GetName().GetString();
    }
  }
}

TEST_F(XmlImport, AWellFormedFileReadsWholeWhateverItsCommentsAndQuotesHold) {
  // "xmllint --noout" takes this text as well-formed.
  ASSERT_EQ(Import("<?xml version='1.0'?>\n"
                   "<!-- zones 5\" wide, > 3' apart -->\n"
                   "<AIRSPACE>\n"
                   "<ZONE TITLE='A>B \"QUOTED\"' ID='Q1' TYPE=\"DANGER\" BASE='SFC' TOP=\"5000,ALT\">\n"
                   "  <CIRCLE CENTRE=\"520000N,0010000W\" RADIUS='2.0,NM'/>\n"
                   "</ZONE>\n"
                   "<!-- the pilot's \"last\" zone -->\n"
                   "<ZONE TITLE=\"IT'S LAST\" ID=\"L2\" BASE=\"SFC\" TOP=\"65,FL\"><CIRCLE CENTRE=\"520000N,0010000W\" "
                   "RADIUS=\"1.0,NM\"/></ZONE>\n"
                   "</AIRSPACE>\n"),
            1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  const FAirspaceEntity* quoted = Find("Q1");
  // Single quotes enclose this title, so the double quotes and the ">" inside belong to the value.
  ASSERT_NE(quoted, nullptr);
  EXPECT_EQ(quoted->GetTitle(), "A>B \"QUOTED\"");
  const FAirspaceEntity* last = Find("L2");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetTitle(), "IT'S LAST");
  // The comment holds one unpaired double quote, one apostrophe and a ">". If any of these counted
  // inside a comment, it would end early or swallow the tags behind it.
  EXPECT_EQ(Strings(Airspace().GetSourceNotes()), std::vector<std::string>{" zones 5\" wide, > 3' apart "});
  EXPECT_EQ(Strings(last->GetRemarks()), std::vector<std::string>{" the pilot's \"last\" zone "});
}

TEST_F(XmlImport, DocumentProblemsAreReportedAndReadingGoesOn) {
  // Three corners of a triangle without the closing line, enough for an outline with an inside.
  const std::string zone = "<ORIGIN PSN=\"" + At(0, 0) + "\"/><LINE TO=\"" + At(5000, 0) + "\"/><LINE TO=\"" +
                           At(5000, 5000) + "\"/>";
  const struct {
    std::string text;
    std::vector<std::string> messages;
    int result = 1;  // 0: nothing read, the airspace left as it was
  } cases[] = {
      {"<ZONE TITLE=\"Z\" BASE=\"SFC\" TOP=\"65,FL\">" + zone + "</ZONE>",
       {"Error (line 1) - initial processing instruction tag not present "}},
      {"<?xml?>\n<SEGMENT BASE=\"SFC\" TOP=\"65,FL\">\n<ORIGIN PSN=\"DTY\"/>\n</SEGMENT>\n</AIRSPACE>",
       {"Error (line 2) - unexpected document level tag '<SEGMENT>' ",
        "Error (line 3) - unexpected document level tag '<ORIGIN>' ",
        "Error (line 4) - End tag '</SEGMENT>' not expected "},
       0},
      {"<?xml?>\n<ZONE TITLE=\"Z\" BASE=\"SFC\">" + zone + "</ZONE>",
       {"Error (line 2) - attribute 'TOP' missing in tag 'ZONE' "}},
      {"<?xml?>\n<zone TITLE=\"Z\" BASE=\"SFC\" TOP=\"65,FL\">" + zone + "</zone>",
       {"Error (line 2) - End tag '</zone>' not expected "}},
      {"<?xml?>\n<ZONE TITLE=\"E\" BASE=\"SFC\" TOP=\"65,FL\"/>", {"Warning (line 2) - '<ZONE>' tag  has no content"}},
      {"<?xml?>\n<WAYPOINT NAME=\"W\" PSN=\"" + At(0, 0) + "\">\n</WAYPOINT>",
       {"Warning (line 2) - unexpected nesting at tag '<WAYPOINT>'", "Error (line 3) - End tag '</WAYPOINT>' not expected "}},
      {"<?xml?>\n<PATH TITLE=\"AIRWAY X\" TYPE=\"NONSUCH\">\n<SEGMENT BASE=\"SFC\" TOP=\"65,FL\">\n<ORIGIN PSN=\"" +
           At(0, 0) + "\"/><LINE TO=\"" + At(9000, 0) + "\"/>\n</SEGMENT>\n</PATH>",
       {"Error (line 2) - invalid keyword value in 'TYPE' attribute 'NONSUCH' ",
        "Error (line 3) - attribute 'WIDTH' missing in tag 'SEGMENT' "}},
      {"<?xml?>\n<PATH TITLE=\"AIRWAY Y\">\n<SEGMENT BASE=\"SFC\" TOP=\"65,FL\" WIDTH=\"2000\">\n<ORIGIN PSN=\"" +
           At(0, 0) + "\"/><LINE TO=\"" + At(9000, 0) + "\"/>\n<LEVELCHANGE><ORIGIN PSN=\"" + At(8000, -3000) +
           "\"/><LINE TO=\"" + At(8000, 3000) + "\"/></LEVELCHANGE>\n<LEVELCHANGE/>\n<LINE TO=\"nowhere\"/>\n</SEGMENT>\n</PATH>",
       {"Error (line 7) - Unknown or invalid airspace point 'nowhere' ",
        "Warning - duplicate nested tag '<LEVELCHANGE>' in 'Y.SG0001' will be ignored "}},
  };
  for (const auto& c : cases) {
    // Messages add up in a status, so without a new one a case would also see those of the cases
    // before it.
    status = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
    EXPECT_EQ(Import(c.text), c.result) << c.text;
    EXPECT_EQ(Messages(), c.messages) << c.text;
  }
  // The zone of the first case is imported all the same.
  EXPECT_EQ(Import("<ZONE TITLE=\"Z\" BASE=\"SFC\" TOP=\"65,FL\">" + zone + "</ZONE>"), 1);
  EXPECT_NE(Find("Z"), nullptr);
  // A file without a tag reads nothing, and the zone stays.
  EXPECT_EQ(Import("no tags here"), 0);
  EXPECT_NE(Find("Z"), nullptr);
}

TEST_F(XmlImport, TheWriterWritesAZoneThatReadsBackTheSame) {
  const std::string text =
      "<?xml?>\n<ZONE TITLE=\"Two &quot;parts&quot;\" ID=\"TWO\" BASE=\"SFC\" TOP=\"65,FL\" CLASS=\"D\">\n"
      "<ORIGIN PSN=\"" + At(0, 0) + "\"/><LINE TO=\"" + At(5000, 0) + "\"/><LINE TO=\"" + At(5000, 5000) +
      "\"/><LINE TO=\"" + At(0, 0) + "\"/>\n"
      "<ORIGIN PSN=\"" + At(20000, 10000) + "\"/><LINE TO=\"" + At(25000, 10000) + "\"/><LINE TO=\"" +
      At(25000, 15000) + "\"/><LINE TO=\"" + At(20000, 10000) + "\"/>\n"
      "<NOTES><PARA TEXT=\"one\"/></NOTES>\n</ZONE>\n";
  ASSERT_EQ(Import(text), 1);
  auto* zone = dynamic_cast<FAirspaceZone*>(Find("TWO"));
  ASSERT_NE(zone, nullptr);
  FStringList remarks;
  // The remark holds the two characters that a comment tag must replace: ">" is written as ")" and
  // the double quotes as apostrophes.
  remarks.AddTail("range > 5 \"NM\"");
  zone->AddRemarks(remarks);

  const std::string written = Write(zone);
  const std::vector<std::string> lines = Lines(written);
  // The zone's line is searched for, since what precedes it depends on the remarks: here the
  // comment line, then a blank one, then the start tag.
  size_t start = 0;
  while (start < lines.size() && lines[start].rfind("<ZONE", 0) != 0) ++start;
  ASSERT_LT(start + 1, lines.size()) << written;
  EXPECT_EQ(lines[start - 2], "    <!-- range ) 5 'NM' -->");
  EXPECT_EQ(lines[start - 1], "");
  EXPECT_EQ(lines[start], "<ZONE TITLE=\"Two &quot;parts&quot;\" ID=\"TWO\" BASE=\"SFC\" TOP=\"65,FL\" CLASS=\"D\" >");
  EXPECT_EQ(lines[start + 1].rfind("    <ORIGIN PSN=\"", 0), 0u) << lines[start + 1];
  // One ORIGIN opens the first figure. The second starts elsewhere, so its first LINE carries a
  // FROM, which makes the reader move there instead of drawing a line across.
  EXPECT_NE(written.find("    <LINE FROM=\""), std::string::npos) << written;  // the second figure's own start
  EXPECT_NE(written.find("        <PARA TEXT=\"one\" />"), std::string::npos) << written;
  EXPECT_EQ(lines.back(), "</ZONE>");

  // Well formed once wrapped in a root element.
  const std::string wrapped = WriteFile("wrapped.xml", "<?xml version=\"1.0\"?>\n<ROOT>\n" + written + "</ROOT>\n");
  // Starts at -1 so that a tool which sets no exit code cannot pass for a success.
  int lint = -1;
  platform::testing::RunTool("xmllint --noout " + wrapped + " 2>&1", &lint);
  EXPECT_EQ(lint, 0);

  // Read back (replacing the zone), the second figure keeps its shape: nothing joins the two.
  status = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
  ASSERT_EQ(Airspace().MergeFile(WriteFile("back.xml", "<?xml?>\n" + written).c_str(), FAirspace::kOperationMerge,
                                 status, BoxReportSink(), StatusBarProgress(), nullptr),
            1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  auto* back = dynamic_cast<FAirspaceZone*>(Find("TWO"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetTitle(), "Two \"parts\"");
  // The blanks inside the comment marks are part of the remark when it is read back, so it is not
  // equal to the remark that was added.
  EXPECT_EQ(Strings(back->GetRemarks()), std::vector<std::string>{" range ) 5 'NM' "});
  EXPECT_TRUE(back->ContainsPoint(Grid(4000, 1000)));
  EXPECT_TRUE(back->ContainsPoint(Grid(24000, 11000)));
  // This point tells joined figures from separate ones. Were the second figure's start lost, the
  // outline would run from (0, 0) to (25000, 10000), at height 6000 here, and return from (20000,
  // 10000), at height 7500 here; 6800 would lie in between and so inside.
  EXPECT_FALSE(back->ContainsPoint(Grid(15000, 6800)));
}

// The layer file holds zones and airways, not the file's waypoints: the saved count says so.
TEST_F(XmlImport, TheSavedCountIsWhatTheLayerFileHolds) {
  std::string text = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n";
  // Three waypoints and three zones make six entities, so a count of everything read would say 6
  // where 3 is right.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    text += "<WAYPOINT NAME=\"WP" + n + "\" PSN=\"" + At(i * 10000, 0) + "\"/>\n";
    text += "<ZONE TITLE=\"ZONE " + n + "\" BASE=\"SFC\" TOP=\"65,FL\"><CIRCLE CENTRE=\"" + At(i * 10000, 0) +
            "\" RADIUS=\"1,NM\"/></ZONE>\n";
  }
  ASSERT_EQ(Import(text + "</AIRSPACE>\n"), 1);
  // Empties the collected boxes, so that the comparison below sees only what Save shows.
  TakeBoxes();
  const std::string saved = programFolder.File("saved.lyr");
  platform::testing::ChooseFiles({saved});
  ASSERT_EQ(Airspace().Save(), 1);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"I0120  3 airspace definitions saved as file '" + saved + "'"});
}

TEST_F(XmlImport, CirclesAndRunsOfLabelsFollowABlankLine) {
  auto zone = MakeZone(nullptr, "RING", airspace_types::kDanger, "SFC", "65,FL");
  // 2 NM on the ground at 52N.
  zone->AddCircle(Grid(0, 0), 2 * 1852.0 / std::cos(52 * M_PI / 180));
  zone->AddLabel(Grid(0, 1000));
  zone->AddLabel(Grid(0, -1000));
  zone->MakeIdentifier();
  // The plain pointer is taken before release gives the zone away, as the test still has to hand
  // it to the writer.
  FAirspaceZone* held = zone.get();
  Airspace().AddEntity(zone.release(), status);
  const std::vector<std::string> lines = Lines(Write(held));
  std::vector<std::string> kinds;  // each line by its element, "" for a blank one
  // The search for the name's end starts at 4 to get past the indent: an indented CIRCLE line is
  // cut at the blank behind the name, not at its first blank. The unindented "<ZONE" has its blank
  // at 5, and "</ZONE>" its bracket at 6, so both come out whole.
  for (const std::string& line : lines) kinds.push_back(line.empty() ? "" : line.substr(0, line.find_first_of(" >", 4)));
  // The blank line stands before the run of labels and not between its two labels.
  EXPECT_EQ(kinds, (std::vector<std::string>{"", "<ZONE", "", "    <CIRCLE", "", "    <LABEL", "    <LABEL", "</ZONE"}));
  EXPECT_NE(lines[3].find("RADIUS=\"2.0,NM\""), std::string::npos) << lines[3];
}

TEST_F(XmlImport, TheWriterSkipsMergedZonesAndRefusesChildrenItCannotWrite) {
  auto zone = MakeSquareZone(nullptr, "SQ", airspace_types::kDanger, "SFC", "65,FL", 0, 0, 1000);
  zone->MakeIdentifier();
  FAirspaceZone* held = zone.get();
  Airspace().AddEntity(zone.release(), status);
  held->SetFlags(held->GetFlags() | FAirspaceEntity::kFlagMerged);
  int result = 0;
  // A merged zone is left out on purpose, so the empty text goes with result 1, as for a zone
  // written in full.
  EXPECT_EQ(Write(held, &result), "");
  EXPECT_EQ(result, 1);

  held->SetFlags(held->GetFlags() & ~FAirspaceEntity::kFlagMerged);
  // A path cannot be written inside a zone. The failure must show in the result but not cut the
  // element short: the notes and the end tag are still expected in the file.
  held->AddChild(new FAirspacePath(CString("P"), "P", CString()));
  FStringList notes;
  notes.AddTail("kept");
  held->SetNotes(notes);
  TakeBoxes();
  const std::string written = Write(held, &result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(written.find("<PARA TEXT=\"kept\" />"), std::string::npos);
  EXPECT_NE(written.find("</ZONE>"), std::string::npos);
  const std::vector<std::string> boxes = TakeBoxes();
  // Checked as an assertion because the next line takes the first box, which an empty list does
  // not have.
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("XMLExpt:Expt:E001"), std::string::npos);
}

}  // namespace
