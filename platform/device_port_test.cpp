/*
 * Tests port names, probing, serial settings and writing against a PortsTestFolder of device
 * links. The checks cover name mapping, which entries count as openable, and the termios flags
 * after ConfigureSerial. They also cover a large write read back in order, and a write to a device
 * that stalls, which must stop after its progress timeout.
 */
#include "platform/device_port.h"

#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/ports_test_pty.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(DevicePortTest, PortNamesAndTheirDevices) {
  PortsTestFolder devices;
  const std::string d = devices.path() + "/";
  struct Case {
    std::string port;
    std::vector<std::string> devices;
  } cases[] = {
      {"COM1", {d + "ttyUSB0", d + "ttyS0"}},
      {"COM10", {d + "ttyUSB9", d + "ttyS9"}},
      {"LPT1", {d + "lp0", d + "usb/lp0"}},
      {"LPT3", {d + "lp2", d + "usb/lp2"}},
      {"COM0", {}}, {"COM", {}}, {"COM01", {}}, {"COM1x", {}}, {"com1", {}}, {"PRN", {}}, {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PortDevices(c.port), c.devices) << c.port;
}

TEST(DevicePortTest, ProbingFindsOnlyCharacterDevicesThatOpen) {
  PortsTestFolder devices;
  devices.Link("ttyS0");
  devices.Link("ttyUSB2");
  devices.Link("usb/lp1");
  // A plain file named ttyS1 must not count, and the dangling link for ttyS4 must not open, so
  // COM2 and COM5 fail.
  std::ofstream(devices.path() + "/ttyS1") << "a plain file";
  std::filesystem::create_symlink("/nonexistent/tty", devices.path() + "/ttyS4");
  EXPECT_TRUE(PortOpens("COM1"));
  // COM3 finds ttyUSB2 through the first candidate; LPT2 finds usb/lp1 through the second.
  EXPECT_TRUE(PortOpens("COM3"));
  EXPECT_TRUE(PortOpens("LPT2"));
  for (const char* port : {"COM2", "COM4", "COM5", "LPT1", "LPT3"}) EXPECT_FALSE(PortOpens(port)) << port;
  EXPECT_EQ(devices.ExtraDescriptors(), 0) << "probing closes what it opens";
}

TEST(DevicePortTest, SerialLineIsRaw9600N81) {
  PortsTestFolder devices;
  Pty& serial = devices.Link("ttyS0");
  PortConnection port;
  ASSERT_TRUE(port.Open("COM1"));
  ASSERT_TRUE(port.ConfigureSerial());
  termios tio {};
  ASSERT_EQ(tcgetattr(serial.slave, &tio), 0);
  EXPECT_EQ(cfgetospeed(&tio), B9600);
  EXPECT_EQ(cfgetispeed(&tio), B9600);
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS));
  // ICRNL, ISTRIP, OPOST, ICANON, ECHO and ISIG are cleared by cfmakeraw, not by the explicit
  // masks.
  EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP));
  EXPECT_FALSE(tio.c_oflag & OPOST);
  EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG));
}

TEST(DevicePortTest, WritesEveryByteInOrder) {
  PortsTestFolder devices;
  Pty& serial = devices.Link("ttyS0");
  std::string data;
  // i*7 % 256 cycles through every byte value, since 7 is odd, so a lost or reordered byte shows.
  for (int i = 0; i < 200000; ++i) data += static_cast<char>(i * 7 % 256);
  std::string received;
  // The reader drains the other end while Write runs.
  std::thread reader([&] { received = serial.ReadMaster(data.size(), 10s); });
  {
    PortConnection port;
    ASSERT_TRUE(port.Open("COM1"));
    ASSERT_TRUE(port.ConfigureSerial());
    EXPECT_EQ(port.Write(data, 5s), data.size());
  }
  reader.join();
  EXPECT_TRUE(received == data) << received.size() << " of " << data.size() << " bytes";
}

TEST(DevicePortTest, StalledDeviceEndsTheWriteShortAndStaysClosable) {
  PortsTestFolder devices;
  devices.Link("lp0");
  // 4 << 20 is 4 MiB of data.
  const std::string data(4 << 20, 'x');
  {
    PortConnection port;
    ASSERT_TRUE(port.Open("LPT1"));
    const auto start = std::chrono::steady_clock::now();
    const size_t written = port.Write(data, 300ms);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(written, data.size());
    // The write must last at least its 300 ms progress timeout and stay well under five seconds.
    EXPECT_GE(took, 300ms);
    EXPECT_LT(took, 5s);
  }
  EXPECT_EQ(devices.ExtraDescriptors(), 0) << "the port is closed";
}

TEST(DevicePortTest, NothingOpensWithoutDevices) {
  PortsTestFolder devices;
  PortConnection port;
  EXPECT_FALSE(port.Open("COM1"));
  // With no descriptor, ConfigureSerial fails and Write takes nothing.
  EXPECT_FALSE(port.ConfigureSerial());
  EXPECT_EQ(port.Write("abc", 10ms), 0u);
}

}  // namespace
}  // namespace platform
