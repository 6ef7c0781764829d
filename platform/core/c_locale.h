#pragma once
// The C locale as a handle, for the _l conversions that must ignore the process locale.
// Internal to platform/core.
#include <locale.h>

namespace platform {

locale_t CLocale();

}  // namespace platform
