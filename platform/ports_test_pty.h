// Test stand-ins for serial and parallel ports: a temporary device folder
// (ORBALINE_DEVDIR points at it while the object lives) whose entries are
// links to pseudo-terminal slaves; the test reads what was sent from the
// masters.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

struct Pty {
  int master = -1;
  int slave = -1;

  // Reads from the master until `count` bytes came or nothing came for
  // `quiet`.
  std::string ReadMaster(size_t count, std::chrono::milliseconds quiet) const {
    std::string got;
    char buffer[65536];
    while (got.size() < count) {
      pollfd p {master, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) break;
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

  // Reads the master until `done` is set and what was written before it has
  // been taken: a writer slow to start (a sanitizer build) loses nothing.
  std::string ReadMasterUntil(const std::atomic<bool>& done) const {
    std::string got;
    char buffer[65536];
    for (;;) {
      const bool last_round = done.load();
      pollfd p {master, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
      } else if (last_round) {
        break;
      }
    }
    return got;
  }
};

class PortsTestFolder {
 public:
  PortsTestFolder() {
    static int counter = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("orbaline_ports_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                .string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    if (const char* old = ::getenv("ORBALINE_DEVDIR")) previous_ = old;
    ::setenv("ORBALINE_DEVDIR", path_.c_str(), 1);
    start_ = OpenDescriptors();
  }
  ~PortsTestFolder() {
    for (Pty& p : ptys_) ::close(p.master), ::close(p.slave);
    if (previous_) ::setenv("ORBALINE_DEVDIR", previous_->c_str(), 1);
    else ::unsetenv("ORBALINE_DEVDIR");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PortsTestFolder(const PortsTestFolder&) = delete;
  PortsTestFolder& operator=(const PortsTestFolder&) = delete;

  const std::string& path() const { return path_; }

  // A new pseudo-terminal whose slave appears as `name` ("ttyS0", "usb/lp1").
  // A terminal starts with the system's default (cooked) settings; a
  // printer ("lp..."), which has no line discipline, passes bytes raw.
  Pty& Link(const std::string& name) {
    Pty p;
    char slave_name[256];
    if (::openpty(&p.master, &p.slave, slave_name, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    if (std::filesystem::path(name).filename().string().starts_with("lp")) {
      termios raw {};
      ::tcgetattr(p.slave, &raw);
      ::cfmakeraw(&raw);
      ::tcsetattr(p.slave, TCSANOW, &raw);
    }
    ::fcntl(p.master, F_SETFD, FD_CLOEXEC);
    ::fcntl(p.slave, F_SETFD, FD_CLOEXEC);
    const std::filesystem::path link = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_symlink(slave_name, link);
    ptys_.push_back(p);
    return ptys_.back();
  }

  // Descriptors open in the process beyond those at the start and the
  // ptys' own: what the code under test left open.
  long ExtraDescriptors() const { return OpenDescriptors() - start_ - 2 * static_cast<long>(ptys_.size()); }

 private:
  static long OpenDescriptors() {
    long n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
  }

  std::string path_;
  std::optional<std::string> previous_;
  long start_ = 0;
  std::deque<Pty> ptys_;
};

}  // namespace platform
