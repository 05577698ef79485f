#include "ui/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ui {

namespace {

constexpr std::string_view kSuffixChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kSuffixLength = 6;
// Room for the dot, the suffix and its dot within a file name of 255 bytes.
constexpr size_t kMaxPrefixNameBytes = 200;

bool gUnnamedTemporaries = true;

struct Target {
  std::string directory;
  std::string name;
};

// The file that is replaced: a link is followed, so it stays a link.
Target Resolve(const std::string& path) {
  std::string target = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  const size_t slash = target.rfind('/');
  if (slash == std::string::npos) return {".", target};
  return {slash == 0 ? "/" : target.substr(0, slash), target.substr(slash + 1)};
}

// ".NAME." with the name cut to fit, at a character boundary.
std::string TemporaryPrefix(const std::string& name) {
  size_t length = name.size();
  if (length > kMaxPrefixNameBytes) {
    length = kMaxPrefixNameBytes;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  }
  return "." + name.substr(0, length) + ".";
}

bool IsTemporaryName(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kSuffixLength || entry.substr(0, prefix.size()) != prefix)
    return false;
  return entry.substr(prefix.size()).find_first_not_of(kSuffixChars) == std::string_view::npos;
}

mode_t CurrentUmask() {
  // umask() cannot be read without setting it, which would race with other
  // threads creating files; the kernel reports it here instead.
  mode_t mask = 022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    std::fclose(status);
  }
  return mask;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Lock(int fd) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return true;
}

bool FillAndSync(int fd, const std::string& bytes, mode_t mode) {
  return Lock(fd) && WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
}

// Gives an unnamed file a temporary name; false when the system cannot.
bool NameUnnamed(int fd, const std::string& prefix, std::string& temporary) {
  char fdPath[64];
  std::snprintf(fdPath, sizeof fdPath, "/proc/self/fd/%d", fd);
  for (int attempt = 0; attempt < 16; ++attempt) {
    unsigned char random[kSuffixLength];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return false;
    temporary = prefix;
    for (unsigned char r : random) temporary += kSuffixChars[r % kSuffixChars.size()];
    if (::linkat(AT_FDCWD, fdPath, AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Removes the temporaries of the target that no live writer holds.
int RemoveStale(const Target& target) {
  DIR* dir = ::opendir(target.directory.c_str());
  if (!dir) return 0;
  const std::string prefix = TemporaryPrefix(target.name);
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    const std::string path = target.directory + "/" + entry->d_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // A writer holds its temporary locked until it has renamed it; with the
    // lock in hand, the name can only belong to one that died.
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino && ::unlink(path.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace

void UseUnnamedTemporaries(bool on) {
  gUnnamedTemporaries = on;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  const Target target = Resolve(path);
  if (target.name.empty()) return false;
  const std::string full = target.directory + "/" + target.name;
  struct stat info {};
  const bool exists = ::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~CurrentUmask());

  RemoveStale(target);

  // The temporary must sit in the target's directory: rename() replaces
  // atomically only within one file system. It is written while it has no
  // name where the file system allows, so that a writer killed meanwhile
  // leaves nothing behind; it is locked before it has a name, so that no
  // other writer takes it for stale.
  const std::string prefix = target.directory + "/" + TemporaryPrefix(target.name);
  std::string temporary;
  int fd = gUnnamedTemporaries
               ? ::open(target.directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)
               : -1;
  if (fd >= 0) {
    if (!FillAndSync(fd, bytes, mode)) {
      ::close(fd);
      return false;
    }
    if (!NameUnnamed(fd, prefix, temporary)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    temporary = prefix + std::string(kSuffixLength, 'X');
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    if (!FillAndSync(fd, bytes, mode)) {
      ::unlink(temporary.c_str());
      ::close(fd);
      return false;
    }
  }
  // The lock is held until the rename is done; close() can be the first to
  // report a failed write-back.
  bool ok = ::rename(temporary.c_str(), full.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  if (::close(fd) != 0) ok = false;
  if (!ok) return false;

  // The new name is durable only once the directory entry is on disk.
  const int dirFd = ::open(target.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  // Some file systems cannot sync a directory at all; that is no failure.
  const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL;
  ::close(dirFd);
  return synced;
}

}  // namespace ui
