/*
 * Checks the name mapping, the search order and the failure results with zlib as a real library. A
 * helper finds zlib's file so that a copy under another name can be put in a temporary program
 * folder. Loading that copy proves the folder is searched; loading libz.so.1 by its own name
 * proves the system path is.
 */
#include "platform/sys/shared_library.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/paths.h"
#include "platform/testing/temporary_folder.h"

using namespace platform;

namespace {

// The file of a library the process already uses (zlib comes with Qt and libcurl).
std::string SystemLibraryPath(const char* soname) {
  // RTLD_NOLOAD gives a handle only if the library is already in the process; otherwise the next
  // line loads it.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (!handle) handle = dlopen(soname, RTLD_NOW);
  if (!handle) return {};
  link_map* map = nullptr;
  std::string path;
  // The name belongs to the loaded library's record, so it is copied before dlclose.
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map) path = map->l_name;
  dlclose(handle);
  return path;
}

}  // namespace

TEST(SharedLibrary, DllNamesMapToSharedObjectNames) {
  EXPECT_EQ(SharedLibraryFileName("Recorder.dll"), "libRecorder.so");
  EXPECT_EQ(SharedLibraryFileName("vendor\\Recorder.DLL"), "vendor/libRecorder.so");
  EXPECT_EQ(SharedLibraryFileName("libz.so.1"), "libz.so.1");
  // The ending must be the last four characters; ".dll" in the middle changes nothing.
  EXPECT_EQ(SharedLibraryFileName("x.dll.bak"), "x.dll.bak");
}

TEST(SharedLibrary, TheProgramFolderComesFirst) {
  std::string zlib = SystemLibraryPath("libz.so.1");
  ASSERT_FALSE(zlib.empty()) << "zlib is missing";
  platform::testing::TemporaryFolder dir;
  std::filesystem::copy_file(zlib, dir.File("libzcopy.so"));
  SetProgramFolder(dir.Path().c_str());

  HMODULE module = LoadLibraryA("ZCopy.dll");  // found as libzcopy.so without regard to case
  // Reset before the first assertion after the load, since a failing ASSERT returns at once and
  // would leave the folder set for later tests.
  SetProgramFolder("");
  ASSERT_NE(module, nullptr) << GetLastLibraryError();
  FARPROC version = GetProcAddress(module, "zlibVersion");
  ASSERT_NE(version, nullptr);
  Dl_info info{};
  // dladdr tells which file the function came from, which separates the copy from a zlib already
  // loaded.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(version), &info), 0);
  EXPECT_EQ(std::string(info.dli_fname), dir.File("libzcopy.so"));
  EXPECT_NE(reinterpret_cast<const char* (*)()>(version)()[0], '\0');

  EXPECT_EQ(GetProcAddress(module, "NoSuchEntryPoint"), nullptr);
  EXPECT_FALSE(GetLastLibraryError().IsEmpty());
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(SharedLibrary, TheSystemPathComesNextAndFailuresAreNull) {
  HMODULE module = LoadLibraryA("libz.so.1");
  ASSERT_NE(module, nullptr) << "zlib is missing";
  HMODULE second = LoadLibraryA("libz.so.1");  // a second load keeps its own count
  EXPECT_EQ(second, module);
  EXPECT_TRUE(FreeLibrary(second));
  // One of two loads has been freed, so the library must still be usable.
  EXPECT_NE(GetProcAddress(module, "zlibVersion"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));

  EXPECT_EQ(LoadLibraryA("NoSuchRecorder.dll"), nullptr);
  // The loader's message carries the mapped name, which shows what was really looked for.
  EXPECT_NE(GetLastLibraryError().Find("libNoSuchRecorder.so"), -1);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_EQ(GetProcAddress(nullptr, "x"), nullptr);
}
