// The fuzz driver over the boxes the windows show: the modal script records them.
#include <string>
#include <vector>

#include "platform/testing/fuzz_driver.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"

namespace platform::testing {

// Both hooks stay set until ResetModalScript. A box's default answer is worked out from its type
// alone, so the answer does not depend on its text.
void EndNextDialogUnpainted(int code) {
  AnswerMessageBoxesWith([](const ShownMessageBox& box) {
    MessageBoxRequest request;
    request.type = box.type;
    return request.DefaultAnswer();
  });
  WhenNextDialogInitialises([code](HWND) { return code; });
}

// Ties the driver to the modal script's record. The texts are copied out of the record, so the
// list handed back stays valid after the boxes are forgotten for the next input.
FuzzResult RunFuzz(const std::vector<std::string>& seeds, const std::function<FuzzVerdict(const std::string&)>& read,
                   const FuzzSettings& settings) {
  FuzzBoxes boxes;
  boxes.forget = [] { ForgetShownMessageBoxes(); };
  boxes.shown = [] {
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  };
  return RunFuzzWith(seeds, read, settings, boxes);
}

}  // namespace platform::testing
