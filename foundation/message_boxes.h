#pragma once
// Boxes of string-table texts. The help id of a box is the given one, or the string id when
// that is 0. Each returns 0: callers do not use the answer. Shown as messages/message_box.h
// shows a box, so nothing is shown without a log that shows boxes.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Information icon, not logged.
int ShowInformationBox(UINT stringId, UINT helpId);
// Information icon: the coded message of the id with "%1" onwards from the texts; not logged.
int ShowArgumentMessage(UINT stringId, const std::vector<CString>& texts, UINT helpId);
// Exclamation icon, after an empty line and the text in the log.
int ShowStringMessage(UINT stringId, UINT helpId);
int ShowFormattedMessage1(UINT stringId, const CString& text1, UINT helpId);
int ShowFormattedMessage2(UINT stringId, const CString& text1, const CString& text2, UINT helpId);
