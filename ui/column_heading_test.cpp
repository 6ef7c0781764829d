// Column and field headings read from "%F" statics of real template dialogs: labels, line
// counts, the design rectangles, widening, scaling and the errors of unreadable captions.
#include "ui/column_heading.h"

#include <gtest/gtest.h>

#include "graphics/application.h"
#include "foundation/rounded_division.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/dialog_template.h"
#include "ui/dialog_test_support.h"
#include "ui/field_heading.h"
#include "ui/ui_test_support.h"

namespace {

// Items 351 and 353 are the column headings, equally wide so that the widening test has a tie.
// 1110 and 1111 lie inside the first with line indexes 0 and 1, while 1112 inside the second lacks
// the marker. List box 10109 is the reference from which rectangles are measured.
const char* const kTable =
    "dialog\t920\t0\t0\t240\t120\tWS_POPUP|WS_CAPTION\tTable\n"
    "control\tStatic\t351\t10\t5\t100\t24\tWS_VISIBLE\t\n"
    "control\tStatic\t1110\t12\t6\t96\t10\tWS_VISIBLE\t%F,Pilot,,0,,,(S,,,:)\n"
    "control\tStatic\t1111\t12\t16\t96\t10\tWS_VISIBLE\t%F,Height,Height,1,,,\n"
    "control\tStatic\t353\t110\t5\t100\t24\tWS_VISIBLE\t\n"
    "control\tStatic\t1112\t112\t6\t96\t10\tWS_VISIBLE\tNot a heading\n"
    "control\tListBox\t10109\t10\t30\t200\t80\tWS_VISIBLE\n";

class Headings : public ::testing::Test {
 protected:
  // The error boxes are prepared before any heading is made, since a bad caption reports through
  // them. If the dialog cannot be created, the assertion keeps the test body from running.
  void SetUp() override {
    AnswerErrorBoxes();
    ASSERT_TRUE(dialog_.CreateIndirect(&dialog_.dialogTemplate));
  }
  void TearDown() override { dialog_.DestroyWindow(); }

  // Members are built in the order declared, so the application exists before the dialog and
  // outlives it.
  FApplication app_;
  HookDialog dialog_{kTable};
};

TEST_F(Headings, FieldCaptionsBecomeLabelsAndSetTheColumnsLineCount) {
  FColumnHeadingList columns;
  columns.Add(new FColumnHeading(&dialog_, 351, FIntegerList::FromValues(1110, 1111), 10109));
  EXPECT_EQ(dialog_.GetItemText(1110), "Pilot");
  EXPECT_EQ(dialog_.GetItemText(1111), "Height");  // no 'T' flag: no unit title
  // The list holds pointers, so this one stays good when a second column is added below.
  FColumnHeading* first = columns.GetHeading(0);
  EXPECT_EQ(first->GetLineCount(), 2);
  EXPECT_EQ(columns.GetRowCount(), 2);
  // x counts from the list's left edge.
  EXPECT_EQ(first->GetColumnRect().left, dialog_.GetItemRect(351).left - dialog_.GetItemClientRect(10109).left);
  EXPECT_EQ(first->GetField(1)->GetFormatType(), "D");  // the default format
  // Checked before the faulty column is added, so that the one box expected later can only come
  // from field 1112.
  EXPECT_TRUE(ShownBoxTexts().empty());

  // A caption without the marker is reported and kept.
  columns.Add(new FColumnHeading(&dialog_, 353, FIntegerList::FromValues(1112), 10109));
  EXPECT_EQ(dialog_.GetItemText(1112), "Not a heading");
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0508  Definition error detected at: 'FldHdg:Cstr:E001'"}));

  // Copies are deep: each field belongs to its copy.
  FColumnHeadingList copy(columns);
  ASSERT_EQ(copy.GetCount(), 2);
  // Different addresses show that the field was duplicated, not shared. The line index checked
  // next shows that its content came along.
  EXPECT_NE(copy.GetHeading(0)->GetField(0), first->GetField(0));
  EXPECT_EQ(copy.GetHeading(0)->GetField(1)->GetLineIndex(), 1);
}

TEST_F(Headings, WidenWidestWidensTheFirstOfEqualsAndShiftsTheRest) {
  FColumnHeadingList columns;
  // Empty id lists are enough here, as widening looks only at the column rectangles.
  columns.Add(new FColumnHeading(&dialog_, 351, FIntegerList(), 10109));
  columns.Add(new FColumnHeading(&dialog_, 353, FIntegerList(), 10109));
  const FRect a = columns.GetHeading(0)->GetColumnRect();
  const FRect b = columns.GetHeading(1)->GetColumnRect();
  // Without equal widths the test would not show that the first of a tie is chosen.
  ASSERT_EQ(a.right - a.left, b.right - b.left);
  columns.WidenWidest(30);
  EXPECT_EQ(columns.GetHeading(0)->GetColumnRect().right, a.right + 30);
  EXPECT_EQ(columns.GetHeading(1)->GetColumnRect().left, b.left + 30);
  EXPECT_EQ(columns.GetHeading(1)->GetWidth(), b.right - b.left);
  EXPECT_EQ(columns.GetHeading(0)->GetLineCount(), 1);
}

TEST_F(Headings, ScaleToDCKeepsTheDesignWhenTheDCMatchesIt) {
  FColumnHeading column(&dialog_, 351, FIntegerList::FromValues(1110), 10109);
  const FRect design = column.GetColumnRect();
  CClientDC dc(&dialog_);
  ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(dialog_.SendMessage(WM_GETFONT)));
  column.ScaleToDC(&dc);
  EXPECT_EQ(column.GetColumnRect().left, design.left);
  EXPECT_EQ(column.GetColumnRect().bottom, design.bottom);
}

TEST_F(Headings, PrintingScalesNegatesAndFramesTheColumn) {
  FColumnHeadingList columns;
  columns.Add(new FColumnHeading(&dialog_, 351, FIntegerList::FromValues(1110, 1111), 10109));
  FColumnHeadingList print;
  print.CopyFrom(columns);
  CRecordingDC dc(2000, 2000);
  // The mode is set before the metrics are read because GetTextMetrics answers in logical units,
  // which depend on it.
  dc.SetMapMode(MM_LOMETRIC);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  FColumnHeading* column = print.GetHeading(0);
  // The design values are saved first, since Prepare overwrites the rectangle and both metrics of
  // the printed copy.
  const FRect design = column->GetColumnRect();
  const int designWidth = column->GetDesignCharWidth();
  const int designHeight = column->GetDesignHeight();
  // Without stretching, the right limit of 0 plays no part.
  print.Prepare(&dc, 0, FALSE);
  EXPECT_EQ(column->GetColumnRect().right, MulDivRounded(design.right, tm.tmAveCharWidth, designWidth));
  EXPECT_EQ(column->GetColumnRect().bottom, -MulDivRounded(design.bottom, tm.tmHeight, designHeight));
  EXPECT_EQ(column->GetDesignCharWidth(), tm.tmAveCharWidth);
  // The screen columns stay as designed.
  EXPECT_EQ(columns.GetHeading(0)->GetColumnRect().right, design.right);

  // Clears the calls recorded so far, so that the pen and the labels found below come from
  // PrintHeading.
  platform::gdi::ClearRecordedCalls(dc);
  column->PrintHeading(&dc, FPoint(0, -100));
  bool pen = false;
  int labels = 0;
  for (const auto& call : platform::gdi::RecordedCalls(dc)) {
    pen = pen || (call.name == "SelectObject" && call.text == "pen" && call.args.size() == 3 && call.args[0] == PS_SOLID &&
                  call.args[1] == 4 && call.args[2] == 0);
    // Two matching text calls are expected, one for each field of the column.
    labels += call.name == "TextOut" &&
              (call.text.find("Pilot") != std::string::npos || call.text.find("Height") != std::string::npos);
  }
  EXPECT_TRUE(pen);
  EXPECT_EQ(labels, 2);
}

TEST_F(Headings, ZeroDesignMetricsLeaveTheColumnUnscaled) {
  // A dialog without a window gives no font: the design metrics are 0.
  HookDialog closed(kTable);
  FColumnHeading column(&closed, 351, FIntegerList(), 10109);
  ASSERT_EQ(column.GetDesignCharWidth(), 0);
  const FRect before = column.GetColumnRect();
  CRecordingDC dc(100, 100);
  // With design metrics of 0 each edge is kept, and the new DC's MM_TEXT mode leaves the signs
  // alone.
  column.ScaleToDC(&dc);
  EXPECT_EQ(column.GetColumnRect().left, before.left);
  EXPECT_EQ(column.GetColumnRect().bottom, before.bottom);
  column.PrintHeading(&dc, FPoint(0, 0));  // must not divide by zero either
}

}  // namespace
