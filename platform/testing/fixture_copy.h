#pragma once
#include <string>

namespace platform::testing {

// A copy of a file of the checkout in the run's temporary folder, under the file's own name
// (in a folder standing for the file's folder), made once per process; the copy's path. The
// program opens its files exclusively, across processes too, so test binaries running side by
// side each read their own copy. A missing file fails the test.
std::string FixtureCopy(const std::string& path);

}  // namespace platform::testing
