// Serial and parallel ports under the names the program shows ("COM1",
// "LPT1"), for sending text to an embosser.
//
// COMn is the first of ttyUSB(n-1), ttyS(n-1) that opens, LPTn the first of
// lp(n-1), usb/lp(n-1), all under $ORBALINE_DEVDIR (default /dev; tests point
// it at a folder of links to pseudo-terminals). Only character devices count:
// a plain file of such a name is never opened for writing.
//
// Not thread-safe: one PortConnection is used by one thread at a time (the
// program opens, writes and closes it on a worker).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The device paths a port name stands for, in the order tried; empty for a
// name that is no port ("PRN", "COM0", "com1").
std::vector<std::string> PortDevices(std::string_view puerto);

// Whether the port opens for reading and writing (no controlling terminal,
// non-blocking); it is closed again at once.
bool PortOpens(std::string_view puerto);

class PortConnection {
 public:
  PortConnection() = default;
  PortConnection(const PortConnection&) = delete;
  PortConnection& operator=(const PortConnection&) = delete;
  ~PortConnection() { Close(); }

  // Opens the port's first device that opens; false when none does.
  bool Open(std::string_view puerto);
  bool is_open() const { return fd_ >= 0; }

  // A serial line: raw bytes, 9600 baud, 8 data bits, no parity, one stop
  // bit, no flow control. False when the device refuses the settings.
  bool ConfigureSerial();

  // Writes `data` in order and answers how many bytes the device took: all
  // of them, or fewer when it failed or took nothing for `sin_avance`.
  size_t Write(std::string_view data, std::chrono::milliseconds sin_avance);

  void Close();

 private:
  int fd_ = -1;
};

}  // namespace platform
