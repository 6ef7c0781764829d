#pragma once
// The framework's exception kinds besides the user exception. Each carries its error message;
// one thrown by a message handler reaches the application's ProcessWndProcException.
#include <string>

#include "platform/core/exception.h"
#include "platform/core/types.h"

class CExceptionWithMessage : public CException {
 public:
  explicit CExceptionWithMessage(std::string message = {}) : message_(std::move(message)) {}
  // The message, cut to size - 1 characters and terminated; FALSE (and an empty text) when
  // the exception carries none.
  virtual BOOL GetErrorMessage(LPTSTR buffer, UINT size, UINT* helpContext = nullptr) const;

 private:
  std::string message_;
};

class CInvalidArgException : public CExceptionWithMessage {
 public:
  using CExceptionWithMessage::CExceptionWithMessage;
};
class CMemoryException : public CExceptionWithMessage {
 public:
  using CExceptionWithMessage::CExceptionWithMessage;
};
class CNotSupportedException : public CExceptionWithMessage {
 public:
  using CExceptionWithMessage::CExceptionWithMessage;
};
class CArchiveException : public CExceptionWithMessage {
 public:
  using CExceptionWithMessage::CExceptionWithMessage;
};
// Thrown; platform::CFileException is the cause record that file operations fill in.
class CFileException : public CExceptionWithMessage {
 public:
  using CExceptionWithMessage::CExceptionWithMessage;
};
class CResourceException : public CExceptionWithMessage {
 public:
  using CExceptionWithMessage::CExceptionWithMessage;
};
class CInternetException : public CExceptionWithMessage {
 public:
  using CExceptionWithMessage::CExceptionWithMessage;
};
