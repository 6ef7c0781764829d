/*
 * Gives each logbook dialog test a started application, a temporary folder and a newly created
 * logbook file in it, and answers message boxes so that none waits for a person. Tests change the
 * logbook through a dialog, then check the object in memory or a second one read from the same
 * file.
 */
#pragma once
// The logbook dialog tests: a logbook file on disk, the dialog objects behind their windows and
// the person's typing into compound fields.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/dictionary.h"
#include "foundation/test_block_files.h"
#include "logbook/logbook.h"
#include "logbook/logbook_entry.h"
#include "logbook_ui/logbook_time_window.h"
#include "graphics/test_application.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"
#include "storage/test_dialogs.h"
#include "ui/compound_test_support.h"
#include "ui/status_bar_progress.h"

class LogbookDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    started_.app.SetDictionary(std::make_unique<FDictionary>());
    // A standing answer for each box; a test that needs another one sets it after SetUp.
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    logbook_ = std::make_unique<FLogbook>(dir_.File("pilot.lbk").c_str());
    ASSERT_TRUE(logbook_->CreateFile());
  }
  // The logbook as read back from its file.
  std::unique_ptr<FLogbook> Reloaded() const {
    auto logbook = std::make_unique<FLogbook>(dir_.File("pilot.lbk").c_str());
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(logbook->Load(StatusBarProgress()));
    return logbook;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  static void SavePng(HWND dialog, const char* name) {
    // Pictures are written only when the variable names a folder.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/" + name);
  }

  // The order matters: members are destroyed in reverse, so the logbook goes before its folder and
  // the application goes last.
  StartedApplication started_;
  platform::testing::TemporaryFolder dir_;
  std::unique_ptr<FLogbook> logbook_;
};

// "25:00" as the time field shows it.
inline std::string TimeText(FLogbookTimeWindow& field) {
  return ElementText(field.GetHoursElement()) + ":" + ElementText(field.GetMinutesElement());
}

inline void TypeTime(FLogbookTimeWindow& field, const char* hours, const char* minutes) {
  TypeInto(field.GetHoursElement().m_hWnd, hours);
  TypeInto(field.GetMinutesElement().m_hWnd, minutes);
}

inline void SetComboText(HWND dialog, int id, const char* text) {
  // Setting a combo box's text from code sends no CBN_EDITCHANGE, so it is sent by hand, as typing
  // would; the entry dialog enables Save on it.
  SetWindowText(GetDlgItem(dialog, id), text);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_EDITCHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
