/*
 * Shows message boxes on the user-interface thread and sounds the beep. MessageBox fills a
 * MessageBoxRequest, and ShowMessageBox decides by thread: a box from another thread is queued and
 * answered at once with the default, otherwise ShowOnGuiThread opens a QMessageBox and waits in a
 * ModalLoop. The request works out from its type bits which buttons there are and which answer
 * stands for the default or for closing. The beep handler is shared between threads and guarded by
 * beep_mutex.
 */
#include "platform/win/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>
#include <mutex>

#include "platform/sys/threads.h"
#include "platform/win/gui_thread.h"
#include "platform/win/modal_loop.h"

namespace platform {

namespace {

struct ButtonSet {
  std::vector<int> answers;
};

const ButtonSet& ButtonsOf(UINT buttons) {
  static const ButtonSet sets[] = {
      {{IDOK}},                         // MB_OK
      {{IDOK, IDCANCEL}},               // MB_OKCANCEL
      {{IDABORT, IDRETRY, IDIGNORE}},   // MB_ABORTRETRYIGNORE
      {{IDYES, IDNO, IDCANCEL}},        // MB_YESNOCANCEL
      {{IDYES, IDNO}},                  // MB_YESNO
      {{IDRETRY, IDCANCEL}},            // MB_RETRYCANCEL
  };
  // Used as an index, so buttons has to be 0 to 5, as MessageBoxRequest::Buttons ensures; the
  // order of sets follows the MB_ values.
  return sets[buttons];
}

QMessageBox::StandardButton QtButton(int answer) {
  switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

QMessageBox::Icon QtIcon(UINT icon) {
  switch (icon) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

int ShowOnGuiThread(const MessageBoxRequest& request) {
  ModalLoop loop(&request);
  // With a start hook no QMessageBox is made; the answer comes from the loop alone.
  if (HasModalLoopStartHook()) {
    int answer = loop.Run();
    return loop.EndedByQuit() ? request.CloseAnswer() : answer;
  }

  // The box's owner may go while the box is open (a window closing under it takes its children
  // along): the box lives on the heap, watched, and its loss ends the loop as a close would.
  auto* box = new QMessageBox(QtIcon(request.Icon()), QString::fromStdString(request.caption),
                              QString::fromStdString(request.text), QMessageBox::NoButton, QApplication::activeWindow());
  const QPointer<QMessageBox> alive(box);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  for (int answer : request.Answers()) box->addButton(QtButton(answer));
  box->setDefaultButton(QtButton(request.DefaultAnswer()));
  // Escape and CloseAnswer have to agree: for MB_YESNO with MB_DEFBUTTON2 both give IDNO.
  if (QAbstractButton* escape = box->button(QtButton(request.CloseAnswer()))) box->setEscapeButton(escape);
  QObject::connect(box, &QDialog::finished, [box, &request, &loop] {
    QAbstractButton* clicked = box->clickedButton();
    // Stands when the box was closed with no button clicked.
    int answer = request.CloseAnswer();
    for (int candidate : request.Answers()) {
      if (clicked && clicked == box->button(QtButton(candidate))) answer = candidate;
    }
    loop.End(answer);
  });
  // By the time destroyed is emitted the QMessageBox part is gone, so this handler leaves box
  // alone.
  const QMetaObject::Connection lost =
      QObject::connect(box, &QObject::destroyed, [&request, &loop] { loop.End(request.CloseAnswer()); });
  box->open();
  int answer = loop.Run();
  if (alive) {
    // Must come before delete, which would emit destroyed and end the finished loop a second time.
    QObject::disconnect(lost);
    delete box;
  }
  return loop.EndedByQuit() ? request.CloseAnswer() : answer;
}

std::mutex beep_mutex;
std::function<void(UINT)> beep_handler;

}  // namespace

UINT MessageBoxRequest::Buttons() const {
  UINT buttons = type & MB_TYPEMASK;
  return buttons <= MB_RETRYCANCEL ? buttons : MB_OK;
}

std::vector<int> MessageBoxRequest::Answers() const { return ButtonsOf(Buttons()).answers; }

int MessageBoxRequest::DefaultAnswer() const {
  const std::vector<int>& answers = ButtonsOf(Buttons()).answers;
  std::size_t index = (type & MB_DEFMASK) >> 8;
  // MB_OKCANCEL with MB_DEFBUTTON2 has 0x100 in these bits, so index 1, IDCANCEL; with
  // MB_DEFBUTTON3 index 2 is past the end and IDOK is taken.
  return index < answers.size() ? answers[index] : answers.front();
}

int MessageBoxRequest::CloseAnswer() const {
  const std::vector<int>& answers = ButtonsOf(Buttons()).answers;
  for (int answer : answers) {
    if (answer == IDCANCEL) return IDCANCEL;
  }
  return Buttons() == MB_OK ? IDOK : DefaultAnswer();
}

int ShowMessageBox(MessageBoxRequest request) {
  request.askingThread = GetCurrentThreadId();
  int answer = request.DefaultAnswer();
  // The lambda copies the request, as this call may return before the box is shown. If posting
  // fails, control falls through to RunOnGuiThread.
  if (!IsGuiThread() && PostToGuiThread([request] { ShowOnGuiThread(request); })) {
    // A worker never waits on the user-interface thread, which may be waiting for it: the box
    // is shown there in its turn and the worker goes on with the default answer.
    return answer;
  }
  // Writes answer by reference; if this fails, answer still holds the default set above.
  if (!RunOnGuiThread([&] { answer = ShowOnGuiThread(request); })) {
    // No user interface to show it in: the text must not be lost.
    std::fprintf(stderr, "%s\n%s\n", request.caption.c_str(), request.text.c_str());
  }
  return answer;
}

void SetBeepHandler(std::function<void(UINT)> handler) {
  std::lock_guard lock(beep_mutex);
  beep_handler = std::move(handler);
}

}  // namespace platform

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  platform::MessageBoxRequest request;
  request.owner = owner;
  request.text = text ? text : "";
  request.caption = caption ? caption : "Error";
  request.type = type;
  return platform::ShowMessageBox(std::move(request));
}

BOOL MessageBeep(UINT type) {
  std::function<void(UINT)> handler;
  {
    std::lock_guard lock(platform::beep_mutex);
    // Copied under the lock and called outside it, so a handler may call MessageBeep or
    // SetBeepHandler without blocking on beep_mutex.
    handler = platform::beep_handler;
  }
  if (handler) {
    handler(type);
  } else if (platform::IsGuiThread()) {
    QApplication::beep();
  } else if (QCoreApplication* app = QCoreApplication::instance()) {
    // From another thread the beep is queued to the application's thread; with no application
    // object nothing sounds and the result is still TRUE.
    QMetaObject::invokeMethod(app, [] { QApplication::beep(); }, Qt::QueuedConnection);
  }
  return TRUE;
}
