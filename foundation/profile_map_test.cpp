#include "foundation/profile_map.h"

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "messages/test_run.h"
#include "foundation/string_list.h"
#include "foundation/test_files.h"
#include "foundation/text_file.h"
#include "platform/testing/fault_runs.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/harness.h"
#include "platform/testing/temporary_folder.h"

using platform::testing::TemporaryFolder;

namespace {

std::vector<std::string> FolderEntries(const TemporaryFolder& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  return names;
}

std::vector<std::string> SectionNames(const FProfileMap& map) {
  FStringList names;
  map.GetSectionNames(names);
  std::vector<std::string> out;
  for (POSITION pos = names.GetHeadPosition(); pos;) out.push_back(names.GetNext(pos).str());
  return out;
}

// A profile of one section, [A] with key = old, loaded from its file.
struct OneKeyProfile {
  OneKeyProfile() {
    WriteBytes(path, old);
    loaded = map.Load(path.c_str(), TRUE);
  }
  TemporaryFolder dir;
  const std::string path = dir.File("profile.ini");
  const std::string old = "[A]\r\nkey = old\r\n  \r\n";
  FProfileMap map;
  BOOL loaded = FALSE;
};

}  // namespace

TEST(ProfileMap, ReadsHeadersAndKeyLines) {
  TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  WriteBytes(path,
             "before=first header\n"
             "[TEST]\r\n"
             "MaxSpool=250000\r\n"
             "  Spool = 0  \r\n"
             "\t \r\n"
             "a=b=c\r\n"
             "=x\r\n"
             "x\r\n"
             "; note\r\n"
             "twice=1\r\n"
             "twice=2\n"
             "[ NAME ]\n"
             "k=name\n"
             "[[NAME]]\n"
             "k=bracketed\n"
             "[NAME without\n"
             "[Paths]\n"
             "Flight=upper\n"
             "flight=lower\n"
             "[PATHS]\n"
             "Flight=other section\n");
  FProfileMap map;
  ASSERT_TRUE(map.Load(path.c_str(), TRUE));
  struct Case {
    const char* section;
    const char* key;
    const char* value;  // null: absent
  } cases[] = {
      {"TEST", "MaxSpool", "250000"}, {"TEST", "Spool", "0"},       {"TEST", "a", "b=c"},
      {"TEST", "", nullptr},          {"TEST", "x", ""},            {"TEST", "; note", ""},
      {"TEST", "twice", "2"},         {"NAME", "k", "name"},        {"[NAME]", "k", "bracketed"},
      {"[NAME]", "[NAME without", ""}, {"Paths", "Flight", "upper"}, {"Paths", "flight", "lower"},
      {"PATHS", "Flight", "other section"}, {"", "before", nullptr}, {"TEST", "before", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.key);
    EXPECT_EQ(map.HasKey(c.section, c.key), c.value != nullptr);
    EXPECT_EQ(map.GetString(c.section, c.key, "(default)").str(), c.value ? c.value : "(default)");
  }
  EXPECT_EQ(SectionNames(map), (std::vector<std::string>{"TEST", "NAME", "[NAME]", "Paths", "PATHS"}));
  EXPECT_TRUE(BoxTexts().empty());
}

// Every change rewrites the file: a stray line must never cost the sections after it.
TEST(ProfileMap, StrayEmptyHeaderAndRepeatedSectionKeepEverySetting) {
  TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  WriteBytes(path,
             "[A]\r\none=1\r\n"
             "[]\r\nlost=under the empty header\r\n"
             "[B]\r\ntwo=2\r\n"
             "[  ]\r\n"
             "[A]\r\none=changed\r\nthree=3\r\n"
             "[C]\r\nfour=4\r\n");
  FProfileMap map;
  ASSERT_TRUE(map.Load(path.c_str(), TRUE));
  EXPECT_EQ(SectionNames(map), (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_TRUE(map.WriteString("B", "five", "5"));
  EXPECT_EQ(ReadAll(path),
            "[A]\r\none = changed\r\nthree = 3\r\n  \r\n"
            "[B]\r\ntwo = 2\r\nfive = 5\r\n  \r\n"
            "[C]\r\nfour = 4\r\n  \r\n");
}

TEST(ProfileMap, WritesKeysInTheirOrderAndClearedSectionsStay) {
  TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  FProfileMap map;
  ASSERT_TRUE(map.Load(path.c_str(), FALSE));
  EXPECT_TRUE(BoxTexts().empty());
  ASSERT_TRUE(map.WriteString("SETTINGS", "Main", "1,2"));
  ASSERT_TRUE(map.WriteString("SETTINGS", "Empty", ""));
  ASSERT_TRUE(map.WriteDword("UNITS", "Height", 4294967295u));
  ASSERT_TRUE(map.WriteString("SETTINGS", "Main", " 3,4 "));  // keeps its place, trimmed
  EXPECT_EQ(ReadAll(path), "[SETTINGS]\r\nMain = 3,4\r\nEmpty = \r\n  \r\n[UNITS]\r\nHeight = 4294967295\r\n  \r\n");
  ASSERT_TRUE(map.ClearSection("SETTINGS"));
  ASSERT_TRUE(map.ClearSection("NO SUCH"));
  EXPECT_EQ(ReadAll(path), "[SETTINGS]\r\n  \r\n[UNITS]\r\nHeight = 4294967295\r\n  \r\n");

  // What was written reads back the same.
  FProfileMap again;
  ASSERT_TRUE(again.Load(path.c_str(), TRUE));
  EXPECT_EQ(SectionNames(again), (std::vector<std::string>{"SETTINGS", "UNITS"}));
  EXPECT_EQ(again.GetDword("UNITS", "Height", 0), 4294967295u);
}

TEST(ProfileMap, DwordValuesTruncateAndKeepTheLow32Bits) {
  TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  WriteBytes(path, "[N]\nfrac=7.9\nminus=-1\nempty=\nbig=4294967297\nlead=  42abc\nexp=1.5e3\nhex=0x10\n"
                   "word=abc\nneg=-12.9\ncomma=7,9\n");
  FProfileMap map;
  ASSERT_TRUE(map.Load(path.c_str(), TRUE));
  struct Case {
    const char* key;
    DWORD value;
  } cases[] = {{"frac", 7},   {"minus", 4294967295u}, {"empty", 0}, {"big", 1},  {"lead", 42},
               {"exp", 1500}, {"hex", 0},             {"word", 0},  {"neg", 4294967284u}, {"comma", 7},
               {"absent", 99}};
  for (const auto& c : cases) EXPECT_EQ(map.GetDword("N", c.key, 99), c.value) << c.key;
  EXPECT_EQ(map.GetDword("NO SECTION", "x", 5), 5u);
  EXPECT_EQ(map.GetDword("N", "absent", 4294967295u), 4294967295u);
  EXPECT_EQ(map.GetString("N", "empty", "default").str(), "");
}

TEST(ProfileMap, MissingFileIsReportedOnceAndTheFirstChangeCreatesIt) {
  FTestRun run;
  TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  FProfileMap map;
  ASSERT_TRUE(map.Load(path.c_str(), TRUE));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0700  Profile error - the initialisation file '" + path +
                                                  "' is missing\nDefault values will be used"}));
  EXPECT_EQ(map.GetDword("IMPORT", "ErrorLimit", 50), 50u);
  ASSERT_TRUE(map.WriteDword("IMPORT", "ErrorLimit", 75));
  EXPECT_EQ(ReadAll(path), "[IMPORT]\r\nErrorLimit = 75\r\n  \r\n");
  EXPECT_EQ(run.Boxes().size(), 1u);
}

TEST(ProfileMap, LoadWithoutPathIsALogicError) {
  FTestRun app;
  FProfileMap map;
  EXPECT_FALSE(map.Load("", TRUE));
  std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("ProfMap:Load:E001"), std::string::npos);
  EXPECT_TRUE(map.Save());  // no path: nothing to write
}

TEST(ProfileMap, ReadOnlyProfileRefusesTheChangeWhichStaysInForce) {
  FTestRun run;
  TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  const std::string old = "[IMPORT]\r\nErrorLimit = 50\r\n  \r\n";
  WriteBytes(path, old);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  FProfileMap map;
  ASSERT_TRUE(map.Load(path.c_str(), TRUE));
  EXPECT_FALSE(map.WriteDword("IMPORT", "ErrorLimit", 75));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0352  Save error - '" + path +
                                                  "' was not replaced by its new version; it stays as it was.\n\n"
                                                  "Cause: 'Permission denied'"}));
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(map.GetDword("IMPORT", "ErrorLimit", 0), 75u);
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"profile.ini"}));
}

// A disk that fills while the profile is written: the old file stays whole, the failure is
// shown, and the change is kept for the next write that succeeds.
TEST(ProfileMap, WriteFailingPartWayLeavesTheOldFileWhole) {
  FTestRun run;
  OneKeyProfile profile;
  ASSERT_TRUE(profile.loaded);
  const TemporaryFolder& dir = profile.dir;
  const std::string& path = profile.path;
  const std::string& old = profile.old;
  FProfileMap& map = profile.map;
  {
    platform::testing::FileSizeLimit fullDisk(24);
    EXPECT_FALSE(map.WriteString("B", "long", std::string(100, 'v').c_str()));
  }
  std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].substr(0, 38), "E0312  Error writing to file.\n\nPath: '");
  EXPECT_NE(texts[0].find("Path: '" + path + "'"), std::string::npos);  // the pilot's file, not the work file
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"profile.ini"}));

  ASSERT_TRUE(map.WriteString("A", "key", "new"));
  EXPECT_EQ(ReadAll(path), "[A]\r\nkey = new\r\n  \r\n[B]\r\nlong = " + std::string(100, 'v') + "\r\n  \r\n");
}

// A byte-order mark, as editors write one, is no part of the first header.
TEST(ProfileMap, ByteOrderMarkBeforeTheFirstHeaderIsPassedOver) {
  TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  WriteBytes(path, "\xEF\xBB\xBF[PATHS]\r\nFlight = /data\r\n  \r\n[TEST]\r\nSpool = 0\r\n");
  FProfileMap map;
  ASSERT_TRUE(map.Load(path.c_str(), TRUE));
  EXPECT_EQ(SectionNames(map), (std::vector<std::string>{"PATHS", "TEST"}));
  EXPECT_EQ(map.GetString("PATHS", "Flight", "").str(), "/data");
  ASSERT_TRUE(map.WriteString("TEST", "Spool", "1"));
  EXPECT_EQ(ReadAll(path), "[PATHS]\r\nFlight = /data\r\n  \r\n[TEST]\r\nSpool = 1\r\n  \r\n");
}

// A setting that would read back as other keys, or in pieces, is refused and nothing changes.
TEST(ProfileMap, SettingsThatWouldNotReadBackAreRefused) {
  FTestRun run;
  OneKeyProfile profile;
  ASSERT_TRUE(profile.loaded);
  const std::string& path = profile.path;
  FProfileMap& map = profile.map;
  const std::string longest(8190 - 6, 'v');  // "key = " and the value fill a line
  struct Case {
    const char* section;
    const char* key;
    std::string value;
  };
  for (const Case& c : {Case{"A", "key", "one\ntwo = 2"}, Case{"A", "key", "one\rtwo"}, Case{"A", "k\ney", "x"},
                        Case{"B\n[C]", "key", "x"}, Case{"A", "a=b", "x"}, Case{"A", "key", longest + "v"}}) {
    run.ForgetBoxes();
    EXPECT_FALSE(map.WriteString(c.section, c.key, c.value.c_str())) << c.value.size();
    ASSERT_EQ(BoxTexts().size(), 1u);
    const std::string expected = "E0702  Profile error - the setting '" + std::string(c.section) + "," + c.key + "' was not written to '" + path + "'";
    EXPECT_EQ(BoxTexts()[0].substr(0, expected.size()), expected);
    EXPECT_EQ(ReadAll(path), profile.old);
    EXPECT_EQ(map.GetString("A", "key", "").str(), "old");
    EXPECT_EQ(map.GetSectionCount(), 1);
  }
  // Blanks and line breaks around a value are trimmed before it is written.
  ASSERT_TRUE(map.WriteString("A", "other", " two\r\n"));
  ASSERT_TRUE(map.WriteString("A", "key", longest.c_str()));
  FProfileMap reloaded;
  ASSERT_TRUE(reloaded.Load(path.c_str(), TRUE));
  EXPECT_EQ(reloaded.GetString("A", "key", "").str(), longest);
  EXPECT_EQ(reloaded.GetString("A", "other", "").str(), "two");
}

TEST(ProfileMap, SectionsAreOwnedAndReplaced) {
  FProfileMap map;
  auto first = std::make_unique<FProfileSection>();
  first->SetTrimmed(" k ", " 1 ");
  map.AddSection("S", std::move(first));
  auto second = std::make_unique<FProfileSection>();
  second->SetTrimmed("k", "2");
  map.AddSection("S", std::move(second));  // the first is deleted
  map.AddSection("", std::make_unique<FProfileSection>());
  EXPECT_EQ(map.GetSectionCount(), 1);
  EXPECT_EQ(map.GetString("S", "k", "").str(), "2");
  EXPECT_EQ(map.FindSection("s"), nullptr);
  EXPECT_TRUE(map.WriteString("T", "", "ignored"));  // no path: nothing written, still 1
  EXPECT_FALSE(map.HasKey("T", ""));
  EXPECT_EQ(SectionNames(map), (std::vector<std::string>{"S", "T"}));
}

// A profile that exists but cannot be read (here: held open exclusively) is never replaced by
// the empty map, which would lose every setting in it.
TEST(ProfileMap, AFileThatCouldNotBeReadIsNeverOverwritten) {
  FTestRun run;
  TemporaryFolder dir;
  std::string path = dir.File("profile.ini");
  const std::string old = "[PATHS]\r\nFlight = /data/flights\r\n  \r\n";
  WriteBytes(path, old);
  FProfileMap map;
  {
    FTextFile holder(path.c_str(), FTextFile::kStandardBufferSize);
    ASSERT_TRUE(holder.OpenForReading());
    EXPECT_FALSE(map.Load(path.c_str(), TRUE));
  }
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].substr(0, 5), "E0301");
  EXPECT_FALSE(map.WriteString("UNITS", "Height", "feet"));
  EXPECT_EQ(map.GetString("UNITS", "Height", "").str(), "feet");  // in force for the run
  EXPECT_EQ(ReadAll(path), old);

  // Once the file is gone, the path is written again.
  std::filesystem::remove(path);
  ASSERT_TRUE(map.WriteString("UNITS", "Vario", "knots"));
  EXPECT_EQ(ReadAll(path), "[UNITS]\r\nHeight = feet\r\nVario = knots\r\n  \r\n");
}

TEST(ProfileMap, AReaderOnAnotherThreadNeverSeesAHalfWrittenValue) {
  // No path: every change stays in memory, so the writes come quickly.
  FProfileMap map;
  const CString first(std::string(300, 'a').c_str());
  const CString second(std::string(500, 'b').c_str());
  ASSERT_TRUE(map.WriteString("MAP LAYER STYLES", "Backdrop", first));
  std::thread writer([&] {
    for (int i = 0; i < 2000; ++i) {
      map.WriteString("MAP LAYER STYLES", "Backdrop", i % 2 ? first : second);
      map.WriteString("MAP LAYER STYLES", CString("key") + std::to_string(i % 50).c_str(), first);
    }
  });
  int torn = 0;
  for (int i = 0; i < 2000; ++i) {
    const CString value = map.GetString("MAP LAYER STYLES", "Backdrop", CString());
    if (value != first && value != second) ++torn;
    if (!map.HasKey("MAP LAYER STYLES", "Backdrop")) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

// Two programs with one profile (a second copy, the setup's merge): each save puts its own
// changes over what the other saved since it read the file, so neither loses a setting; a key
// one of them changed back to the file's value is its own change too.
TEST(ProfileMap, TwoWritersOfOneProfileKeepEachOthersSettings) {
  OneKeyProfile first;
  ASSERT_TRUE(first.loaded);
  FProfileMap second;
  ASSERT_TRUE(second.Load(first.path.c_str(), TRUE));
  ASSERT_TRUE(first.map.WriteString("A", "mine", "1"));
  ASSERT_TRUE(second.WriteString("B", "theirs", "2"));
  EXPECT_EQ(ReadAll(first.path), "[A]\r\nkey = old\r\nmine = 1\r\n  \r\n[B]\r\ntheirs = 2\r\n  \r\n");
  ASSERT_TRUE(first.map.WriteString("A", "key", "new"));
  EXPECT_EQ(ReadAll(first.path), "[A]\r\nkey = new\r\nmine = 1\r\n  \r\n[B]\r\ntheirs = 2\r\n  \r\n");
  EXPECT_EQ(first.map.GetString("B", "theirs", "").str(), "2");  // the other's setting is read in
  ASSERT_TRUE(second.ClearSection("B"));
  EXPECT_EQ(ReadAll(first.path), "[A]\r\nkey = new\r\nmine = 1\r\n  \r\n[B]\r\n  \r\n");
  EXPECT_EQ(FolderEntries(first.dir), (std::vector<std::string>{"profile.ini"}));
}

// One save of the profile ended at each of its writes, flushes and renames in turn: the file
// holds the old settings or the new, whole (never empty, never NUL bytes), and the next save
// removes the work files the killed writers left, the older "profile.in0" among them.
TEST(ProfileMap, AKillAtAnyCallOfASaveLeavesTheOldProfileOrTheNew) {
  OneKeyProfile profile;
  ASSERT_TRUE(profile.loaded);
  const std::string fresh = "[A]\r\nkey = old\r\n  \r\n[B]\r\nadded = 1\r\n  \r\n";
  int k = 1;
  for (;; ++k) {
    WriteBytes(profile.path, profile.old);
    const bool ended = platform::testing::EndsAtCall(k, profile.dir.Path().c_str(),
                                                     [&] { profile.map.WriteString("B", "added", "1"); });
    const std::string now = ReadAll(profile.path);
    EXPECT_TRUE(now == profile.old || now == fresh) << "killed at call " << k << ": '" << now << "'";
    if (!ended) break;
  }
  EXPECT_GE(k, 3);
  WriteBytes(profile.dir.File("profile.in0"), "left by an older program");
  WriteBytes(profile.path, profile.old);
  ASSERT_TRUE(profile.map.Load(profile.path.c_str(), TRUE));
  ASSERT_TRUE(profile.map.WriteString("B", "added", "1"));
  EXPECT_EQ(ReadAll(profile.path), fresh);
  EXPECT_EQ(FolderEntries(profile.dir), (std::vector<std::string>{"profile.ini"}));
}

// A setting written with the value the file holds is not written again (the file keeps its
// own spelling, which a save would rewrite as "key = value"); a new value is; and once another
// writer has changed the file, the same value is saved, taking the other's settings in.
TEST(ProfileMap, ASettingTheFileAlreadyHoldsIsNotWrittenAgain) {
  TemporaryFolder dir;
  const std::string path = dir.File("profile.ini");
  const std::string typed = "[A]\r\nkey=old\r\n";
  WriteBytes(path, typed);
  FProfileMap map;
  ASSERT_TRUE(map.Load(path.c_str(), TRUE));
  EXPECT_TRUE(map.WriteString("A", " key ", "old "));
  EXPECT_EQ(ReadAll(path), typed);
  EXPECT_TRUE(map.WriteString("A", "key", "new"));
  EXPECT_EQ(ReadAll(path), "[A]\r\nkey = new\r\n  \r\n");
  EXPECT_TRUE(map.WriteString("A", "key", "new"));
  EXPECT_EQ(ReadAll(path), "[A]\r\nkey = new\r\n  \r\n");
  WriteBytes(path, "[A]\r\nkey=new\r\n[B]\r\ntheirs=2\r\n");
  EXPECT_TRUE(map.WriteString("A", "key", "new"));
  EXPECT_EQ(ReadAll(path), "[A]\r\nkey = new\r\n  \r\n[B]\r\ntheirs = 2\r\n  \r\n");
  EXPECT_EQ(map.GetString("B", "theirs", "").str(), "2");
}
