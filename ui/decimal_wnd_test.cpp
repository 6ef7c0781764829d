/*
 * Drives decimal entry fields on a dialog built from a text template and checks what they show and
 * the values they give back. Each test subclasses the buttons in the FieldHost callback, checks
 * texts and values while Run has the dialog up, and reads the recorded message boxes once Run has
 * returned. The fixture holds the fields, so they outlive the host that is local to each test.
 */
#include "ui/decimal_wnd.h"

#include <gtest/gtest.h>

#include "foundation/decimal.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "ui/compound_test_support.h"
#include "ui/ui_test_support.h"

namespace {

// The caption of each button configures its field: unit in parentheses, a number picture, then the
// bounds. A picture of 990.0 shows one decimal, 99999 shows none. Item 33 starts with %LT instead
// of %D and is there to be refused; OK has id 1, where Texts stops.
const char* const kDecimalTemplate =
    "dialog\t913\t0\t0\t240\t100\tWS_POPUP|WS_CAPTION\tDecimals\n"
    "control\tButton\t30\t10\t10\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(Vario,W),990.0,99,-99\n"
    "control\tButton\t31\t10\t25\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(Height,TSC),99999,0,0\n"
    "control\tButton\t32\t10\t40\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(<176>,S),990.0,0,0\n"
    "control\tButton\t33\t10\t55\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%LT,,90:00,99,0,59\n"
    "control\tButton\t34\t10\t70\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(Nothing,W),990.0,0,0\n"
    "control\tButton\t35\t10\t85\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(<176,S),999,0,0\n"
    "control\tButton\t1\t150\t80\t50\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tOK\n";

class DecimalWnd : public CompoundFieldTest {
 protected:
  // The texts of the field's elements, left to right.
  static std::vector<std::string> Texts(HWND dialog, const CDecimalWnd& field) {
    std::vector<std::string> texts;
    RECT placeholder;
    GetWindowRect(field.m_hWnd, &placeholder);
    // The elements are expected directly behind the field in sibling order, so the walk ends at OK
    // or at the first window the field does not own.
    for (HWND child = GetWindow(field.m_hWnd, GW_HWNDNEXT); child && child != GetDlgItem(dialog, 1);
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (!field.HasElement(child)) break;
      char text[32] = {};
      GetWindowText(child, text, sizeof text);
      texts.emplace_back(text);
    }
    return texts;
  }
  CDecimalWnd vario_;
  CDecimalWnd height_;
  CDecimalWnd degrees_;
  CDecimalWnd wrong_;
  CDecimalWnd undefinedUnit_;
  CDecimalWnd unclosed_;
};

TEST_F(DecimalWnd, CaptionsGiveLayoutRangeUnitsAndConversion) {
  FieldHost host(kDecimalTemplate, [&](FieldHost& dialog) {
    // 1.0295591234 times 1.943844 is about 2.0013, so the field shows 2 and 0.
    EXPECT_EQ(vario_.SubclassItemWithValue(30, &dialog, 1.0295591234), 1);
    EXPECT_EQ(height_.SubclassItemWithDecimal(31, &dialog, new FDecimal(1000.0, 0, CString(), CString())), 1);
    EXPECT_EQ(degrees_.SubclassItemWithValue(32, &dialog, 2.5), 1);
    EXPECT_EQ(wrong_.SubclassItemWithValue(33, &dialog, 1.0), 0);
    EXPECT_EQ(unclosed_.SubclassItemWithValue(35, &dialog, 7.0), 1);
  });
  host.Run([&](HWND dialog) {
    // Vario in knots: right-aligned integer, " . ", one digit, the unit's title after a blank.
    EXPECT_EQ(Texts(dialog, vario_), (std::vector<std::string>{"2", " . ", "0", " kts"}));
    EXPECT_TRUE(vario_.GetIntegerElement().GetStyle() & ES_RIGHT);
    EXPECT_FALSE(vario_.IsChanged());
    vario_.SetValue(100.0);  // 194 knots: held at 99.9
    EXPECT_EQ(Texts(dialog, vario_)[0] + "." + Texts(dialog, vario_)[2], "99.9");
    EXPECT_TRUE(vario_.IsChanged());
    SetFocus(vario_.GetIntegerElement().m_hWnd);
    TypeInto(vario_.GetIntegerElement().m_hWnd, "-5");  // a negative minimum takes a minus
    EXPECT_EQ(vario_.GetIntegerElement().GetText().str(), "-5");
    // The fraction element still holds the 9 from 99.9, and the minus covers it too: -5 and 9 read
    // as -5.9 knots.
    EXPECT_NEAR(vario_.GetValue(), -5.9 / 1.943844, 1e-9);
    // Height in feet, converted both ways, no fraction.
    EXPECT_EQ(Texts(dialog, height_), (std::vector<std::string>{"3281", " ft"}));
    EXPECT_FALSE(height_.HasFraction());
    // 1000 becomes 3280.8 ft and is shown as 3281. The value is read back from the shown digits,
    // hence about 1000.06 and not 1000.
    EXPECT_NEAR(height_.GetValue(), 3281 / 3.2808, 1e-9);
    // S without T: "<176>" is the degree sign.
    EXPECT_EQ(Texts(dialog, degrees_), (std::vector<std::string>{"2", " . ", "5", " \xC2\xB0"}));
    // Without the closing bracket the code is no character code and stays in the unit as plain
    // text.
    EXPECT_EQ(Texts(dialog, unclosed_), (std::vector<std::string>{"7", " <176"}));
    EXPECT_FALSE(wrong_.HasElement(GetWindow(wrong_.m_hWnd, GW_HWNDNEXT)));
    // Empty elements read 0.
    height_.SetNull();
    EXPECT_TRUE(height_.IsEmpty());
    EXPECT_EQ(height_.GetValue(), 0.0);
  });
  const std::vector<std::string> boxes = ShownBoxTexts();
  // One box for five fields: the refused item 33 reports, the unclosed code of item 35 does not.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("'DecWnd:Sub2:E001'"), std::string::npos);
}

TEST_F(DecimalWnd, AUnitKindWithoutDefinitionConvertsNothingAndIsReported) {
  FieldHost host(kDecimalTemplate, [&](FieldHost& dialog) {
    EXPECT_EQ(undefinedUnit_.SubclassItemWithValue(34, &dialog, 12.5), 1);
  });
  host.Run([&](HWND dialog) {
    EXPECT_EQ(Texts(dialog, undefinedUnit_), (std::vector<std::string>{"12", " . ", "5", " "}));
    EXPECT_DOUBLE_EQ(undefinedUnit_.GetValue(), 12.5);
  });
  const std::vector<std::string> boxes = ShownBoxTexts();
  // Asserted, not expected, because boxes[0] below needs an element.
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("Definition error"), std::string::npos) << boxes[0];
}

}  // namespace
