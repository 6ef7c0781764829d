/*
 * Checks the path functions against fixed strings. Splitting and validity run over tables of
 * cases, joining and replacing over single calls, including empty parts and parts that already
 * carry the separator. The last test depends on application state: type lookups are checked before
 * a started run, during it and after it has gone out of scope.
 */
#include "foundation/paths.h"

#include <gtest/gtest.h>

#include "foundation/test_block_files.h"

namespace {

TEST(Paths, PartsOfAPath) {
  // Each row holds the input and the four parts expected of it; the folder column has '/' even
  // where the input has a backslash.
  const struct {
    const char* path;
    const char* folder;
    const char* name;
    const char* title;
    const char* extension;
  } cases[] = {
      // The extension follows the last dot: "x.y.txt" is a text file.
      {"/data/flights/title.tar.gz", "/data/flights", "title.tar.gz", "title.tar", "gz"},
      {"x.y.txt", "", "x.y.txt", "x.y", "txt"},
      {"/w/simple.v2.cup", "/w", "simple.v2.cup", "simple.v2", "cup"},
      // A dot in a folder name does not start the extension ('/' separates, case kept).
      {"/data/v1.2/Profile", "/data/v1.2", "Profile", "Profile", ""},
      {"/data/v1.2/Flight.FLI", "/data/v1.2", "Flight.FLI", "Flight", "FLI"},
      {"name.ini", "", "name.ini", "name", "ini"},
      {"/root.txt", "/", "root.txt", "root", "txt"},
      {"C\\Charts\\map.lyr", "C/Charts", "map.lyr", "map", "lyr"},
      {".hidden", "", ".hidden", "", "hidden"},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    // The path is streamed so that a failure names its row.
    EXPECT_EQ(PathGetFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(PathGetFileName(c.path), c.name) << c.path;
    EXPECT_EQ(PathGetTitle(c.path), c.title) << c.path;
    EXPECT_EQ(PathGetExtension(c.path), c.extension) << c.path;
  }
}

TEST(Paths, JoiningNeverAddsASecondSeparator) {
  // The separator may come from the first part, from neither or from the second; the result is the
  // same.
  EXPECT_EQ(PathCombine("/a/Folder/", "Name.txt"), "/a/Folder/Name.txt");
  EXPECT_EQ(PathCombine("/a/Folder", "Name.txt"), "/a/Folder/Name.txt");
  EXPECT_EQ(PathCombine("/a/Folder", "/Name.txt"), "/a/Folder/Name.txt");
  EXPECT_EQ(PathCombine("", "Name.txt"), "Name.txt");
  EXPECT_EQ(PathCombine("/a", ""), "/a");
  EXPECT_EQ(PathCombine("\\a\\b", "c"), "/a/b/c");
  EXPECT_EQ(PathJoinExtension("title", "ext"), "title.ext");
  EXPECT_EQ(PathJoinExtension("title", ".ext"), "title.ext");
  EXPECT_EQ(PathJoinExtension("title", ""), "title");
  EXPECT_EQ(PathMake("/f", "t", "ext"), "/f/t.ext");
  EXPECT_EQ(PathMake("/f", "t", ".ext"), "/f/t.ext");
  EXPECT_EQ(PathMake("/f", "t", ""), "/f/t.");
}

TEST(Paths, ReplacingParts) {
  EXPECT_EQ(PathReplaceFolder("/a/b/Flight.fli", "/c"), "/c/Flight.fli");
  EXPECT_EQ(PathReplaceFileName("/a/b/Flight.fli", "Other.fli"), "/a/b/Other.fli");
  EXPECT_EQ(PathReplaceTitle("/a/b/Flight.fli", "Renamed"), "/a/b/Renamed.fli");
  // Only "gz" after the last dot is replaced; the dot in the folder "b.d" plays no part.
  EXPECT_EQ(PathReplaceExtension("/a/b.d/Flight.tar.gz", "zip"), "/a/b.d/Flight.tar.zip");
  EXPECT_EQ(PathReplaceExtension("/a/Flight", "igc"), "/a/Flight.igc");
  EXPECT_EQ(PathAddToTitle("/a/Flight.fli", "copy", '_'), "/a/Flight_copy.fli");
  // The title already ends with '_', so no second one is added.
  EXPECT_EQ(PathAddToTitle("/a/Flight_.fli", "copy", '_'), "/a/Flight_copy.fli");
  EXPECT_EQ(PathWorkName("profile.ini", '0'), "profile.in0");
  EXPECT_EQ(PathWorkName("/p/Profile.INI", '0'), "/p/Profile.IN0");
  EXPECT_EQ(PathWorkName("/p/profile", '0'), "/p/profile.0");
}

TEST(Paths, Validity) {
  // In "c:/flights:a.fli" the drive colon is allowed and the later one is not; an empty path
  // counts as valid.
  const struct {
    const char* path;
    bool valid;
  } cases[] = {{"/home/pilot/flight.fli", true}, {"c:/flights/a.fli", true}, {"c:/flights:a.fli", false},
               {"/a/*.fli", false},              {"/a/?.fli", false},        {"/a/<b>", false},
               {"/a|b", false},                  {"::x", false},             {"", true}};
  for (const auto& c : cases) EXPECT_EQ(PathIsValid(c.path), c.valid) << c.path;
}

TEST(Paths, PlainNamesStayWhereTheyAreJoined) {
  // Dots are refused only as the whole name "." or "..", so "a..b" and "..hidden" pass.
  for (const char* plain : {"SEngland", "GB & Ireland", "a..b", "..hidden", "x."}) EXPECT_TRUE(PathIsPlainName(plain)) << plain;
  for (const char* climbing : {"", ".", "..", "../x", "a/../../b", "..\\..\\etc", "/etc", "\\share", "c:x", "a/b"})
    EXPECT_FALSE(PathIsPlainName(climbing)) << climbing;
}

TEST(Paths, LowerCaseCoversLatinLetters) {
  EXPECT_EQ(StrLower("Flight ÉTÉ.FLI"), "flight été.fli");
  CString target;
  EXPECT_EQ(StrSetLower(target, "ABC"), "abc");
  StrAssignLower(target, "XyZ");
  EXPECT_EQ(target, "xyz");
}

}  // namespace

namespace {

TEST(Paths, FileTypesOfExtensions) {
  EXPECT_EQ(PathGetFileTypeId("/a/notes.txt"), 999);  // no file-type table yet
  EXPECT_EQ(PathAddTypeExtension("flight", 7), "flight");
  {
    // The table is there only while this object lives, hence the inner block.
    StartedRun started;
    EXPECT_EQ(PathGetFileTypeId("/a/NOTES.TXT"), 23);
    // The dot belongs to the folder, so the file has no extension and type 0 results.
    EXPECT_EQ(PathGetFileTypeId("/a/v1.fli/notes"), 0);
    EXPECT_EQ(PathGetFileTypeId("/a/flight.xyz"), 0);
    EXPECT_EQ(PathGetFileTypeId("/a/Flight.Fli"), 7);
    EXPECT_EQ(PathAddTypeExtension("flight", 7), "flight.fli");
    EXPECT_EQ(PathReplaceTypeExtension("/a/Task.txt", 11), "/a/Task.tsk");
  }
  // The table is gone again, so the old extension is dropped and none is added.
  EXPECT_EQ(PathReplaceTypeExtension("/a/Task.txt", 11), "/a/Task");
}

}  // namespace
