/*
 * Initialises libcurl and builds one share handle for cookies, guarded by a mutex for each kind of
 * shared data.
 */
#include "platform/net/curl_global.h"

#include <curl/curl.h>

#include <cassert>
#include <mutex>

namespace platform::net {

namespace {

std::mutex share_locks[CURL_LOCK_DATA_LAST];

void Lock(CURL*, curl_lock_data data, curl_lock_access, void*) { share_locks[data].lock(); }
void Unlock(CURL*, curl_lock_data data, void*) { share_locks[data].unlock(); }

}  // namespace

CURLSH* CookieShare() {
  // C++ runs the initialiser of a function's static once even when threads race, so the set-up
  // needs no lock of its own.
  static CURLSH* const share = [] {
    const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    assert(started == CURLE_OK);
    (void)started;
    CURLSH* made = curl_share_init();
    assert(made);
    curl_share_setopt(made, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(made, CURLSHOPT_LOCKFUNC, Lock);
    curl_share_setopt(made, CURLSHOPT_UNLOCKFUNC, Unlock);
    return made;
  }();
  return share;
}

}  // namespace platform::net
