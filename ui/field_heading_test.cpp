// Painting the fields of a row: where decimals, times and texts are placed in their fields,
// "n/a" for values not available and nothing for undefined ones, graphic columns drawn by the row object, and unknown types.
#include "ui/field_heading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/dictionary.h"
#include "foundation/entity.h"
#include "foundation/units_definitions.h"
#include "graphics/text_extent.h"
#include "graphics/application.h"
#include "platform/core/embedded_resources.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/win/dialog_template.h"
#include "ui/column_heading.h"
#include "ui/compound_test_support.h"
#include "ui/dialog_test_support.h"
#include "ui/ui_test_support.h"

namespace {

constexpr LONG kValueNotAvailable = -1;  // the state a table shows as "n/a"

const char* const kFields =
    "dialog\t921\t0\t0\t300\t60\tWS_POPUP|WS_CAPTION\tFields\n"
    "control\tStatic\t351\t0\t5\t200\t20\tWS_VISIBLE\t\n"
    "control\tStatic\t1\t0\t6\t200\t8\tWS_VISIBLE\t%F,Height,,0,,,\n"
    "control\tStatic\t2\t0\t6\t200\t8\tWS_VISIBLE\t%F,Undefined,,0,,,(D,,990,::)\n"
    "control\tStatic\t3\t0\t6\t200\t8\tWS_VISIBLE\t%F,Time,,1,,,(T,R,99990:00,::)\n"
    "control\tStatic\t4\t0\t6\t200\t8\tWS_VISIBLE\t%F,Name,,0,50,100,(S,R,,:)\n"
    "control\tStatic\t5\t0\t6\t200\t8\tWS_VISIBLE\t%F,Empty,,0,,,(S,,,:)\n"
    "control\tStatic\t6\t0\t6\t200\t8\tWS_VISIBLE\t%F,,,0,,,G\n"
    "control\tStatic\t7\t0\t6\t200\t8\tWS_VISIBLE\t%F,Bad,,0,,,X\n"
    "control\tListBox\t10109\t0\t30\t200\t20\tWS_VISIBLE\n";

// A row answering field 1 with 1234.5, field 2 not available (or undefined), field 3 with 1:02:05, field 4 with a
// long name; field 5 empty. It records where it was asked to draw itself.
class Row : public FEntity {
 public:
  FDecimal* GetDecimal(int column) const override {
    // A new object for each call, since PaintDecimal deletes it. Only column 2 takes the
    // adjustable state; the others have state 0 and show their figure.
    return new FDecimal(1234.5, column == 2 ? state : 0, CString(), CString());
  }
  FTime GetTime(int) const override {
    // 3725 seconds are 3600 + 2 * 60 + 5.
    FTime time = FTime::FromSeconds(3725);
    time.SetState(timeState);
    return time;
  }
  CString GetString(int column) const override {
    return column == 4 ? CString("Lasham Gliding Society Airfield North") : CString();
  }
  void Draw(CDC*, const RECT& rect, int) override { drawn.push_back(rect); }
  mutable std::vector<RECT> drawn;
  LONG state = kValueNotAvailable;  // of field 2
  LONG timeState = 0;
};

struct Text {
  long long x;
  RECT clip;
  std::string text;
};

// Reduces the recorded calls to what the tests compare. Arguments 0 and 3 to 6 are read as x and
// the clip rectangle, hence the check for at least seven. The first and last characters of the
// recorded text are dropped to leave the bare string.
std::vector<Text> TextsDrawn(CDC& dc) {
  std::vector<Text> texts;
  for (const auto& call : platform::gdi::RecordedCalls(dc)) {
    if (call.name == "ExtTextOut" && call.args.size() >= 7) {
      texts.push_back({call.args[0],
                       RECT{static_cast<LONG>(call.args[3]), static_cast<LONG>(call.args[4]),
                            static_cast<LONG>(call.args[5]), static_cast<LONG>(call.args[6])},
                       call.text.substr(1, call.text.size() - 2)});
    }
  }
  return texts;
}

// Measures with the function the painters use, so expected positions hold for whatever font the DC
// has.
int Width(CDC& dc, const char* text) { return GetDCTextExtent(&dc, text).cx; }

class FieldPainting : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    // The column is built from the live dialog, so the dialog has to exist first. A failed
    // assertion leaves SetUp with column_ still null.
    ASSERT_TRUE(dialog_.CreateIndirect(&dialog_.dialogTemplate));
    column_ = std::make_unique<FColumnHeading>(&dialog_, 351, FIntegerList::FromText("(1, 2, 3, 4, 5, 6, 7)"), 10109);
  }
  void TearDown() override { dialog_.DestroyWindow(); }
  // Paints one field of the row into a fresh recording DC.
  std::vector<Text> Paint(int index, CRecordingDC& dc) {
    // The index is the field's position in the list, one less than its id here. Offset 1 and gap 2
    // must match the figures the tests give to GetFieldRect.
    column_->GetField(index)->PaintData(&dc, kRowRect, &row_, 1, 2, FALSE);
    return TextsDrawn(dc);
  }

  static constexpr RECT kRowRect{0, 10, 400, 44};
  // Members are destroyed in reverse order, so the column goes before the dialog it was built
  // from, and the application outlives both.
  FApplication app_;
  HookDialog dialog_{kFields};
  std::unique_ptr<FColumnHeading> column_;
  Row row_;
};

TEST_F(FieldPainting, DecimalsLineUpTheirPointsWithThePictures) {
  CRecordingDC dc(400, 60);
  const auto texts = Paint(0, dc);
  ASSERT_EQ(texts.size(), 1u);
  const FRect field = column_->GetField(0)->GetFieldRect(&dc, kRowRect.top, 1, 2);
  EXPECT_EQ(texts[0].clip.left, field.left);
  EXPECT_EQ(texts[0].clip.right, field.right);
  const std::string& text = texts[0].text;
  ASSERT_NE(text.find('.'), std::string::npos);
  // The default format: right-aligned, two colons from the edge, "999990.0".
  const int point = static_cast<int>(texts[0].x) + Width(dc, text.substr(0, text.find('.')).c_str());
  // The width of the digits before the point cancels out: wherever the text starts, its point must
  // lie where that of a right-aligned "999990.0" lies.
  EXPECT_EQ(point, field.right - Width(dc, "999990.0::") + Width(dc, "999990"));
  EXPECT_EQ(field.top, kRowRect.top + 1);
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(FieldPainting, ValuesNotAvailableShowNotAvailableAtTheRightAndUndefinedOnesNothing) {
  CRecordingDC dc(400, 60);
  const auto texts = Paint(1, dc);  // left-aligned format
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "n/a");
  const FRect field = column_->GetField(1)->GetFieldRect(&dc, kRowRect.top, 1, 2);
  // The format names no alignment, so a figure would start at the left; "n/a" must still end two
  // colons short of the right edge.
  EXPECT_EQ(texts[0].x + Width(dc, "n/a::"), field.right);
  row_.state = kValueUndefined;
  CRecordingDC undefined(400, 60);
  // An undefined value must cause no text call at all, not one with an empty string.
  EXPECT_TRUE(Paint(1, undefined).empty());
  // Times alike.
  row_.timeState = kValueNotAvailable;
  CRecordingDC time(400, 60);
  const auto times = Paint(2, time);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0].text, "n/a");
  row_.timeState = kValueUndefined;
  CRecordingDC undefinedTime(400, 60);
  EXPECT_TRUE(Paint(2, undefinedTime).empty());
}

TEST_F(FieldPainting, TimesLineUpTheirLastColonOnTheSecondLine) {
  CRecordingDC dc(400, 60);
  const auto texts = Paint(2, dc);
  ASSERT_EQ(texts.size(), 1u);
  const FRect field = column_->GetField(2)->GetFieldRect(&dc, kRowRect.top, 1, 2);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  // Row top 10, first offset 1, then one step of gap 2 plus the text height.
  EXPECT_EQ(field.top, kRowRect.top + 1 + (2 + tm.tmHeight));  // line 1
  const std::string& text = texts[0].text;
  const int colon = static_cast<int>(texts[0].x) + Width(dc, text.substr(0, text.rfind(':')).c_str());
  // rfind picks the last colon, so the check holds whether or not the time is written with hours.
  EXPECT_EQ(colon, field.right - Width(dc, "99990:00::") + Width(dc, "99990"));
}

TEST_F(FieldPainting, TextsAreCutButPlacedFromTheirWholeWidth) {
  CRecordingDC dc(400, 60);
  auto texts = Paint(3, dc);
  ASSERT_EQ(texts.size(), 1u);
  const FRect field = column_->GetField(3)->GetFieldRect(&dc, kRowRect.top, 1, 2);
  // Half the width is rounded up: a column 201 wide puts the field's left edge 101 from the
  // column's.
  EXPECT_EQ(field.left, column_->GetColumnRect().left + (column_->GetWidth() + 1) / 2);
  EXPECT_EQ(texts[0].text.substr(texts[0].text.size() - 3), "...");
  EXPECT_LE(Width(dc, texts[0].text.c_str()), field.right - field.left);
  EXPECT_EQ(texts[0].x, field.right - Width(dc, "Lasham Gliding Society Airfield North:"));
  EXPECT_LT(texts[0].x, field.left);

  CRecordingDC empty(400, 60);
  texts = Paint(4, empty);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "  ");
  // Without alignment R the text starts after the margin, here a single colon.
  EXPECT_EQ(texts[0].x, column_->GetColumnRect().left + Width(empty, ":"));
}

TEST_F(FieldPainting, GraphicFieldsDrawTheRowAndUnknownTypesNothing) {
  CRecordingDC dc(400, 60);
  EXPECT_TRUE(Paint(5, dc).empty());
  // The row object is asked once and receives the whole column by the whole row, while the field
  // itself writes no text.
  ASSERT_EQ(row_.drawn.size(), 1u);
  EXPECT_EQ(row_.drawn[0].left, column_->GetColumnRect().left);
  EXPECT_EQ(row_.drawn[0].right, column_->GetColumnRect().right);
  EXPECT_EQ(row_.drawn[0].top, kRowRect.top);
  EXPECT_EQ(row_.drawn[0].bottom, kRowRect.bottom);

  CRecordingDC bad(400, 60);
  EXPECT_TRUE(Paint(6, bad).empty());
  // An unknown type makes no call on the DC whatever, so what was there before stays; the only
  // trace is the reported error.
  EXPECT_TRUE(platform::gdi::RecordedCalls(bad).empty());
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0508  Definition error detected at: 'FldHdg:PntData:E001'"}));
}

// Reads every "%F" caption in the embedded dialogs, so a template with a misspelt type letter
// fails here instead of when a table is painted.
TEST(FieldHeadingTemplates, EveryFieldCaptionOfTheTemplatesReads) {
  FApplication app;
  AnswerErrorBoxes();
  int fields = 0;
  // The resource table ends with an entry whose name is null.
  for (const platform::EmbeddedResource* r = platform::EmbeddedResources(); r->name; ++r) {
    const std::string name(r->name);
    if (!name.starts_with("dialogs/")) continue;
    const std::string_view data(reinterpret_cast<const char*>(r->data), r->size);
    for (const platform::DialogTemplate& t : platform::ParseDialogTemplates(data)) {
      for (const platform::DialogItemTemplate& item : t.items) {
        // rfind with position 0 matches only at the start of the text.
        if (item.text.rfind("%F", 0) != 0) continue;
        SCOPED_TRACE(std::to_string(t.id) + " " + item.text);
        ++fields;
        // Reading a caption does not touch the owner, so none is needed.
        FFieldHeading field(nullptr, item.id);
        EXPECT_TRUE(field.ReadSpecification(item.text.c_str()));
        const CString type = field.GetFormatType();
        // Stricter than PaintData, which looks at the first letter only: the whole entry must be
        // one of the four.
        EXPECT_TRUE(type == "D" || type == "G" || type == "S" || type == "T");
      }
    }
  }
  // Keeps the test from passing when no caption was found at all.
  EXPECT_GT(fields, 0);
  EXPECT_TRUE(ShownBoxTexts().empty());
}

}  // namespace

namespace {

class FieldLabels : public CompoundFieldTest {};

TEST_F(FieldLabels, AUnitFlagTAddsTheUnitsTitleInBrackets) {
  const FUnitsDefinition* unit = app_.GetDictionary()->AddressUnitsDefinition("TaskDistance");
  ASSERT_NE(unit, nullptr);
  // With an empty units label GetLabel adds no brackets, and the comparison below could not hold.
  ASSERT_FALSE(unit->GetUnitsLabel().IsEmpty());
  FFieldHeading titled(nullptr, 1);
  ASSERT_TRUE(titled.ReadSpecification("%F,Dist,(TaskDistance,T),0,,,"));
  EXPECT_EQ(titled.GetLabel(), "Dist (" + unit->GetUnitsLabel() + ")");
  // 'R' puts the unit on each value, not on the label.
  FFieldHeading perValue(nullptr, 2);
  ASSERT_TRUE(perValue.ReadSpecification("%F,Track,(Heading,R),0,,,(D,R,990,::)"));
  EXPECT_EQ(perValue.GetLabel(), "Track");
}

}  // namespace
