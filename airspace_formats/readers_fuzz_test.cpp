// The readers of OpenAir, SUA and XML airspace files, fed mutated files by the fuzz driver through the
// airspace's import: each file is imported with its faults reported, or refused with a coded
// report, within its budget.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_test_support.h"
#include "foundation/import_status.h"
#include "messages/test_fuzz.h"
#include "graphics/test_application.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using messages_testing::FuzzVerdict;
using messages_testing::Verdict;

// An import does a fixed amount of work whatever the file holds (the airspace emptied, its
// indexes rebuilt): the budget's base allows for it.
platform::testing::FuzzResult FuzzImport(const std::vector<std::string>& seeds,
                                         const std::function<FuzzVerdict(const std::string&)>& read, int inputs = 150) {
  platform::testing::FuzzSettings settings;
  settings.inputs = inputs;
  settings.baseSteps = 60000;
  settings.beforeEach = [] {
    if (FApplication* application = GetApplication()) application->ClearLastErrorSite();
  };
  const platform::testing::FuzzResult result = platform::testing::RunFuzz(seeds, read, settings);
  platform::testing::ResetModalScript();
  return result;
}

class AirspaceFormatsFuzz : public ChartAirspaceTest {
 protected:
  // The file imported into the chart airspace, in place of what it held.
  FuzzVerdict Import(const std::string& name, const std::string& bytes) {
    FImportStatus status{"", FImportStatus::kErrors | FImportStatus::kWarnings};
    // What the last file left (a summary it did not show) goes before this one; this file's
    // boxes stay for the driver, which looks for the coded report of a refusal.
    platform::testing::ResetModalScript();
    platform::testing::EndNextDialogUnpainted(IDCANCEL);
    const std::string path = programFolder.File(name);
    platform::testing::WriteBytes(path, bytes);
    const bool read =
        Airspace().MergeFile(path.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr);
    return Verdict(read);
  }
  static std::string Sample(const char* name) {
    const std::string bytes =
        messages_testing::ReadBytes(std::string(SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/") + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
  }
};

TEST_F(AirspaceFormatsFuzz, OpenAirFiles) {
  const std::vector<std::string> seeds = {
      Sample("real/openair.txt"),
      "* arcs and circles\r\nAC R\r\nAN ARC TEST\r\nAL SFC\r\nAH FL65\r\nAT 51:30:00 N 001:00:00 W\r\n"
      "V X=51:30:00 N 001:00:00 W\r\nV D=-\r\nDP 51:40:00 N 001:00:00 W\r\nDA 10,0,90\r\n"
      "DB 51:40:00 N 000:50:00 W, 51:30:00 N 000:45:00 W\r\n\r\nAC Q\r\nAN ROUND\r\nAL 1500m\r\nAH 2000ft AGL\r\n"
      "V X=52:00:00 N 000:00:00 E\r\nDC 2.5\r\nSP 0,1,0,0,255\r\nSB -1,-1,-1\r\n"};
  const auto result = FuzzImport(seeds, [&](const std::string& input) { return Import("fuzz.txt", input); });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 100);
}

TEST_F(AirspaceFormatsFuzz, SuaFiles) {
  const std::vector<std::string> seeds = {
      Sample("real/tnp.sua"),
      "# >>ID:D123;CLASS:G\r\nTYPE=D\r\nTITLE=D123 RANGE\r\nBASE=SFC\r\nTOPS=FL65\r\n"
      "POINT=N510000 W0010000\r\nCLOCKWISE RADIUS=5 CENTRE=N511000 W0010000 TO=N512000 W0010000\r\n"
      "ANTI-CLOCKWISE RADIUS=5 CENTRE=N511000 W0010000 TO=N510000 W0010000\r\nEND\r\n"
      "TYPE=R\r\nTITLE=ROUND\r\nBASE=1500 AGL\r\nTOPS=5000 ALT\r\nCIRCLE RADIUS=2 CENTRE=N520000 E0000000\r\n"};
  const auto result = FuzzImport(seeds, [&](const std::string& input) { return Import("fuzz.sua", input); });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 100);
}

TEST_F(AirspaceFormatsFuzz, XmlFiles) {
  const std::vector<std::string> seeds = {
      Sample("xml_circle_53n.xml"), Sample("xml_segment_53n.xml"), Sample("xml_windows_1252.xml"),
      "<?xml version=\"1.0\"?>\n<AIRSPACE>\n<WAYPOINT NAME=\"DTY\" PSN=\"520000N,0010000W\"/>\n"
      "<ZONE TITLE=\"D123 TEST\" ID=\"D123\" TYPE=\"DANGER\" BASE=\"1500,AAL\" TOP=\"5000,ALT\">\n"
      "<ORIGIN PSN=\"520000N,0010000W\"/><LINE TO=\"521000N,0010000W\"/>"
      "<ARC CENTRE=\"520500N,0010000W\" RADIUS=\"2,NM\" TO=\"520000N,0010000W\"/>\n"
      "<NOTES><PARA TEXT=\"Active &amp; busy\"/></NOTES></ZONE>\n</AIRSPACE>\n"};
  const auto result = FuzzImport(seeds, [&](const std::string& input) { return Import("fuzz.xml", input); });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 50);
}

// Inputs whose work a reader once multiplied, each read within a budget linear in its length:
// zones of one name (each new one tried every earlier number), one zone of many label lines and
// one of many note paragraphs (each walked or copied whole per line), and two airways whose
// segments repeat one pair of points (every side compared with every other per piece).
TEST_F(AirspaceFormatsFuzz, ShapesThatOnceGrewFasterThanTheirInput) {
  std::string sameName, labels = "AC R\r\nAN LABELLED\r\nAL SFC\r\nAH FL65\r\n",
                        notes = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n<ZONE TITLE=\"NOTED\" BASE=\"SFC\" TOP=\"5000,ALT\">\n"
                                "<ORIGIN PSN=\"520000N,0010000W\"/><LINE TO=\"521000N,0010000W\"/>"
                                "<LINE TO=\"521000N,0005000W\"/>\n<NOTES>\n",
                        airways = "<?xml version=\"1.0\"?>\n<AIRSPACE>\n";
  for (int i = 0; i < 1000; ++i) {
    sameName += "AC G\r\nAN SECTOR\r\nAL SFC\r\nAH FL65\r\nV X=5" + std::to_string(i / 100) + ":" +
                std::to_string(10 + i / 10 % 10) + ":00 N 001:" + std::to_string(10 + i % 10) + ":00 W\r\nDC 0.2\r\n";
  }
  for (int i = 0; i < 4000; ++i)
    labels += "AT 51:30:" + std::to_string(10 + i % 50) + " N 000:" + std::to_string(10 + i / 100) + ":00 W\r\n";
  labels += "DP 51:00:00 N 001:00:00 W\r\nDP 52:00:00 N 001:00:00 W\r\nDP 52:00:00 N 000:00:00 W\r\n";
  for (int i = 0; i < 5000; ++i) notes += "<PARA TEXT=\"" + std::to_string(i) + "\"/>\n";
  notes += "</NOTES>\n</ZONE>\n</AIRSPACE>\n";
  for (int path = 0; path < 2; ++path) {
    airways += "<PATH TITLE=\"AIRWAY T" + std::to_string(path) + "\" TYPE=\"AIRWAYS\">\n"
               "<SEGMENT BASE=\"55,FL\" TOP=\"125,FL\" CLASS=\"A\" WIDTH=\"4.0,NM\">\n";
    for (int i = 0; i < 48; ++i) airways += "<ORIGIN PSN=\"530000N,0100000E\"/><LINE TO=\"530000N,0110000E\"/>\n";
    airways += "</SEGMENT>\n</PATH>\n";
  }
  airways += "</AIRSPACE>\n";
  const std::vector<std::pair<std::string, std::string>> shapes = {
      {"names.txt", sameName}, {"labels.txt", labels}, {"notes.xml", notes}, {"airways.xml", airways}};
  for (const auto& [name, text] : shapes) {
    const auto result =
        FuzzImport({text}, [&, file = name](const std::string& input) { return Import(file, input); }, 8);
    EXPECT_TRUE(result.failures.empty()) << name << ": " << result.Describe();
  }
}

}  // namespace
