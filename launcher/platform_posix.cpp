// POSIX side of the launcher (Linux, macOS): the same flow with xdg-open or open.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform.hpp"

namespace quarnel {
namespace {

std::optional<std::string> readEnv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::string workingDir() {
  std::string buffer(256, '\0');
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.c_str();
}

bool isDir(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isProgram(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool makeDir(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && isDir(path)); }

bool makePrivateDir(const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }

// lstat, not stat: a link is refused whatever it points to, since whoever
// placed it can point it elsewhere at any time.
bool isPrivateDir(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Owns one file descriptor and closes it exactly once.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { close(); }
  int get() const { return fd_; }
  bool close() {
    if (fd_ < 0) return false;
    bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

bool writeFile(const std::string& path, std::string_view bytes) {
  // O_NOFOLLOW: a symbolic link at the page path must not redirect the write
  // onto another file.
  Fd file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) return false;
  while (!bytes.empty()) {
    ssize_t done = write(file.get(), bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return file.close();
}

// Starts the program detached: an intermediate child starts a new session,
// forks the program and exits at once; only that intermediate is reaped, so
// the program is never waited for and leaves no zombie behind.
bool start(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t middle = fork();
  if (middle < 0) return false;
  if (middle == 0) {
    setsid();
    pid_t child = fork();
    if (child == 0) {
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
        if (null > 2) ::close(null);
      }
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    _exit(child < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#ifdef __APPLE__
constexpr System thisSystem = System::macos;
#else
constexpr System thisSystem = System::linux;
#endif

std::optional<std::string> privateDir() {
  return findPrivateDir({readEnv, std::to_string(geteuid()), makePrivateDir, isPrivateDir});
}

// The opener takes its arguments as bytes: every text passes, and there is
// no short form to fall back on.
std::optional<std::size_t> ansiSize(const std::string& text) { return text.size(); }
std::optional<std::string> shortPath(const std::string&) { return std::nullopt; }

}  // namespace

Platform systemPlatform() {
  return {thisSystem, readEnv, privateDir, workingDir, isDir, isProgram, makeDir, writeFile, start, ansiSize, shortPath};
}

}  // namespace quarnel
