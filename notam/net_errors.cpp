/*
 * Fills the table of transfer result codes, each with its text from the string resources.
 */
#include "notam/net_errors.h"

#include "messages/str_build.h"
#include "notam/string_ids.h"
#include "platform/net/internet_session.h"

FNetErrors::FNetErrors() {
  // The order matters: a code's text id is kIdsFirstNetError plus its position, so 997 at position
  // 7 takes the eighth string, and a code put in between would shift the texts after it.
  static constexpr LONG kCodes[] = {
      kNetSendRefused, kNetConnectionRefused, kNetHeadersRefused, kNetReadRefused, kNetCancelled, kNetNullError,
      kNetLogicError,  997,   12001, 12002, 12003, 12004, 12005, 12006, 12007, 12008, 12009,
      12010,           12011, 12012, 12013, 12014, 12015, 12016, 12017, 12018, 12019, 12020,
  };
  UINT id = kIdsFirstNetError;
  for (const LONG code : kCodes) AddItem(code, StrLoad(id++), FALSE);
  // Codes with string ids of their own, outside that sequence.
  static constexpr struct {
    LONG code;
    UINT id;
  } kLater[] = {
      {kNetReplyTooLarge, kIdsNetReplyTooLarge},
      {static_cast<LONG>(platform::ERROR_INTERNET_INVALID_CA), kIdsNetCertificateNotTrusted},
      {static_cast<LONG>(platform::ERROR_INTERNET_SECURITY_CHANNEL_ERROR), kIdsNetSecureChannelFailed},
      {static_cast<LONG>(platform::ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR), kIdsNetRedirectToHttpRefused},
  };
  for (const auto& later : kLater) AddItem(later.code, StrLoad(later.id), FALSE);
}
