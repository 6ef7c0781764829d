#pragma once
// FSerialPorts: the serial ports COM1 to COM12 that are present, probed when the list is made,
// as items (port id, name) in port order, with "< all >" (id 13) last when there are at least
// two. A port's device comes from the profile section "SERIAL PORTS" (key "COM1" ...), else
// from the usual device of its number.
#include "foundation/item_list.h"
#include "platform/core/cstring.h"

class FSerialPorts : public FItemList {
 public:
  FSerialPorts();

  // The named port's device opens (not held elsewhere) and reports itself as an RS-232 port;
  // nothing is exchanged and it is closed again.
  static BOOL IsSerialPort(const CString& name);
  // The device of "COM1" ... "COM12".
  static CString GetDevicePath(const CString& name);

  static constexpr LONG kFirstPort = 1;
  static constexpr LONG kLastPort = 12;
  static constexpr LONG kAllPorts = 13;
  static constexpr LONG kNoPort = -2;
  static constexpr LONG kCancelled = -3;
};
