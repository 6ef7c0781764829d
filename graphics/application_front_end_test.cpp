// The application's boxes, progress steps and update hints through the windows.
#include "graphics/application.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "foundation/main_window_progress.h"
#include "graphics/test_application.h"
#include "messages/active_views.h"
#include "messages/message_box.h"
#include "messages/private_messages.h"
#include "platform/mfc/document.h"
#include "platform/mfc/view.h"
#include "platform/sys/threads.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"

namespace {

using messages_testing::LoggedApplication;
using platform::testing::ShownMessageBoxes;

// On this thread the scripted answer must come back twice, as the return value and through the
// callback.
TEST(ApplicationFrontEnd, ABoxOnTheUserInterfaceThreadIsModal) {
  LoggedApplication logged;
  platform::testing::AnswerMessageBoxes({IDYES});
  int heard = 0;
  EXPECT_EQ(AskBox("Go on?", MB_ICONQUESTION | MB_YESNO, 31, [&](int answer) { heard = answer; }), IDYES);
  EXPECT_EQ(heard, IDYES);
  const auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Go on?");
  EXPECT_EQ(boxes[0].icon, MB_ICONQUESTION);
  EXPECT_EQ(boxes[0].helpId, 31u);
}

// A worker never waits on the user: it takes the safe answer at once, and the user's answer
// arrives later on the user-interface thread.
TEST(ApplicationFrontEnd, ABoxFromAWorkerIsPostedAndTheSafeAnswerTaken) {
  LoggedApplication logged;
  std::vector<int> returned;
  int heard = 0;
  platform::WorkerThread worker;
  worker.Start([&] {
    returned.push_back(AskBox("Replace?", MB_YESNO, 0, [&](int answer) { heard = answer; }));
    returned.push_back(AskBox("Retry?", MB_RETRYCANCEL, 0, {}));
    returned.push_back(ShowBox("Done", MB_OK, 0));
  });
  // The worker ends while this thread has handled no messages, so the three boxes are still queued
  // and none has been shown.
  worker.Join();
  // The safe answers: No for yes/no, Cancel for retry/cancel, OK for a plain box.
  EXPECT_EQ(returned, (std::vector<int>{IDNO, IDCANCEL, IDOK}));
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // "Replace?" is answered Yes, unlike the safe No the worker already took, so the callback's
  // value shows which answer it received.
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
    return box.text == "Replace?" ? IDYES : box.buttons == MB_OK ? IDOK : IDCANCEL;
  });
  // Handling the queue runs the posted boxes on this thread.
  platform::testing::ProcessPendingMessages();
  const auto boxes = ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_TRUE(boxes[0].shownOnUserInterfaceThread);
  EXPECT_EQ(heard, IDYES);
}

TEST(ApplicationFrontEnd, ProgressStepsAreTheMainWindowsMessages) {
  LoggedApplication logged;
  // Were this step delivered, the value 1 would stand ahead of the begin message in the list
  // below.
  SendProgressStep(1);  // no main window: nothing
  platform::testing::MainWindowStandIn main(logged.app.get());
  SendProgressBegin(4711, 20);
  SendProgressStep(2);
  SendProgressSet(15);
  SendProgressEnd();
  PostProgressEnd();
  // The posted end reaches the window only once the queue is handled.
  platform::testing::ProcessPendingMessages();
  std::vector<platform::testing::RecordedMessage> messages;
  // Only the four progress messages are kept, so other window traffic cannot upset the count.
  for (const auto& message : main.Messages())
    if (message.message == WM_PROGRESS_BEGIN || message.message == WM_PROGRESS_STEP ||
        message.message == WM_PROGRESS_SET || message.message == WM_PROGRESS_END)
      messages.push_back(message);
  struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
  };
  // Begin carries the caption 4711 and the value 20; the others have 0 as first parameter. The two
  // ends differ only in being sent or posted.
  const Expected expected[] = {{WM_PROGRESS_BEGIN, 4711, 20, false},
                               {WM_PROGRESS_STEP, 0, 2, false},
                               {WM_PROGRESS_SET, 0, 15, false},
                               {WM_PROGRESS_END, 0, 0, false},
                               {WM_PROGRESS_END, 0, 0, true}};
  ASSERT_EQ(messages.size(), std::size(expected));
  for (std::size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i].message, expected[i].message) << i;
    EXPECT_EQ(messages[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(messages[i].lParam, expected[i].lParam) << i;
    EXPECT_EQ(messages[i].posted, expected[i].posted) << i;
  }
}

class HeardView : public CView {
 public:
  // Records hint and object as they arrive, so the test sees both what was passed and how often.
  void OnUpdate(CView*, LPARAM hint, CObject* object) override { heard.push_back({hint, object}); }
  std::vector<std::pair<LPARAM, CObject*>> heard;
};

// A model that changed reaches the active document's views through the run, without one of its own.
TEST(ApplicationFrontEnd, AModelsHintReachesTheActiveDocumentsViews) {
  LoggedApplication logged;
  UpdateActiveViews(34);  // no active document: nobody to tell, nothing breaks
  CDocument document;
  // The view is declared later and so destroyed first; an MFC document with this flag set deletes
  // itself when its last view goes.
  document.m_bAutoDelete = FALSE;  // on the stack
  HeardView view;
  document.AddView(&view);
  logged.app->SetDefaultDocument(&document);
  // Any non-null object would do here; the test only checks that the pointer arrives unchanged.
  CObject* const object = &document;
  UpdateActiveViews(47, object);
  EXPECT_EQ(view.heard, (std::vector<std::pair<LPARAM, CObject*>>{{47, object}}));
  // The application outlives the document, so it must not keep a pointer to it.
  logged.app->SetDefaultDocument(nullptr);
}

}  // namespace
