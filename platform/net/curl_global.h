#pragma once
// The process-wide state of the HTTP client: set up once, on first use, and kept until exit.
#include <curl/curl.h>

namespace platform::net {

// Sets the client up once (the first call, from any thread) and returns the process's one
// in-memory cookie store, shared by every transfer under its own locks.
CURLSH* CookieShare();

}  // namespace platform::net
