#pragma once
// Helpers of the tests of compound value fields: the field object behind a dialog item, its
// number as shown, and keys posted to a window and served.
#include <string>

#include "platform/testing/message_pump.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_queue.h"
#include "ui/decimal_wnd.h"

inline CDecimalWnd* DecimalFieldOf(HWND dialog, int id) {
  return dynamic_cast<CDecimalWnd*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, id)));
}

inline std::string ElementText(const CEditElement& element) { return element.GetText().str(); }

// "37.1", or "45" without a fraction.
inline std::string DecimalText(HWND dialog, int id) {
  CDecimalWnd* field = DecimalFieldOf(dialog, id);
  if (!field) return "<none>";
  const std::string number = ElementText(field->GetIntegerElement());
  return field->HasFraction() ? number + "." + ElementText(field->GetFractionElement()) : number;
}

// The characters as typed into the window, after its text was selected whole.
inline void TypeInto(HWND window, const std::string& text, bool selectFirst = true) {
  if (selectFirst) SendMessage(window, EM_SETSEL, 0, -1);
  for (char c : text) PostMessage(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
  platform::testing::ProcessPendingMessages();
}

inline void PressKey(HWND window, WPARAM key) {
  PostMessage(window, WM_KEYDOWN, key, 1);
  platform::testing::ProcessPendingMessages();
}

#include <fstream>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/dictionary.h"
#include "foundation/profile_map.h"
#include "graphics/application.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "ui/dialog.h"

// A dialog of a template written in the test whose initialisation builds the fields.
class FieldHost : public FDialog {
 public:
  FieldHost(const char* text, std::function<void(FieldHost&)> init)
      : FDialog(0), dialogTemplate(platform::testing::TemplateFromText(text)), init_(std::move(init)) {
    InitModalIndirect(&dialogTemplate);
  }
  BOOL OnInitDialog() override {
    FDialog::OnInitDialog();
    init_(*this);
    return TRUE;
  }
  // Runs the test's part with the dialog shown, then cancels it.
  void Run(const std::function<void(HWND)>& body) {
    platform::testing::WhenNextDialogStarts([&](HWND dialog) {
      body(dialog);
      return IDCANCEL;
    });
    DoModal();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(wParam);
    return FDialog::OnCommand(wParam, lParam);
  }
  // The field's BN_CLICKED commands so far.
  std::vector<WPARAM> FieldClicks(int id) const {
    std::vector<WPARAM> clicks;
    for (WPARAM w : commands)
      if (w == MAKEWPARAM(id, BN_CLICKED)) clicks.push_back(w);
    return clicks;
  }
  platform::DialogTemplate dialogTemplate;
  std::vector<WPARAM> commands;

 private:
  std::function<void(FieldHost&)> init_;
};

// The application with its units (the first unit of every kind chosen), error boxes answered.
class CompoundFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.OnInit("");
    platform::testing::ResetHarness();
    std::ofstream(dir_.File("profile.ini"), std::ios::binary) << "[UNITS]\r\n";
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(dir_.File("profile.ini").c_str(), FALSE));
    app_.SetProfile(profile);
    app_.SetDictionary(std::make_unique<FDictionary>());
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    platform::testing::ResetBeepRecord();
  }
  static size_t Beeps() { return platform::testing::RecordedBeeps().size(); }

  FApplication app_;
  platform::testing::TemporaryFolder dir_;
};
