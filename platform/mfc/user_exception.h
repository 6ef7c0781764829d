#pragma once
// The framework's exceptions. A user exception abandons the current operation after the user
// has been told; the framework's window procedure catches it silently, so it never leaves a
// message handler.
#include "platform/core/object.h"

class CException : public CObject {
 public:
  ~CException() override = default;
};

class CUserException : public CException {};

[[noreturn]] void AfxThrowUserException();
