// The icons as the built programs carry them: every size the shell asks
// for, each an image of its own, the 256-pixel one PNG-compressed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "setup/setup_res.h"
#include "setup/setup_testutil_win.h"

namespace {

using namespace kwsetuptest;

#pragma pack(push, 2)
// The 14-byte icon group directory entry, packed to 2 so its size matches the resource layout.
struct GroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

const std::set<int> kSizes = {16, 20, 24, 32, 40, 48, 64, 256};

// A resource's bytes, or empty.
std::string ResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name) {
  HRSRC found = FindResourceW(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return std::string();
  return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

void ExpectEverySize(const char* program, int group) {
  SCOPED_TRACE(std::string(program) + " icon " + std::to_string(group));
  const std::u16string path = BuiltProgram(program);
  // Loaded only as data and images, so none of the program's code runs.
  HMODULE module = LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  const std::string directory = ResourceBytes(module, RT_GROUP_ICON, MAKEINTRESOURCEW(group));
  ASSERT_GE(directory.size(), 6u);
  WORD count = 0;
  // The image count sits at byte 4 of the 6-byte directory header.
  std::memcpy(&count, directory.data() + 4, 2);
  // The directory must be exactly the header plus one entry per image, no more and no less.
  ASSERT_EQ(directory.size(), 6u + count * sizeof(GroupEntry));
  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    GroupEntry entry;
    std::memcpy(&entry, directory.data() + 6 + i * sizeof entry, sizeof entry);
    // A width of 0 in the entry means 256 pixels.
    const int size = entry.width == 0 ? 256 : entry.width;
    sizes.insert(size);
    EXPECT_EQ(entry.bitCount, 32) << size;
    const std::string image = ResourceBytes(module, RT_ICON, MAKEINTRESOURCEW(entry.id));
    ASSERT_EQ(image.size(), entry.bytes) << size;
    if (size == 256) {
      EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "PNG-compressed";
      continue;
    }
    BITMAPINFOHEADER header;
    ASSERT_GE(image.size(), sizeof header);
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biWidth, size);
    // An icon bitmap's height covers the colour image and the mask stacked together, so 16 pixels
    // is recorded as 32.
    EXPECT_EQ(header.biHeight, 2 * size) << "colours and mask";
  }
  // Compared as a set, so a size given twice still passes, but every size must be present and no
  // other.
  EXPECT_EQ(sizes, kSizes);
  // The system picks the image drawn for each size rather than scaling one.
  for (int size : kSizes) {
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(group), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info)) << size;
    BITMAP bitmap = {};
    // An icon with no colour bitmap is measured through its mask.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, size);
    // GetIconInfo hands over both bitmaps, so they are deleted along with the icon.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(module);
}

TEST(ProgramIcons, EverySizeInTheBuiltPrograms) {
  // The trainer carries two icon groups; the setup program and the uninstaller share one group id.
  ExpectEverySize(KW_TRAINER_EXE, IDI_KEYWRIGHT);
  ExpectEverySize(KW_TRAINER_EXE, IDI_STATS);
  ExpectEverySize(KW_SETUP_EXE, IDI_SETUP);
  ExpectEverySize(KW_UNINSTALLER_EXE, IDI_SETUP);
}

}  // namespace
