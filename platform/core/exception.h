#pragma once
// The framework's exception types. A user exception abandons the current operation after the
// user has been told; every place where the layer calls into the system's code on a thread's
// message loop catches them, so one never ends the loop.
#include "platform/core/object.h"

class CException : public CObject {
 public:
  ~CException() override = default;
};

class CUserException : public CException {};
