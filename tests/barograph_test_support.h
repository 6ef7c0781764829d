#pragma once
// The barograph tests' document: the program's document current in a ready main frame, with
// real flights imported into it and a barograph view over them.
#include <filesystem>
#include <string>

#include "app/command_test_fixture.h"
#include "flight/flight_list.h"
#include "foundation/rect.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "replay/barograph_view.h"
#include "replay/barograph_window.h"

class BarographTest : public DocumentCommandTest {
 protected:
  void TearDown() override {
    CloseView();
    DocumentCommandTest::TearDown();
  }
  // A copy of the sample flight imported into the document, as the current flight.
  CFlight* Import(const std::filesystem::path& source) {
    const std::string copy = programFolder.File(source.filename().string().c_str());
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
    document.RunImport(copy.c_str(), FSkorvelanDoc::kImportAdd);
    Hints();
    return document.GetCurrentFlight();
  }
  // The view, as the frame makes it, over the client rectangle given.
  CBgView& OpenView(int width, int height) {
    ready.frame.ShowWindow(SW_SHOW);
    view = new CBgView;
    document.AddView(view);
    view->CreateEx(0, nullptr, "Barograph", WS_CHILD | WS_VISIBLE, FRect(0, 0, width, height), &ready.frame, 1);
    view->OnInitialUpdate();
    // Shown as the frame shows it: the view paints, and its window after it.
    ::RedrawWindow(view->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    platform::testing::ProcessPendingMessages();
    return *view;
  }
  void CloseView() {
    if (!view) return;
    document.RemoveView(view);
    view->DestroyWindow();  // the view deletes itself
    view = nullptr;
  }
  FBarographWindow& Window() { return *view->GetBarographWindow(); }
  platform::testing::WindowSnapshot Snapshot() { return platform::testing::SnapshotWindow(Window().m_hWnd); }

  CBgView* view = nullptr;
};
