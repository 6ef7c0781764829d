#pragma once
// The framework's exceptions. A user exception abandons the current operation after the user
// has been told; the framework's window procedure catches it silently, so it never leaves a
// message handler.
#include "platform/core/exception.h"

[[noreturn]] void AfxThrowUserException();
