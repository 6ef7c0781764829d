#pragma once
// FNetErrors: the result codes of an HTTP transfer with their texts: the program's own codes
// 0x20000001 to 0x20000008, then the internet error numbers.
#include "foundation/item_list.h"

inline constexpr LONG kNetSendRefused = 0x20000001;
inline constexpr LONG kNetConnectionRefused = 0x20000002;
inline constexpr LONG kNetHeadersRefused = 0x20000003;
inline constexpr LONG kNetReadRefused = 0x20000004;
inline constexpr LONG kNetCancelled = 0x20000005;
inline constexpr LONG kNetNullError = 0x20000006;
inline constexpr LONG kNetLogicError = 0x20000007;
// A reply beyond the byte or the line limit: nothing of it is kept.
inline constexpr LONG kNetReplyTooLarge = 0x20000008;

class FNetErrors : public FItemList {
 public:
  FNetErrors();
};
