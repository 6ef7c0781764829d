/*
 * Finds the dialogs' host by casting the application's main window.
 */
#include "ui/dialog_host.h"

#include "foundation/kept_cast.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

FDialogHost* GetDialogHost() { return KeptCast<FDialogHost>(AfxGetMainWnd()); }
