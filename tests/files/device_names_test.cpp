/*
 * Checks which names Windows takes for devices. WindowsDeviceOf is tested on bare names and must
 * answer alike on every platform, LastNameOf cuts a path down to its last name, and
 * DeviceOfFileName takes a whole path and reports a device only when running on Windows.
 */
#include "files/device_names.h"

#include <gtest/gtest.h>

#include "files/file_names.h"
#include "support/platform.h"

namespace bw {
namespace {

TEST(DeviceNames, WindowsReadsTheseNamesAsDevices) {
  struct Case {
    const char* Name;
    const char* Device;  // nullptr: a file
  };
  // What counts is the part before the first dot, without trailing spaces and in any case: "con
  // .sav" gives CON, while "game.con" is a file. COM and LPT need exactly one digit from 1 to 9,
  // and a superscript digit counts as its plain one, so C2 B9 after "com" gives COM1.
  const Case cases[] = {
      {"con", "CON"},
      {"CON", "CON"},
      {"Con.sav", "CON"},
      {"con.tar.gz", "CON"},
      {"con.", "CON"},
      {"con ", "CON"},
      {"con .sav", "CON"},
      {"nul", "NUL"},
      {"NuL.goal", "NUL"},
      {"prn", "PRN"},
      {"aux.txt", "AUX"},
      {"com1", "COM1"},
      {"COM9.sav", "COM9"},
      {"lpt1", "LPT1"},
      {"Lpt9.x", "LPT9"},
      {"conin$", "CONIN$"},
      {"CONOUT$.sav", "CONOUT$"},
      {"com\xc2\xb9", "COM1"},
      {"lpt\xc2\xb3.sav", "LPT3"},
      // Files, however close.
      {"console", nullptr},
      {"con1", nullptr},
      {"com0", nullptr},
      {"com10", nullptr},
      {"lpt", nullptr},
      {"xcon", nullptr},
      {"nul_.sav", nullptr},
      {"game.con", nullptr},
      {".con", nullptr},
      {"", nullptr},
      {"com\xc2\xb2x", nullptr},
      {"\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0.sav", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> device = WindowsDeviceOf(c.Name);
    if (c.Device == nullptr) {
      EXPECT_FALSE(device.has_value()) << '"' << c.Name << "\" gave " << device.value_or("");
    } else {
      EXPECT_EQ(device.value_or("(a file)"), c.Device) << '"' << c.Name << '"';
    }
  }
}

TEST(DeviceNames, OnlyTheLastPartOfAPathCounts) {
  EXPECT_EQ(LastNameOf("C:\\Games\\con.sav"), "con.sav");
  EXPECT_EQ(LastNameOf("saves/nul"), "nul");
  // A drive's colon ends a part just as either slash does.
  EXPECT_EQ(LastNameOf("D:aux"), "aux");
  EXPECT_EQ(LastNameOf("con\\game.sav"), "game.sav");
  EXPECT_EQ(LastNameOf("game.sav"), "game.sav");
}

// The Windows program refuses them, knowing the device; the others take
// such a name as the file it is there.
TEST(DeviceNames, DevicesOnlyWhereTheyAreDevices) {
  const std::optional<std::string> device = DeviceOfFileName("C:\\saves\\Con.sav");
  if (test::kWindows) {
    EXPECT_EQ(device.value_or(""), "CON");
  } else {
    EXPECT_FALSE(device.has_value());
  }
  EXPECT_FALSE(DeviceOfFileName("C:\\Games\\rules.txt").has_value());
}

}  // namespace
}  // namespace bw
