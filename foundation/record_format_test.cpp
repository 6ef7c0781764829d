// Field definitions, record formats, their cursors and lists of formats.
#include "foundation/record_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dword_list.h"
#include "foundation/string_list.h"
#include "foundation/test_block_files.h"
#include "messages/test_run.h"
#include "messages/trace_format.h"

namespace {

// A buffer holding exactly the bytes, ready for reading.
std::unique_ptr<FBuffer> BufferOf(const std::string& bytes) {
  auto buffer = std::make_unique<FBuffer>(static_cast<int>(bytes.size()));
  std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
  return buffer;
}

// A field as a file stores it: its number and its definition text, padded to 4 bytes.
std::string StoredField(LONG number, const std::string& text) {
  // Rounds up to a multiple of four and leaves at least one zero byte: 11 characters take 12
  // bytes, 4 take 8 and an empty text takes 4. With the two numbers in front, an empty text gives
  // the 12 bytes of the smallest field.
  const std::size_t padded = (text.size() + 4) / 4 * 4;
  // The stored length is the padded one, so the next field starts right behind the zeros.
  return Le32({number, static_cast<LONG>(padded)}) + text + std::string(padded - text.size(), '\0');
}

FFieldItem ReadField(LONG number, const std::string& text) {
  FFieldItem field;
  const auto buffer = BufferOf(StoredField(number, text));
  // EXPECT and not ASSERT, since gtest's fatal checks need a function that returns nothing. After
  // a failed read the test goes on with what the field then holds.
  EXPECT_TRUE(field.ExtractItemFrom(buffer.get())) << text;
  return field;
}

TEST(FieldItem, DefinitionTextsAndWhatReadsBack) {
  const struct {
    FFieldItem field;
    const char* text;
    const char* name;
    int kind;
    const char* detail;
  } made[] = {
      {FFieldItem(3, "latitude", 6, 0), "latitude,6", "latitude", 6, ""},
      {FFieldItem(12, "burns", 257, 10), "burns,257,,10", "burns", 257, ""},
      {FFieldItem(3, "virtual buffer", 257, 1), "virtual buffer,257,,1", "virtual buffer", 257, ""},
      {FFieldItem::OfStructure(3, "geopoint", "geopoint"), "geopoint,256,geopoint", "geopoint", 256, "geopoint"},
  };
  for (const auto& c : made) {
    EXPECT_EQ(c.field.GetNameRef().str(), c.text);
    EXPECT_EQ(c.field.GetDisplayName().str(), c.name);
    EXPECT_EQ(c.field.GetKind(), c.kind) << c.text;
    // 0 even for "burns" with its length of 10, as a built field never takes a size from its text.
    EXPECT_EQ(c.field.GetSize(), 0) << c.text;
    EXPECT_EQ(c.field.GetDetail().str(), c.detail);
  }

  // The length is written but never read back; the size is the fifth part.
  const struct {
    const char* text;
    int kind;
    int size;
    const char* detail;
    const char* part5;
    const char* name;
  } stored[] = {
      {"burns,257,,10", 257, 0, "", "", "burns"},
      {"x,8,,4,16", 8, 16, "", "", "x"},
      {" at , 256 , point ", 256, 0, "point", "", "at"},
      {"h,5,,,,Height", 5, 0, "", "Height", "h"},
      {"odd", 0, 0, "", "", "odd"},
  };
  // In " at , 256 , point " the spaces are trimmed from each part but kept in the stored text.
  // "odd" has no part but its name, so the rest falls back to 0 and empty.
  for (const auto& c : stored) {
    const FFieldItem field = ReadField(7, c.text);
    EXPECT_EQ(field.GetId(), 7);
    EXPECT_EQ(field.GetNameRef().str(), c.text);  // the stored text is kept whole
    EXPECT_EQ(field.GetKind(), c.kind) << c.text;
    EXPECT_EQ(field.GetSize(), c.size) << c.text;
    EXPECT_EQ(field.GetDetail().str(), c.detail) << c.text;
    EXPECT_EQ(field.GetPart5().str(), c.part5) << c.text;
    EXPECT_EQ(field.GetDisplayName().str(), c.name) << c.text;
  }

  // A copy keeps everything read.
  FFieldItem copy;
  // Goes through assignment here and through the copy constructor below, so that both are covered.
  copy = ReadField(9, "x,8,,4,16");
  EXPECT_EQ(FFieldItem(copy).GetSize(), 16);
  EXPECT_EQ(copy.GetId(), 9);
}

TEST(FieldItem, NumericKinds) {
  for (int kind : {2, 3, 4, 5, 6, 11, 12, 13}) EXPECT_TRUE(FFieldItem::IsNumericKind(kind)) << kind;
  // 1, 7, 10 and 14 lie just outside the two numeric ranges and catch a bound that is off by one.
  for (int kind : {0, 1, 7, 8, 9, 10, 14, 256, 257, 512, 513, 516, 769})
    EXPECT_FALSE(FFieldItem::IsNumericKind(kind)) << kind;
}

TEST(FieldList, ReadsFieldsUntilLessThanAnEmptyFieldRemains) {
  // Corrupt data is reported only when there is a run log, so the box expected at the end needs a
  // started run.
  StartedRun started;
  FFieldList format("geopoint");
  // One byte short of an empty field: the read succeeds and takes nothing.
  auto buffer = BufferOf(std::string(11, '\0'));
  EXPECT_TRUE(format.ExtractItemFrom(buffer.get()));
  EXPECT_EQ(format.GetFieldCount(), 0);
  EXPECT_EQ(buffer->GetRemaining(), 11);

  // Fields are added to those held; an empty text is a field of its own.
  format.Append(FFieldItem(3, "latitude", 6, 0));
  // The fields take 20 and 12 bytes; the 11 bytes behind them are too few for a third and are left
  // alone.
  buffer = BufferOf(StoredField(4, "longitude,6") + StoredField(5, "") + std::string(11, '\x7f'));
  EXPECT_TRUE(format.ExtractItemFrom(buffer.get()));
  ASSERT_EQ(format.GetFieldCount(), 3);
  EXPECT_EQ(format.GetField(1)->GetDisplayName().str(), "longitude");
  EXPECT_EQ(format.GetField(2)->GetKind(), 0);
  // Bytes left over at the end are no error and raise no report.
  EXPECT_TRUE(messages_testing::RunBoxes().empty());

  // A text longer than the bytes left is corrupt; the fields before it stay.
  FFieldList broken("broken");
  // The first field takes 12 bytes and leaves 16, enough to pass the check for an empty field. The
  // failure therefore comes from the second field, which claims 400 bytes of text where 8 remain.
  buffer = BufferOf(StoredField(3, "a,5") + Le32({4, 400}) + std::string(8, 'x'));
  EXPECT_FALSE(broken.ExtractItemFrom(buffer.get()));
  EXPECT_EQ(broken.GetFieldCount(), 1);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "E0507  Corrupt data error detected at: 'FldLst:Extr:E001'");
}

TEST(FieldList, FindsFieldsByExactNameAndNumber) {
  FFieldList format("geopoint");
  format.Append(FFieldItem(3, "latitude", 6, 0));
  format.Append(FFieldItem(4, "longitude", 6, 0));
  format.Append(FFieldItem(9, "label", 9, 0));
  format.Append(FFieldItem(10, "latitude", 5, 0));  // a second of one name is never found
  EXPECT_EQ(format.FindFieldNumber("longitude"), 4);
  EXPECT_EQ(format.FindFieldNumber("latitude"), 3);
  EXPECT_EQ(format.FindFieldNumber("Latitude"), 0);
  EXPECT_EQ(format.FindFieldNumber(""), 0);

  FStringList names;
  // "nothing" and "Longitude" match no field and leave no gap, so five names give three numbers,
  // in the order of the names and not of the fields.
  for (const char* name : {"label", "nothing", "latitude", "Longitude", "longitude"}) names.Append(name);
  // The list is made with new for the caller, so the pointer takes it over and deletes it.
  const std::unique_ptr<FDWORDList> numbers(format.GetFieldNumbers(names));
  ASSERT_EQ(numbers->GetCount(), 3);
  EXPECT_EQ(numbers->GetValueAt(0), 9u);
  EXPECT_EQ(numbers->GetValueAt(1), 3u);
  EXPECT_EQ(numbers->GetValueAt(2), 4u);

  EXPECT_TRUE(format.IsNumericField(4));
  EXPECT_FALSE(format.IsNumericField(9));   // a string
  EXPECT_FALSE(format.IsNumericField(77));  // no such field
  EXPECT_TRUE(format.NameIs("geopoint"));
  EXPECT_FALSE(format.NameIs("Geopoint"));
}

TEST(FieldList, InsertByCodeKeepsCodesInUnsignedOrder) {
  FFieldList format("template");
  const struct {
    LONG number;
    int code;
  } inserts[] = {{1, 40}, {2, 10}, {3, -1}, {4, 40}, {5, 25}, {6, 0}};
  // The codes stand as 40, then 10 40, then 10 40 -1. The second 40 stops before -1, 25 goes
  // before the first 40 and 0 to the front, which leaves 0 10 25 40 40 -1.
  for (const auto& c : inserts) format.InsertByCode(FFieldItem(c.number, "f" + StrFromInt(c.number), c.code, 0));
  std::vector<LONG> order;
  FFieldCursor field(&format);
  while (field.Next()) order.push_back(field.GetCurrentId());
  // -1 is the greatest code unsigned; equal codes keep the order they came in.
  EXPECT_EQ(order, (std::vector<LONG>{6, 2, 5, 1, 4, 3}));
}

TEST(FieldCursor, WalksTheFieldsAndAnswersEmptyAtTheEnd) {
  FFieldList format("waypoint");
  format.Append(FFieldItem::OfStructure(3, "geopoint", "geopoint"));
  // The empty second part makes the kind 0, and the text reaches as far as the sixth part to give
  // the field one.
  format.Append(ReadField(5, "elevation,,,,,Height"));
  FFieldCursor field(&format);
  // The cursor starts before the first field, so Next comes before anything is asked of it.
  ASSERT_TRUE(field.Next());
  EXPECT_EQ(field.GetCurrentId(), 3);
  EXPECT_EQ(field.GetCurrentKind(), 256);
  EXPECT_EQ(field.GetCurrentDetail().str(), "geopoint");
  EXPECT_EQ(field.GetDisplayName().str(), "geopoint");
  EXPECT_TRUE(field.CurrentNameIs("geopoint", 1));
  EXPECT_FALSE(field.CurrentNameIs("GeoPoint", 1));
  EXPECT_TRUE(field.CurrentNameIs("GeoPoint", 0));
  ASSERT_TRUE(field.Next());
  EXPECT_EQ(field.GetCurrentPart5().str(), "Height");
  // This 0 comes from the empty kind part. Past the end the same 0 means that there is no field,
  // so the kind alone cannot tell the two apart; the result of Next does.
  EXPECT_EQ(field.GetCurrentKind(), 0);
  EXPECT_FALSE(field.Next());
  EXPECT_EQ(field.GetCurrentId(), 0);
  EXPECT_EQ(field.GetCurrentKind(), 0);
  EXPECT_EQ(field.GetCurrentDetail().str(), "");
  EXPECT_EQ(field.GetCurrentPart5().str(), "");
  EXPECT_EQ(field.GetDisplayName().str(), "");
  // The name reads as empty here, yet an empty text does not match it: a comparison needs a
  // current field.
  EXPECT_FALSE(field.CurrentNameIs("", 0));

  FFieldCursor nothing(nullptr);
  EXPECT_FALSE(nothing.Next());
  EXPECT_EQ(nothing.GetCurrentKind(), 0);
}

TEST(FormatList, FindsTheFirstFormatOfANameAndOwnsOnlyWhenAsked) {
  auto* first = new FFieldList("point");
  auto* second = new FFieldList("point");
  // Just the second format gets a field, so the counts 0 and 1 below tell two formats of one name
  // apart.
  second->Append(FFieldItem(3, "x", 6, 0));
  FFormatOblist owned;  // deletes both at the end
  owned.Add(first);
  owned.Add(second);
  EXPECT_EQ(owned.Find("point"), first);
  EXPECT_EQ(owned.Find("Point"), nullptr);
  EXPECT_EQ(owned.Find("nowhere"), nullptr);

  FFormatList shared;  // the same formats, not owned
  EXPECT_FALSE(shared.GetOwnsElements());
  // Both lists now point at the same formats. The shared one is declared later and so destroyed
  // first, before the owner deletes them.
  shared.AddAll(owned);
  FFormatCursor format(&shared);
  std::vector<INT_PTR> counts;
  while (format.Next()) counts.push_back(format.GetCurrentFormat()->GetFieldCount());
  EXPECT_EQ(counts, (std::vector<INT_PTR>{0, 1}));
  // Emptying the list that does not own its formats takes nothing from the owner, which still
  // holds two.
  shared.RemoveAll();
  EXPECT_EQ(owned.GetCount(), 2);
}

}  // namespace
