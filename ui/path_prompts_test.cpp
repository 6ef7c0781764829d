// File prompts answered through the harness's file-dialog script, over a real profile file.
#include "ui/path_prompts.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/file_type_ids.h"
#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "foundation/test_block_files.h"
#include "messages/test_log.h"
#include "platform/testing/file_dialog_script.h"
#include "storage/string_ids.h"
#include "ui/folder_prompt.h"

using platform::testing::ChooseFiles;
using platform::testing::ShownFileDialogs;

namespace {

// Type ids; the tests below show them accepting or adding the extensions igc and kml.
constexpr int kIgc = 4;
constexpr int kKml = 36;

// Each test runs on a fresh fixture, with its own application, temporary folder and profile, so a
// path remembered in one test cannot reach another.
class Prompts : public ::testing::Test {
 protected:
  void SetUp() override {
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(dir_.File("profile.ini").c_str(), FALSE));
    started_.app.SetProfile(profile);
  }
  std::string File(const std::string& name) const {
    // The file has to exist on disk, because an open prompt drops a starting name that does not.
    std::ofstream(dir_.File(name)) << "x";
    return dir_.File(name);
  }
  std::string Remembered(const char* key) const {
    // Reads the value through a new option object, so it checks what was stored in the profile and
    // not what a prompt holds.
    return FStringOption("PATHS", key, CString()).GetValue().str();
  }

  StartedApplication started_;
  platform::testing::TemporaryFolder dir_;
};

// Plain vectors let a failed comparison print both lists.
std::vector<std::string> Texts(const FStringList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetAt(i).str());
  return texts;
}

TEST_F(Prompts, TypeListsMakeTheFilterAndJudgeExtensions) {
  FFileTypeList flightOrAll{kFileTypeFlight, kFileTypeAllFiles};
  // Each type gives a label and a pattern separated by '|', and a double '|' ends the filter.
  EXPECT_EQ(flightOrAll.GetFilter().str(), "Flight (*.fli)|*.fli|All Files (*.*)|*.*||");
  EXPECT_EQ(flightOrAll.GetPattern(kFileTypeAllFiles).str(), "*.*");

  FFileTypeList tracks{kIgc, kFileTypeFlight};
  struct Case {
    const char* extension;
    bool accepted;
  };
  // Case does not matter to the judgement, and an empty extension is not accepted by a list of
  // specific types.
  for (const Case& c : {Case{"igc", true}, Case{"IGC", true}, Case{"fli", true}, Case{"kml", false}, Case{"", false}}) {
    EXPECT_EQ(tracks.AcceptsExtension(c.extension), c.accepted) << c.extension;
    EXPECT_TRUE(flightOrAll.AcceptsExtension("kml"));
  }

  // Entries count from 1, so the second type in the list gives 2.
  EXPECT_EQ(tracks.GetFilterIndex("/a/b.fli"), 2);
  EXPECT_EQ(tracks.GetFilterIndex("/a/b.kml"), 1);        // not listed, no 999: the first
  EXPECT_EQ(flightOrAll.GetFilterIndex("/a/b.kml"), 2);   // not listed: all files
  EXPECT_EQ(flightOrAll.GetFilterIndex(""), 2);
}

TEST_F(Prompts, AnOpenPromptStartsWithoutANameThatDoesNotExistAndWithoutAForeignExtension) {
  const std::string existing = File("day.igc");
  // The answer is queued before the prompt runs, since GetPath does not return until its dialog
  // has been answered.
  ChooseFiles({existing});
  EXPECT_EQ(FInputPathPrompt(kIgc, kIdsFileLabel, existing.c_str()).GetPath().str(), existing);
  ChooseFiles({existing});
  // The returned path does not matter here; the test looks at the name the dialog was opened with.
  FInputPathPrompt(kIgc, kIdsFileLabel, dir_.File("missing.igc").c_str()).GetPath();
  platform::testing::CancelNextFileDialog();
  EXPECT_TRUE(FOutputPathPrompt(kIgc, kIdsFileLabel, dir_.File("notes.txt").c_str()).GetPath().IsEmpty());
  platform::testing::CancelNextFileDialog();
  FOutputPathPrompt(kIgc, kIdsFileLabel, dir_.File("new.").c_str()).GetPath();

  // The four dialogs are recorded in the order they ran: existing file, missing file, foreign
  // extension, bare final dot.
  const auto shown = ShownFileDialogs();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3].fileName, dir_.File("new"));  // a title joined to no extension: no bare '.'

  EXPECT_EQ(shown[0].fileName, existing);
  EXPECT_EQ(shown[0].title, "file");
  // The mask looks at the prompt's own flags alone, so others the dialog may set do not disturb
  // the check.
  EXPECT_EQ(shown[0].flags & 0x80E, 0x80Eu);
  EXPECT_FALSE(shown[0].save);
  EXPECT_EQ(shown[1].fileName, "");                     // a missing file: no initial name
  EXPECT_EQ(shown[2].fileName, dir_.File("notes"));      // the foreign extension goes
  EXPECT_TRUE(shown[2].save);
}

TEST_F(Prompts, AFileOfAnotherTypeIsRefusedAndTheDialogShownAgain) {
  ChooseFiles({"/d/a.txt"});
  ChooseFiles({"/d/b.kml"});
  // The third answer ends the loop. Its upper-case extension is accepted, and the path comes back
  // exactly as chosen.
  ChooseFiles({"/d/Flight.FLI"}, 1);
  FInputPathPrompt prompt(FFileTypeList{kFileTypeFlight}, kIdsFileLabel, "/d/start.fli");
  EXPECT_EQ(prompt.GetPath().str(), "/d/Flight.FLI");  // case kept
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "W0110  Warning - file extension 'txt' is not supported for this command",
                            "W0110  Warning - file extension 'kml' is not supported for this command"}));
  // Two refusals and one accepted file make three dialogs, with one warning box for each refusal.
  ASSERT_EQ(ShownFileDialogs().size(), 3u);
  EXPECT_EQ(ShownFileDialogs()[1].fileName, "");
  // The prompt now holds the chosen path, which replaces "/d/start.fli" as the start of a further
  // run.
  EXPECT_EQ(prompt.GetStartingPath().str(), "/d/Flight.FLI");
}

TEST_F(Prompts, ANameWithoutExtensionGetsTheChosenTypesOnSaveOnly) {
  // The second argument is the filter entry left selected, counted from 1. Entry 1 is the kml
  // type, so saving "/d/tour" gives "/d/tour.kml".
  ChooseFiles({"/d/tour"}, 1);
  EXPECT_EQ(FOutputPathPrompt(kKml, kIdsFileLabel, "").GetPath().str(), "/d/tour.kml");
  ChooseFiles({"/d/tour"}, 1);
  // The same answer in an open prompt stays as it is: only FOutputPathPrompt adds an extension.
  EXPECT_EQ(FInputPathPrompt(kKml, kIdsFileLabel, "").GetPath().str(), "/d/tour");
  ChooseFiles({"/d/tour"}, 2);  // all files names no extension: none is added
  EXPECT_EQ(FOutputPathPrompt(FFileTypeList{kKml, kFileTypeAllFiles}, kIdsFileLabel, "").GetPath().str(), "/d/tour");
  // An extension the person typed is kept when the list includes all files, even one that no
  // listed type names.
  ChooseFiles({"/d/tour.xyz"}, 2);
  EXPECT_EQ(FOutputPathPrompt(FFileTypeList{kKml, kFileTypeAllFiles}, kIdsFileLabel, "").GetPath().str(), "/d/tour.xyz");
}

TEST_F(Prompts, ASelectionOfSeveralFilesMovesTheFirstToTheEndAndDropsForeignOnes) {
  ChooseFiles({"/d/1.igc", "/d/2.igc", "/d/notes.txt", "/d/3.igc"});
  // The closing '/' makes this a folder without a file name, so the dialog gets a starting folder
  // and no initial name.
  FInputPathPrompt prompt(kIgc, kIdsFileLabel, (dir_.Path() + "/").c_str());
  // The four answers become 2, notes, 3, 1 when the first moves to the end; dropping notes.txt
  // then leaves 2, 3, 1.
  EXPECT_EQ(Texts(prompt.GetList()), (std::vector<std::string>{"/d/2.igc", "/d/3.igc", "/d/1.igc"}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"W0110  Warning - file extension 'txt' is not supported for this command"});
  EXPECT_TRUE(ShownFileDialogs()[0].multiple);
  EXPECT_EQ(ShownFileDialogs()[0].folder, dir_.Path());

  platform::testing::CancelNextFileDialog();
  // GetList does not change the prompt's path, so the same prompt can be run again here and below.
  EXPECT_EQ(prompt.GetList().GetCount(), 0);
  EXPECT_EQ(BoxTexts().size(), 1u);  // a cancel reports nothing

  // A nonzero error code makes this a failure, which is reported, where the plain cancel above was
  // silent.
  platform::testing::FailNextFileDialog(0xFFFF);
  EXPECT_EQ(prompt.GetList().GetCount(), 0);
  // The boxes add up over the test: the warning for notes.txt and now the system error.
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_EQ(BoxTexts()[1], "E0505  System error detected at: 'PthPmpt:GetList:E001'");
}

TEST_F(Prompts, ProfilePromptsStartFromTheRememberedPathAndRememberTheChoice) {
  const std::string last = File("last.igc");
  // Puts a remembered path in place as an earlier run would have left it. The file exists, so the
  // open prompt can offer it as the initial name.
  FStringOption("PATHS", "Import", CString()).SetValue(last.c_str());

  ChooseFiles({dir_.File("next.igc")});
  FInputProfilePrompt importPrompt("Import", FFileTypeList{kIgc}, kIdsFileLabel);
  EXPECT_EQ(importPrompt.GetPath().str(), dir_.File("next.igc"));
  EXPECT_EQ(ShownFileDialogs()[0].fileName, last);  // no starting path: the remembered one
  // The choice replaces the earlier path under the same key, although next.igc was never created:
  // GetPath does not check that a chosen file exists.
  EXPECT_EQ(Remembered("Import"), dir_.File("next.igc"));
  EXPECT_EQ(importPrompt.GetProfileKey().str(), "Import");

  // A folder without a name takes the remembered title and extension.
  FStringOption("PATHS", "KMLExport", CString()).SetValue("/old/place/tour.kml");
  // The typed name has no extension and filter entry 1 is kml, so both the result and the
  // remembered path end in ".kml".
  ChooseFiles({"/new/tour2"}, 1);
  EXPECT_EQ(FOutputProfilePrompt("KMLExport", "/new/", kKml, kIdsFileLabel).GetPath().str(), "/new/tour2.kml");
  // The folder is the prompt's own, the title and extension are remembered ones. A save prompt
  // shows the name although no such file exists.
  EXPECT_EQ(ShownFileDialogs()[1].fileName, "/new/tour.kml");
  EXPECT_EQ(Remembered("KMLExport"), "/new/tour2.kml");

  platform::testing::CancelNextFileDialog();
  EXPECT_TRUE(FOutputProfilePrompt("KMLExport", kKml, kIdsFileLabel).GetPath().IsEmpty());
  EXPECT_EQ(Remembered("KMLExport"), "/new/tour2.kml");  // a cancel remembers nothing
  // The cancelled dialog had opened at the path the previous prompt stored, which shows that the
  // value passes from one prompt object to the next.
  EXPECT_EQ(ShownFileDialogs()[2].fileName, "/new/tour2.kml");
}

TEST_F(Prompts, TheFolderPromptGivesTheBrowsersFolderOrNothing) {
  platform::testing::ChooseFolder("/home/Pilot/Charts");
  FOutputFolderPrompt prompt(kIdsFileLabel);
  // The prompt's id is the string id of its title.
  EXPECT_EQ(prompt.GetId(), static_cast<LONG>(kIdsFileLabel));
  EXPECT_EQ(prompt.GetFolder().str(), "/home/Pilot/Charts");
  EXPECT_EQ(platform::testing::ShownFolderBrowsers().at(0).title, "file");
  platform::testing::CancelNextFolderBrowser();
  // The same prompt gave a folder just before; a cancel must return an empty path and not that
  // earlier answer.
  EXPECT_TRUE(prompt.GetFolder().IsEmpty());
}

}  // namespace
