/*
 * Brings the registration functions of the control classes together behind one call, after which
 * windows of these classes can be created by name.
 */
#include "platform/win/standard_controls.h"

#include "platform/win/button_control.h"
#include "platform/win/combo_box_control.h"
#include "platform/win/date_time_picker.h"
#include "platform/win/edit_control.h"
#include "platform/win/list_box_control.h"
#include "platform/win/list_view.h"
#include "platform/win/scroll_bar_control.h"
#include "platform/win/static_control.h"
#include "platform/win/tab_control.h"
#include "platform/win/tool_bar_control.h"
#include "platform/win/trackbar_control.h"
#include "platform/win/tree_view_control.h"

namespace platform {

void RegisterStandardControls() {
  // The initializer of a function-local static runs once, even if several threads arrive together,
  // so later calls skip the registrations; the value itself carries no information.
  static const bool registered = [] {
    RegisterButtonClass();
    RegisterEditClass();
    RegisterStaticClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterTrackbarClass();
    RegisterToolBarClass();
    RegisterListViewClass();
    RegisterTreeViewClass();
    RegisterTabControlClass();
    RegisterDateTimePickerClass();
    return true;
  }();
  (void)registered;
}

}  // namespace platform
