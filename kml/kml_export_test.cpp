// The KML writer base: the line forms of styles, line strings, folders and placemarks, the
// balloon tables and their width caps, colour texts, escaping of data, failures. Files are read
// back as lines and by an independent XML parser.
#include "kml/kml_export.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "foundation/colour.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"
#include "foundation/test_files.h"
#include "kml/kml_test_support.h"
#include "messages/private_messages.h"
#include "messages/test_log.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/system_metrics.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using kml_testing::Between;
using kml_testing::ElementsOf;
using kml_testing::FileLines;
using kml_testing::WriteDocument;
using Lines = std::vector<std::string>;

FStringList List(std::initializer_list<const char*> texts) {
  FStringList list;
  for (const char* text : texts) list.Append(text);
  return list;
}

// The width attribute of the table start line.
int TableWidth(const Lines& lines) {
  for (const std::string& line : lines)
    if (line.rfind("<table ", 0) == 0) {
      // The 7 is the length of width=" including the quote, so the number starts right there and
      // stoi stops at the closing quote.
      const size_t at = line.find("width=\"") + 7;
      return std::stoi(line.substr(at));
    }
  // No measured width is negative, so -1 makes a missing table fail the comparisons instead of
  // passing as a narrow one.
  return -1;
}

// Each test gets its own folder, output path and writer. Write produces the file and checks it in
// two forms: the raw lines it returns show the exact spelling, while parsed_ shows what an XML
// parser makes of them.
class KmlExport : public ::testing::Test {
 protected:
  // The resolution is not part of the fixture, so a test that changes it would otherwise pass its
  // screen on to the next one.
  ~KmlExport() override { platform::SetDisplayResolution(SIZE{1280, 1024}); }
  // Can be called several times in a test; each call writes to the same path and replaces parsed_,
  // so look at the parsed elements before writing again.
  Lines Write(const std::function<void(FTextFile*)>& write) {
    WriteDocument(path_, write);
    parsed_ = kml_testing::ParsedElements(SKORVELAN_SOURCE_DIR, path_);
    EXPECT_FALSE(parsed_.empty());
    // The reader reports a malformed file as a first entry beginning with "error", so every
    // document written through here is also checked for being well-formed.
    EXPECT_NE(parsed_.at(0).rfind("error", 0), 0u) << parsed_.at(0);
    return FileLines(path_);
  }
  StartedApplication started_;
  // Has to be declared before path_, whose initialiser asks it for the file name; members are
  // initialised in the order of declaration.
  platform::testing::TemporaryFolder dir_;
  std::string path_ = dir_.File("export.kml");
  // The name given here plays no part in these tests, since the writers under test put their lines
  // into the file passed with each call.
  FKMLExport writer_{"export.kml", BoxReportSink(), StatusBarProgress()};
  Lines parsed_;
};

// The three calls cover an href without a colour, a colour without an href, and neither. Together
// they show that the icon and the balloon hang on the href, that one colour goes into all three
// sub-styles, and that -1 itself already counts as no value.
TEST_F(KmlExport, StylesWriteTheirSubStylesAndOnlyTheValuesGiven) {
  const Lines lines = Write([&](FTextFile* file) {
    EXPECT_EQ(writer_.WriteStyle(file, "FixStyle", "https://skorvelan.example/fix.png", "", 1, -1, -1), 1);
    EXPECT_EQ(writer_.WriteStyle(file, "TaskStyle", "", "FF0000FF", 0.8, 2.5, 3), 1);
    EXPECT_EQ(writer_.WriteStyle(file, "", "", "", -5, -1, -1), 1);
  });
  EXPECT_EQ(Between(lines, "<Style id=\"FixStyle\" >", "</Style>"),
            (Lines{"<Style id=\"FixStyle\" >", "<IconStyle>", "<Icon>", "<href>https://skorvelan.example/fix.png</href>",
                   "</Icon>", "<scale>1.0</scale>", "</IconStyle>", "<LabelStyle>", "</LabelStyle>", "<LineStyle>",
                   "</LineStyle>", "<BalloonStyle>", "<text>$[description]</text>", "</BalloonStyle>", "</Style>"}));
  EXPECT_EQ(Between(lines, "<Style id=\"TaskStyle\" >", "</Style>"),
            (Lines{"<Style id=\"TaskStyle\" >", "<IconStyle>", "<color>FF0000FF</color>", "<scale>0.8</scale>",
                   "</IconStyle>", "<LabelStyle>", "<color>FF0000FF</color>", "<scale>2.5</scale>", "</LabelStyle>",
                   "<LineStyle>", "<color>FF0000FF</color>", "<width>3.0</width>", "</LineStyle>", "</Style>"}));
  // Eight lines are the Style pair and the three empty sub-style pairs; -5 is left out just as -1
  // is.
  EXPECT_EQ(Between(lines, "<Style >", "</Style>").size(), 8u) << "an empty id still makes a list entry";
}

// Four placemarks in one folder differ only in their altitude mode, which doubles as the name so
// that each can be found again in the lines.
TEST_F(KmlExport, LineStringsFoldersAndPlacemarks) {
  const Lines lines = Write([&](FTextFile* file) {
    EXPECT_EQ(writer_.BeginFolder(file, "Task & route <1>", TRUE), 1);
    // Only "absolute" starts with a small a, so it alone gets a style. The empty mode is fine to
    // test this way, as its first character is the terminating zero.
    for (const char* mode : {"absolute", "ClampedToGround", "", "clampedToGround"}) {
      EXPECT_EQ(writer_.BeginPlacemark(file, mode, FALSE, *mode == 'a' ? "TrackStyle" : ""), 1);
      EXPECT_EQ(writer_.BeginLineString(file, mode), 1);
      // Stands for the caller's part: the coordinates go between BeginLineString and
      // EndLineString.
      file->WriteLine("-1.0,52.0,100", 0);
      EXPECT_EQ(writer_.EndLineString(file), 1);
      EXPECT_EQ(writer_.EndPlacemark(file), 1);
    }
    EXPECT_EQ(writer_.EndFolder(file), 1);
    EXPECT_EQ(writer_.BeginFolder(file, "closed", FALSE), 1);
    EXPECT_EQ(writer_.EndFolder(file), 1);
  });
  EXPECT_EQ(Between(lines, "<Folder>", "<open>1</open>"),
            (Lines{"<Folder>", "<name>Task &amp; route &lt;1&gt;</name>", "<open>1</open>"}));
  EXPECT_EQ(Between(lines, "<name>absolute</name>", "<coordinates>"),
            (Lines{"<name>absolute</name>", "<visibility>0</visibility>", "<styleUrl>#TrackStyle</styleUrl>",
                   "<LineString>", "<altitudeMode>absolute</altitudeMode>", "<coordinates>"}));
  // The capital C is enough to lose the tessellate line, while the mode itself is written as
  // given.
  EXPECT_EQ(Between(lines, "<name>ClampedToGround</name>", "<coordinates>"),
            (Lines{"<name>ClampedToGround</name>", "<visibility>0</visibility>", "<LineString>",
                   "<altitudeMode>ClampedToGround</altitudeMode>", "<coordinates>"}));
  EXPECT_EQ(Between(lines, "<name></name>", "<coordinates>"),
            (Lines{"<name></name>", "<visibility>0</visibility>", "<LineString>", "<coordinates>"}));
  // The whole stretch is compared, so this also fixes the place of the coordinates between the
  // opening and the closing lines.
  EXPECT_EQ(Between(lines, "<altitudeMode>clampedToGround</altitudeMode>", "</LineString>"),
            (Lines{"<altitudeMode>clampedToGround</altitudeMode>", "<tessellate>1</tessellate>", "<coordinates>",
                   "-1.0,52.0,100", "</coordinates>", "</LineString>"}));
  // The parser reads the escaped name back as it was given.
  EXPECT_EQ(ElementsOf(parsed_, "name").at(0), "name||Task & route <1>");
  EXPECT_EQ(ElementsOf(parsed_, "open"), (Lines{"open||1", "open||0"}));
  EXPECT_EQ(ElementsOf(parsed_, "coordinates").size(), 4u);
}

// Three labels against five values give five rows and ten cells. In the flat list of cells the
// labels have the even indexes and the values the odd ones, so row 4 is cells 6 and 7.
TEST_F(KmlExport, ValueTablesAlternateLinesAndLeaveMissingLabelsEmpty) {
  const Lines lines = Write([&](FTextFile* file) {
    // The tables are written as plain nested elements, not as quoted text, which is why the parser
    // can list their rows and cells.
    file->WriteLine("<Placemark>", 0);
    file->WriteLine("<description>", 0);
    EXPECT_EQ(writer_.WriteValueTable(file, List({"Time:", "Altitude:", "Pilot:"}),
                                      List({"one\ntwo\nthree", "1200 m", "A & B <C>", "\xC3\x9Crs\tZ\x01", "x"}),
                                      "Flight \"7\""),
              1);
    file->WriteLine("</description>", 0);
    file->WriteLine("</Placemark>", 0);
  });
  EXPECT_EQ(ElementsOf(parsed_, "tr").size(), 5u);
  const Lines cells = ElementsOf(parsed_, "td");
  ASSERT_EQ(cells.size(), 10u);
  // An entry ends with the element's text after its last bar, so a bar alone means an empty cell.
  EXPECT_EQ(cells[6].substr(cells[6].rfind('|')), "|") << "row 4 has an empty label";
  EXPECT_EQ(cells[8].substr(cells[8].rfind('|')), "|") << "row 5 has an empty label";
  // Lines alternate by position: index 0 and 2 are plain, index 1 becomes a br element.
  EXPECT_EQ(Between(lines, "one", "</td>"), (Lines{"one", "<br>two</br>", "three", "</td>"}));
  // Read back through the parser, the value equals the input, so it was escaped exactly once and
  // the ampersand filter did not touch it.
  EXPECT_EQ(cells[5].substr(cells[5].rfind('|')), "|A & B <C>") << "data read back whole";
  EXPECT_EQ(cells[7].substr(cells[7].rfind('|')), "|\xC3\x9Crs\tZ") << "letters stay, a tab stays, a control goes";
  EXPECT_EQ(ElementsOf(parsed_, "u").at(0), "u||Flight \"7\"");
  const std::string table = ElementsOf(parsed_, "table").at(0);
  EXPECT_NE(table.find("cellspacing=4"), std::string::npos);
  // Two entries are the two marker lines themselves, so nothing was written between the
  // description and the table.
  EXPECT_EQ(Between(lines, "<description>", "<center>").size(), 2u);
}

// Title rows are not escaped, unlike values, because callers put links and other markup in them.
TEST_F(KmlExport, TitleTableRowsKeepTheirMarkupAndLoseBareAmpersands) {
  const Lines lines = Write([&](FTextFile* file) {
    file->WriteLine("<description>", 0);
    EXPECT_EQ(writer_.WriteTitleTable(file, List({"<a href=\"https://skorvelan.example/\">Skorvelan</a>", "fish & chips\nsecond"}),
                                      "Info"),
              1);
    EXPECT_EQ(writer_.WriteTitleTable(file, List({"no title"}), ""), 1);
    file->WriteLine("</description>", 0);
  });
  EXPECT_EQ(ElementsOf(parsed_, "a").at(0), "a|href=https://skorvelan.example/|Skorvelan");
  // The ampersand becomes one blank between the two that were already there, hence three in a row.
  EXPECT_EQ(Between(lines, "fish   chips", "<br>second</br>"), (Lines{"fish   chips", "<br>second</br>"}));
  EXPECT_EQ(ElementsOf(parsed_, "caption").size(), 1u) << "no caption without a title";
  EXPECT_NE(ElementsOf(parsed_, "table").at(0).find("cellspacing=8"), std::string::npos);
}

TEST_F(KmlExport, TableWidthsFollowTheTextsUpToAShareOfTheScreen) {
  // This row has to measure more than 640, the largest cap below, or the width would follow the
  // text and not the cap.
  const FStringList longRows = List({"a row that is far too long to fit in the balloon of any screen at all, "
                                     "not on a narrow one, and not on a wide one either"});
  struct Case {
    LONG screen;
    int titleCap;
    // Title tables take half the screen and value tables a third, or a third and a quarter from
    // 1360 on: 1280 gives 640 and 426, 1920 gives 640 and 480. At 600 the shares are 300 and 200,
    // so both rise to 360.
    int valueCap;
  } cases[] = {{1280, 640, 426}, {1920, 640, 480}, {600, 360, 360}};
  for (const Case& c : cases) {
    // Set before writing, because the cap is worked out from the screen each time a table is
    // written.
    platform::SetDisplayResolution(SIZE{c.screen, 1024});
    Lines title;
    Lines value;
    const Lines lines = Write([&](FTextFile* file) {
      writer_.WriteTitleTable(file, longRows, "");
      writer_.WriteValueTable(file, List({"Label:"}), longRows, "");
    });
    // The search has to start past the first table's opening line to find the second one; the
    // split keeps TableWidth from reading the title table twice.
    const size_t second = std::find(lines.begin() + 4, lines.end(), "<center>") - lines.begin();
    EXPECT_EQ(TableWidth(Lines(lines.begin(), lines.begin() + second)), c.titleCap) << c.screen;
    EXPECT_EQ(TableWidth(Lines(lines.begin() + second, lines.end())), c.valueCap) << c.screen;
  }
  // Below the cap the width is the measured text's: a longer row, a wider table; markup takes
  // no room; a long title widens the table.
  const auto width = [&](const FStringList& rows, const CString& title) {
    return TableWidth(Write([&](FTextFile* file) { writer_.WriteTitleTable(file, rows, title); }));
  };
  // The screen is still 600 wide from the last case, so the cap is 360, and this row must measure
  // less for the comparisons below to mean something.
  const int shortRow = width(List({"short"}), "");
  EXPECT_GT(shortRow, 0);
  EXPECT_GT(width(List({"short and longer"}), ""), shortRow);
  EXPECT_EQ(width(List({"<b>short</b>"}), ""), shortRow);
  EXPECT_GT(width(List({"short"}), "a title wider than the row"), shortRow);
  const int labelAndValue = TableWidth(Write([&](FTextFile* file) {
    writer_.WriteValueTable(file, List({"Time:"}), List({"12:00"}), "");
  }));
  // The 4 is added to the two column widths whatever they are, so only a larger result shows that
  // the texts were measured.
  EXPECT_GT(labelAndValue, 4);
  // The text after << is evaluated only when the check fails, so at(0) is not reached on an empty
  // list.
  EXPECT_TRUE(BoxTexts().empty()) << "the fonts measure without complaint: " << BoxTexts().at(0);
}

TEST_F(KmlExport, ColourTextsAreAlphaBlueGreenRed) {
  EXPECT_EQ(KmlColourText(FColour(RGB(0, 68, 0), 255), 255), "FF004400");
  EXPECT_EQ(KmlColourText(FColour(RGB(255, 0, 0), 255), 255), "FF0000FF");
  // Alpha 96 is hexadecimal 60, followed by blue AB, green 34 and red 12. The colour carries 10 as
  // its own alpha, which must not appear.
  EXPECT_EQ(KmlColourText(FColour(RGB(0x12, 0x34, 0xAB), 10), 96), "60AB3412") << "the alpha given, not the colour's";
}

// Every writer is called without a file first, the tables with empty lists too, and each has to
// answer 0.
TEST_F(KmlExport, WithoutAFileNothingIsWrittenAndFinishEndsTheProgress) {
  const FStringList none;
  EXPECT_EQ(writer_.WriteStyle(nullptr, "a", "b", "c", 1, 1, 1), 0);
  EXPECT_EQ(writer_.BeginLineString(nullptr, ""), 0);
  EXPECT_EQ(writer_.EndLineString(nullptr), 0);
  EXPECT_EQ(writer_.BeginFolder(nullptr, "", TRUE), 0);
  EXPECT_EQ(writer_.EndFolder(nullptr), 0);
  EXPECT_EQ(writer_.BeginPlacemark(nullptr, "", TRUE, ""), 0);
  EXPECT_EQ(writer_.EndPlacemark(nullptr), 0);
  EXPECT_EQ(writer_.WriteTitleTable(nullptr, none, ""), 0);
  EXPECT_EQ(writer_.WriteValueTable(nullptr, none, none, ""), 0);

  platform::testing::MainWindowStandIn main(&started_.app);
  // Finish without a file still sends its end message, the first of the two counted below; its 0
  // is the normal result and not a failure.
  EXPECT_EQ(writer_.Finish(nullptr), 0);
  FTextFile file(path_.c_str(), 8190);
  ASSERT_TRUE(file.Create(""));
  ASSERT_EQ(writer_.BeginFolder(&file, "buffered", TRUE), 1);
  EXPECT_EQ(writer_.Finish(&file), 0);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(main.Messages(WM_PROGRESS_END, WM_PROGRESS_END).size(), 2u);
  // Read only after Finish has closed the file, so this shows that the lines reached the disk.
  EXPECT_EQ(FileLines(path_), (Lines{"<Folder>", "<name>buffered</name>", "<open>1</open>"}));
}

TEST_F(KmlExport, AWriterStopsAtTheFirstLineThatFails) {
  FTextFile file(path_.c_str(), 0);
  ASSERT_TRUE(file.Create(""));
  {
    // The first two lines take 22 and 11 characters plus their line ends and fit into 40 bytes;
    // "<Icon>" no longer does. The limit holds only inside this block, so closing and reading back
    // happen without it.
    platform::testing::FileSizeLimit full(40);
    EXPECT_EQ(writer_.WriteStyle(&file, "FixStyle", "https://skorvelan.example/fix.png", "", 1, -1, -1), 0);
  }
  file.Close();
  // The third line is cut where the disk filled; nothing after it was tried.
  const Lines lines = FileLines(path_);
  // WriteStyle had many more lines in its list, so three in the file show that writing stopped at
  // the failure and that what was already written stays.
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.at(1), "<IconStyle>");
  EXPECT_FALSE(BoxTexts().empty()) << "the file layer reports its failure";
}

}  // namespace
