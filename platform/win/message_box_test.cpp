/*
 * Checks what MessageBox returns and what the harness records about it, then what MessageBeep
 * leaves in its record. Most cases run under a modal script that supplies an answer without a
 * user. Two cases clear the modal-loop start hook for their own scope, so a real Qt box opens and
 * a zero-delay timer queued beforehand has to end it.
 */
#include "platform/win/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/testing/beep_record.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/worker_thread.h"
#include "platform/win/modal_loop.h"

namespace {

using platform::testing::AnswerMessageBoxes;
using platform::testing::AnswerMessageBoxesWith;
using platform::testing::ShownMessageBoxes;

TEST(MessageBox, UnscriptedBoxesTakeTheirDefaultButton) {
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},  // no third button: the first
      {0x9, IDOK},                          // unknown button set: OK alone
  };
  // The type is streamed because every row fails on this same line; it tells which flags were
  // wrong.
  for (const Case& c : cases) EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.type), c.answer) << c.type;
}

TEST(MessageBox, ScriptedAnswersAndTheRecordOfWhatWasShown) {
  // Listed answers are used up first, one per box, and only then is the function asked. The second
  // box shows the order: the function would give IDOK for MB_OKCANCEL, yet IDCANCEL from the list
  // is expected.
  AnswerMessageBoxes({IDNO, IDCANCEL});
  AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
    return box.buttons == MB_YESNO ? IDNO : IDOK;
  });
  EXPECT_EQ(MessageBox(nullptr, "Delete the flight?", "Skorvelan", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Go on?", "Skorvelan", MB_OKCANCEL | MB_ICONEXCLAMATION), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "Again?", "Skorvelan", MB_YESNO), IDNO);  // from the function
  EXPECT_EQ(MessageBox(nullptr, "<b>not rich</b>", nullptr, MB_OK | MB_ICONINFORMATION), IDOK);

  auto shown = ShownMessageBoxes();
  // Fatal on a mismatch, since the checks below index up to shown[3].
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "Delete the flight?");
  EXPECT_EQ(shown[0].caption, "Skorvelan");
  EXPECT_EQ(shown[0].icon, MB_ICONQUESTION);
  EXPECT_EQ(shown[0].buttons, MB_YESNO);
  EXPECT_EQ(shown[0].answer, IDNO);
  EXPECT_EQ(shown[1].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(shown[1].buttons, MB_OKCANCEL);
  EXPECT_EQ(shown[3].caption, "Error");  // a null caption, as Windows shows it
  EXPECT_EQ(shown[3].icon, MB_ICONINFORMATION);
}

TEST(MessageBox, NextModalLoopActionAnswersABoxWithoutItsOwnScript) {
  int depthInside = 0;
  // The action runs inside the first MessageBox call and its return value becomes the answer.
  // Depth starts at 0 here, so reading 1 proves the action ran within the loop.
  platform::testing::WhenNextModalLoopStarts([&] {
    depthInside = platform::ModalLoop::Depth();
    return IDRETRY;
  });
  EXPECT_EQ(MessageBox(nullptr, "Retry?", "x", MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(depthInside, 1);
  EXPECT_EQ(platform::ModalLoop::Depth(), 0);
  EXPECT_EQ(MessageBox(nullptr, "Retry?", "x", MB_RETRYCANCEL), IDRETRY);  // used once: default again
}

// Without the harness the box is a real Qt box in a nested loop, answered here by a click.
TEST(MessageBox, RealBoxRunsANestedLoop) {
  struct WithoutHarness {
    WithoutHarness() { platform::SetModalLoopStartHook(nullptr); }
    // Restores the script on any exit, including a failed ASSERT, so later tests get scripted
    // answers again.
    ~WithoutHarness() { platform::testing::InstallModalScript(); }
  } without;

  QString seenText;
  bool timerRan = false;
  // Queued before the call because MessageBox blocks; the nested loop is what fires it.
  QTimer::singleShot(0, [&] {
    timerRan = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      seenText = box->text();
      // No is not the default of this box, so IDNO can only come from this click.
      box->button(QMessageBox::No)->click();
    }
  });
  EXPECT_EQ(MessageBox(nullptr, "<b>Plain</b> text", "Skorvelan", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(seenText, "<b>Plain</b> text");
}

TEST(MessageBox, ABoxWhoseOwnerGoesWhileItIsOpenEndsAsClosed) {
  struct WithoutHarness {
    WithoutHarness() { platform::SetModalLoopStartHook(nullptr); }
    ~WithoutHarness() { platform::testing::InstallModalScript(); }
  } without;

  auto* owner = new QWidget;
  owner->show();
  // MessageBox gets a null owner below, so the widget must already be the active window when the
  // box opens.
  owner->activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), owner);
  // The owner is deleted from the box's own loop, and takes the box with it.
  QTimer::singleShot(0, owner, [owner] { owner->deleteLater(); });
  // The default button would give IDOK; IDCANCEL shows the box ended as closed.
  EXPECT_EQ(MessageBox(nullptr, "Text", "Skorvelan", MB_OKCANCEL), IDCANCEL);
}

TEST(MessageBox, BeepsAreRecordedInOrder) {
  MessageBeep(MB_ICONEXCLAMATION);
  platform::testing::WorkerThread worker([] { MessageBeep(0); });
  // Joining first ensures the worker's beep is recorded before the list is read.
  worker.Join();
  EXPECT_EQ(platform::testing::RecordedBeeps(), (std::vector<UINT>{MB_ICONEXCLAMATION, 0}));
}

}  // namespace
