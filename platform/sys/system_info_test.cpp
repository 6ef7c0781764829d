/*
 * Checks the memory and version records twice over: with figures set by the test, where exact
 * results are known, and with the machine's own, where just relations between them can be
 * asserted. The overrides are process-wide, so they are taken back with null before the real
 * figures are wanted.
 */
#include "platform/sys/system_info.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MemoryStatus, FiguresSaturateAt32Bits) {
  MemoryFigures figures;
  figures.totalPhys = 512ull << 20;
  figures.availPhys = 128ull << 20;
  figures.totalPageFile = 6ull << 30;  // past 4 GiB
  // The largest value that fits 32 bits, which must come through unchanged.
  figures.availPageFile = 0xFFFFFFFFull;
  figures.totalVirtual = 1ull << 47;
  figures.availVirtual = 3ull << 30;
  SetMemoryFiguresForTests(&figures);
  MEMORYSTATUS status;
  GlobalMemoryStatus(&status);
  // Without this reset the check of the real figures below would read the override.
  SetMemoryFiguresForTests(nullptr);
  EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
  // (512 - 128) * 100 / 512 = 75.
  EXPECT_EQ(status.dwMemoryLoad, 75u);
  EXPECT_EQ(status.dwTotalPhys, 512u << 20);
  EXPECT_EQ(status.dwAvailPhys, 128u << 20);
  EXPECT_EQ(status.dwTotalPageFile, 0xFFFFFFFFu);
  EXPECT_EQ(status.dwAvailPageFile, 0xFFFFFFFFu);
  EXPECT_EQ(status.dwTotalVirtual, 0xFFFFFFFFu);
  EXPECT_EQ(status.dwAvailVirtual, 3u << 30);

  // The machine's own figures are sane: some memory, some of it free.
  MemoryFigures real = ReadMemoryFigures();
  EXPECT_GT(real.totalPhys, 0u);
  EXPECT_LE(real.availPhys, real.totalPhys);
  EXPECT_GE(real.totalPageFile, real.totalPhys);
}

TEST(SystemVersion, KernelReleaseAsPlatformTwo) {
  OSVERSIONINFOA info;
  EXPECT_FALSE(GetVersionExA(&info));  // the size must be set
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(GetKernelName(), "Linux");
  CString release = GetKernelRelease();
  // Found at index 0: the release text begins with "major.minor".
  EXPECT_EQ(release.Find(CString(std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion))), 0) << release;
  EXPECT_STREQ(info.szCSDVersion, "");

  OSVERSIONINFOA set;
  set.dwMajorVersion = 6;
  set.dwMinorVersion = 1;
  set.dwPlatformId = 2;
  std::snprintf(set.szCSDVersion, sizeof set.szCSDVersion, "Service Pack 1");
  SetVersionForTests(&set);
  OSVERSIONINFOA got;
  // The size check comes before the override is looked at, so this record needs its own size too.
  got.dwOSVersionInfoSize = sizeof got;
  ASSERT_TRUE(GetVersionExA(&got));
  SetVersionForTests(nullptr);
  EXPECT_EQ(got.dwMajorVersion, 6u);
  EXPECT_STREQ(got.szCSDVersion, "Service Pack 1");
}
