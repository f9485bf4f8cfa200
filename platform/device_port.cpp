/*
 * Turns "COMn" and "LPTn" into candidate device files and opens the first one that is a character
 * device. It can then set that device to a raw 9600 8N1 line and write to it under a no-progress
 * timeout. The descriptor is non-blocking, so Write loops over write and waits with poll,
 * restarting its deadline whenever bytes are taken. PortOpens is Open followed by the destructor's
 * Close.
 */
#include "platform/device_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <thread>

#include "platform/environment.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

std::string DeviceFolder() {
  std::string folder = EnvironmentValue("ORBALINE_DEVDIR").value_or("/dev");
  // A variable that is set but empty also means /dev.
  if (folder.empty()) folder = "/dev";
  // The trailing slash lets device names be appended directly.
  if (folder.back() != '/') folder += '/';
  return folder;
}

// n of "COMn" / "LPTn" (1..255); 0 when the name is not of that form.
int PortNumber(std::string_view puerto, std::string_view prefix) {
  if (puerto.substr(0, prefix.size()) != prefix) return 0;
  std::string_view digits = puerto.substr(prefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Rejects an empty number, a leading zero ("COM0", "COM01"), overflow and trailing characters
  // ("COM1x").
  if (digits.empty() || digits[0] == '0' || ec != std::errc() || end != digits.data() + digits.size()) return 0;
  // Numbers above 255 give 0, so such names map to no device.
  return n <= 255 ? n : 0;
}

// Opens a character device read-write without making it the controlling
// terminal and without waiting for a carrier; -1 when it does not open.
int OpenDevice(const std::string& path) {
  // O_NONBLOCK keeps open from waiting for a carrier and lets Write poll instead of block.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  // fstat judges the opened target, so a link counts by what it points to; a plain file is closed
  // again at once.
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::vector<std::string> PortDevices(std::string_view puerto) {
  const std::string folder = DeviceFolder();
  if (int n = PortNumber(puerto, "COM")) {
    // Units count from zero: COM1 gives ttyUSB0, then ttyS0.
    const std::string unit = std::to_string(n - 1);
    return {folder + "ttyUSB" + unit, folder + "ttyS" + unit};
  }
  if (int n = PortNumber(puerto, "LPT")) {
    const std::string unit = std::to_string(n - 1);
    return {folder + "lp" + unit, folder + "usb/lp" + unit};
  }
  return {};
}

bool PortOpens(std::string_view puerto) {
  PortConnection port;
  return port.Open(puerto);
}

bool PortConnection::Open(std::string_view puerto) {
  Close();
  for (const std::string& device : PortDevices(puerto)) {
    // A failed open leaves fd_ at -1, so after the last failure is_open is false.
    fd_ = OpenDevice(device);
    if (fd_ >= 0) return true;
  }
  return false;
}

bool PortConnection::ConfigureSerial() {
  termios tio {};
  if (fd_ < 0 || ::tcgetattr(fd_, &tio) != 0) return false;
  ::cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  // CLOCAL ignores the modem control lines; CREAD turns the receiver on.
  tio.c_cflag |= CS8 | CREAD | CLOCAL;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (::cfsetispeed(&tio, B9600) != 0 || ::cfsetospeed(&tio, B9600) != 0) return false;
  return ::tcsetattr(fd_, TCSANOW, &tio) == 0;
}

size_t PortConnection::Write(std::string_view data, std::chrono::milliseconds sin_avance) {
  if (fd_ < 0) return 0;
  size_t written = 0;
  // The deadline limits time without progress, not the whole write.
  Clock::time_point deadline = Clock::now() + sin_avance;
  bool said_ready = false;
  while (written < data.size()) {
    const ssize_t n = ::write(fd_, data.data() + written, data.size() - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
      // Each accepted chunk restarts the deadline: with 300 ms, the write ends only after 300 ms
      // in which nothing was taken.
      deadline = Clock::now() + sin_avance;
      said_ready = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Errors other than EINTR and EAGAIN end the write with the count so far.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
    // Some drivers (the parallel port's) answer "ready" while still busy.
    if (said_ready) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Rounding up makes 0.4 ms left count as 1 ms instead of ending early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd p {fd_, POLLOUT, 0};
    // Each poll waits at most a second before the loop checks again.
    const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (p.revents & (POLLERR | POLLNVAL))) break;
    // A poll timeout or EINTR leaves said_ready false, so the next round does not sleep.
    said_ready = ready > 0;
  }
  return written;
}

void PortConnection::Close() {
  // fd_ becomes -1 either way, so later calls to Close do nothing.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
