// The dictionary's base formats, the formats a file needs, their stored form and the report.
#include "foundation/dictionary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_type_ids.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"
#include "messages/test_run.h"
#include "messages/trace_format.h"

namespace {

using platform::testing::TemporaryFolder;

// The cursor needs an FFormatList and the cast is unchecked, so the argument must really be one.
std::vector<std::string> Names(const FPointerList& formats) {
  std::vector<std::string> names;
  FFormatCursor format(static_cast<const FFormatList*>(&formats));
  while (format.Next()) names.push_back(format.GetCurrentFormat()->GetNameRef().str());
  return names;
}

// Each field as its number and its definition text.
std::vector<std::string> Fields(const FFieldList* format) {
  std::vector<std::string> fields;
  FFieldCursor field(format);
  while (field.Next())
    fields.push_back(StrFromInt(field.GetCurrentId()).str() + " " + field.GetCurrentField()->GetNameRef().str());
  return fields;
}

FStringList List(std::initializer_list<const char*> texts) {
  FStringList list;
  for (const char* text : texts) list.Append(text);
  return list;
}

TEST(Dictionary, ANewDictionaryHoldsTheNineBaseFormatsInOrder) {
  StartedRun started;
  const FDictionary dictionary;
  EXPECT_EQ(Names(*dictionary.GetFormats()),
            (std::vector<std::string>{"backdrop entity", "backdrop tables block", "dibitmap", "geopoint", "gridpoint",
                                      "structure array", "vector", "waypoint", "file audit trail"}));
  // After the number comes the definition text: name, kind and, for a structure, the nested
  // format's name. 256 is the structure kind and 9 the string kind.
  EXPECT_EQ(Fields(dictionary.FindFormat("waypoint")),
            (std::vector<std::string>{"3 geopoint,256,geopoint", "4 gridpoint,256,gridpoint", "5 label,9",
                                      "6 name,9"}));
  const FFieldList* waypoint = dictionary.FindFormat("waypoint");
  EXPECT_EQ(waypoint->GetField(0)->GetKind(), 256);
  EXPECT_EQ(waypoint->GetField(0)->GetDetail().str(), "geopoint");
  EXPECT_EQ(Fields(dictionary.FindFormat("backdrop entity")),
            (std::vector<std::string>{"3 ID,9", "4 scale,10", "5 text,512", "6 state,5", "101 sublayer,5",
                                      "103 modifier,5"}));
  // The length follows the detail, so a list field with length 1 and no detail keeps the empty
  // place: "257,,1".
  EXPECT_EQ(Fields(dictionary.FindFormat("structure array")),
            (std::vector<std::string>{"3 virtual buffer,257,,1", "4 structure length,5", "5 array name,9"}));
  EXPECT_EQ(Fields(dictionary.FindFormat("dibitmap")),
            (std::vector<std::string>{"3 offset,4", "4 affinity,5", "5 bmpinfoheader,516"}));
  EXPECT_EQ(Fields(dictionary.FindFormat("file audit trail")),
            (std::vector<std::string>{"3 action,5", "4 time-stamp,9", "5 source,9", "6 version,9"}));
  EXPECT_EQ(dictionary.FindFormat("Geopoint"), nullptr);
  EXPECT_EQ(dictionary.GetColumnHeading(3).str(), "");
  // The units are created after the formats, so this shows that the constructor ran to its end.
  EXPECT_NE(dictionary.GetUnitsDefinitions(), nullptr);
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
}

TEST(Dictionary, ListsFormatsBeforeTheFormatsNestedInThem) {
  StartedRun started;
  FDictionary dictionary;
  std::unique_ptr<FFormatList> listed(dictionary.ListFormats(List({"waypoint", "geopoint"})));
  // "waypoint" brings in its two nested formats first; the "geopoint" asked for by name is then
  // already listed and is not repeated.
  EXPECT_EQ(Names(*listed), (std::vector<std::string>{"waypoint", "geopoint", "gridpoint"}));
  // The list only borrows the formats, which is what lets the reset below delete it while the
  // dictionary goes on using them.
  EXPECT_FALSE(listed->GetOwnsElements());
  EXPECT_TRUE(messages_testing::RunBoxes().empty());

  // The unknown name stands in the middle to show that the names after it are still handled, with
  // a single message for the one that failed.
  listed.reset(dictionary.ListFormats(List({"vector", "nothing", "gridpoint"})));
  EXPECT_EQ(Names(*listed), (std::vector<std::string>{"vector", "gridpoint"}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0501  Logic error detected at: 'Dict:ListFmt:E001'"});

  // A format made is the caller's until added; the first of a name is the one found.
  FFieldList* made = dictionary.MakeFieldList("track");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetFieldCount(), 0);
  // Making a format does not register it; lookups miss it until AddFormat.
  EXPECT_EQ(dictionary.FindFormat("track"), nullptr);
  made->Append(FFieldItem::OfStructure(3, "start", "geopoint"));
  EXPECT_TRUE(dictionary.AddFormat(made));
  // The same object again is refused, and the dictionary keeps the one it has.
  EXPECT_FALSE(dictionary.AddFormat(made));
  FFieldList* second = dictionary.MakeFieldList("track");
  // Uniqueness goes by object, not by name: a second "track" is accepted, but lookups go on
  // returning the first.
  EXPECT_TRUE(dictionary.AddFormat(second));
  EXPECT_EQ(dictionary.FindFormat("track"), made);
  // A format added later may name a base format in a structure field; the nested name is resolved
  // in the same dictionary.
  listed.reset(dictionary.GetFormatsFor(List({"track"})));
  EXPECT_EQ(Names(*listed), (std::vector<std::string>{"track", "geopoint"}));
}

// The formats a file needs go into its descriptor blocks and come back equal.
TEST(Dictionary, StoredFormatsReloadEqual) {
  StartedRun started;
  started.app.SetDictionary(std::make_unique<FDictionary>());
  const FDictionary& dictionary = *started.app.GetDictionary();
  TemporaryFolder folder;
  const std::string path = folder.File("formats.lyr");
  // All nine base formats are named, so each of them makes the round trip and the count checked
  // after the reload is 9.
  const FStringList all = List({"backdrop entity", "backdrop tables block", "dibitmap", "geopoint", "gridpoint",
                                "structure array", "vector", "waypoint", "file audit trail"});
  // A minimal container whose only job is to tell the file which formats it needs.
  class Owner : public FContainer {
   public:
    explicit Owner(const FStringList& names) : FContainer(13, "formats", nullptr), names_(names) {}
    FStringList* GetBlockNames() const override {
      // Each call builds a new list, so names_ itself is never handed out.
      auto* names = new FStringList();
      for (POSITION at = names_.GetHeadPosition(); at;) names->Append(names_.GetNext(at));
      return names;
    }
    FStringList names_;
  } owner(all);
  {
    // The inner scope destroys this file object before the same path is opened again, so the
    // second object has to get its formats from what was stored.
    AnchoredFile file(path, kFileTypeMapLayer);
    ASSERT_TRUE(file.CreateWithAnchors());
    file.owner = &owner;
    ASSERT_TRUE(file.StoreFormats());
  }
  AnchoredFile file(path, kFileTypeMapLayer);
  ASSERT_TRUE(file.OpenCheckedForUpdate());
  ASSERT_TRUE(file.ReloadFormats());
  EXPECT_EQ(file.GetFormats().GetCount(), 9);
  for (POSITION at = all.GetHeadPosition(); at;) {
    const CString name = all.GetNext(at);
    const FFieldList* stored = file.FindFormat(name);
    ASSERT_NE(stored, nullptr) << name.str();
    // A different object proves the format came from the file; were it the dictionary's own, the
    // comparisons below would compare it with itself.
    ASSERT_NE(stored, dictionary.FindFormat(name));
    EXPECT_EQ(Fields(stored), Fields(dictionary.FindFormat(name))) << name.str();
    FFieldCursor a(stored);
    FFieldCursor b(dictionary.FindFormat(name));
    // Stops at the shorter of the two, so it cannot notice a missing field by itself; the
    // comparison of the Fields texts above covers that.
    while (a.Next() && b.Next()) {
      EXPECT_EQ(a.GetCurrentKind(), b.GetCurrentKind());
      EXPECT_EQ(a.GetCurrentDetail().str(), b.GetCurrentDetail().str());
    }
  }
  EXPECT_TRUE(messages_testing::RunBoxes().empty());
}

TEST(Dictionary, ReportsItsFormats) {
  messages_testing::LoggedRun logged;
  const std::string report = logged.folder.File("report.txt");
  // The temporary stream creates an empty report file and closes it at once, before the report is
  // written.
  std::ofstream{report};
  FDictionary dictionary;
  dictionary.WriteReport(10264, 0);
  const std::vector<std::string> lines = messages_testing::SplitLines(messages_testing::ReadBytes(report));
  // Stops the test here if the report is short, since the checks below index up to lines[13].
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[2], "//// record format     ////");
  EXPECT_EQ(lines[3], "//// Record Formats: 9 ////");
  // The formats start at lines[4] in the order they are built: "geopoint" is the fourth, hence 7,
  // and the nine end at 12, which puts the closing line at 13.
  EXPECT_EQ(lines[7], "geopoint: 3,\"latitude,6\" 4,\"longitude,6\"");
  EXPECT_EQ(lines[13], "//// End of record format ////");

  // A list of formats names itself as well.
  FFormatList some;
  // A default list does not own its elements, so "vector" stays the dictionary's and is not
  // deleted with the list.
  some.Add(const_cast<FFieldList*>(dictionary.FindFormat("vector")));
  some.WriteReport(10264, 0);
  const std::string text = messages_testing::ReadBytes(report);
  // Searched for anywhere in the text, because the earlier report went to the same file.
  EXPECT_NE(text.find("//// Name:"), std::string::npos) << text;
  EXPECT_NE(text.find("vector: 3,\"magnitude,6\" 4,\"angle,6\""), std::string::npos) << text;
}

}  // namespace
