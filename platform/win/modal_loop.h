#pragma once
// A modal loop: a nested event loop that runs until it is ended with a code. Posted messages,
// timers and painting go on inside it. Message boxes run one; dialogs run one.
#include <functional>

#include "platform/win/window_types.h"

namespace platform {

struct MessageBoxRequest;

class ModalLoop {
 public:
  // box: the message box this loop waits on, if it is one; window: the dialog, if any.
  explicit ModalLoop(const MessageBoxRequest* box = nullptr, HWND window = nullptr);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  // Runs until End is called and returns its code. Ended before it runs: returns at once.
  // A WM_QUIT that reaches the loop ends it with -1 and stays posted for the loop around it.
  int Run();
  void End(int code);
  // Queued messages served while the loop runs go to filter in place of the application's
  // filter; true consumes one. Set before Run.
  void SetMessageFilter(std::function<bool(MSG*)> filter) { filter_ = std::move(filter); }
  bool IsEnded() const { return ended_; }
  bool EndedByQuit() const { return endedByQuit_; }
  bool IsRunning() const { return running_; }

  const MessageBoxRequest* Box() const { return box_; }
  HWND Window() const { return window_; }

  // The number of modal loops running on the calling thread.
  static int Depth();

 private:
  class Impl;
  const MessageBoxRequest* box_;
  HWND window_;
  int code_ = 0;
  bool ended_ = false;
  bool running_ = false;
  bool endedByQuit_ = false;
  Impl* impl_ = nullptr;
  std::function<bool(MSG*)> filter_;
};

// Replaces the person in front of the screen (tests): called on the loop's thread once the loop
// runs and the messages posted before it have been served; expected to end the loop. While a
// hook is set, message boxes are not drawn.
using ModalLoopStartHook = std::function<void(ModalLoop&)>;
void SetModalLoopStartHook(ModalLoopStartHook hook);
bool HasModalLoopStartHook();

// The same for a modal dialog, called sooner: once it has initialised, before it is shown and
// its loop runs. A dialog the hook ends is never shown, painted or looped; one it leaves running
// goes on as usual.
using ModalDialogInitialisedHook = std::function<void(HWND dialog)>;
void SetModalDialogInitialisedHook(ModalDialogInitialisedHook hook);
void CallModalDialogInitialisedHook(HWND dialog);

}  // namespace platform
