#pragma once
// The main frame's progress set to the bytes of the bulletin read so far.
#include "foundation/text_file.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

inline void SendBulletinProgress(const FTextFile& file) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_PROGRESS_SET, 0, static_cast<LPARAM>(file.GetNextLineOffset()));
}
