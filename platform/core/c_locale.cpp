/*
 * Makes one C locale handle on first use and keeps it.
 */
#include "platform/core/c_locale.h"

namespace platform {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace platform
