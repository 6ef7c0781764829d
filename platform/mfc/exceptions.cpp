/*
 * Copies an exception's message into a caller's buffer of limited size.
 */
#include "platform/mfc/exceptions.h"

#include <algorithm>
#include <cstring>

BOOL CExceptionWithMessage::GetErrorMessage(LPTSTR buffer, UINT size, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!buffer || size == 0) return FALSE;
  // With size 4, three characters and the NUL fit.
  const std::size_t n = std::min<std::size_t>(message_.size(), size - 1);
  std::memcpy(buffer, message_.data(), n);
  buffer[n] = '\0';
  return message_.empty() ? FALSE : TRUE;
}
