#include "ui/dialog_host.h"

#include "foundation/kept_cast.h"
#include "platform/mfc/win_app.h"

FDialogHost* GetDialogHost() { return KeptCast<FDialogHost>(AfxGetMainWnd()); }
