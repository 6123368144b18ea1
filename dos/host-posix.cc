/*
 * Carries out file and folder operations on host paths through POSIX calls, and each function that
 * opens a descriptor closes it before returning. Operations that return a Status capture errno at
 * the failing call, before any clean-up call can overwrite it; look-ups report failure as an empty
 * result or false. Both writers go through writeall(), and removetree() recurses over what list()
 * returns. The only state kept between calls is the counter behind publish()'s temporary names.
 */
#include "dos/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace dos {
namespace host {

namespace {

// False with errno set when not every byte was written.
bool writeall(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part: if 4 of 10 bytes go, the next round offers the remaining 6 from
    // offset 4.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so one is supplied for the caller's Status.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int counter = 0;

}  // namespace

std::vector<std::string> list(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  // readdir() promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

Status readfrom(const std::string& path, std::uint64_t offset, size_t most, std::string* bytes) {
  bytes->clear();
  // Never waiting for a writer: a pipe or a device under the name is no file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Status::error(Op::open, path, errno);
  struct stat st;
  // The open descriptor is examined, not the path, so the file checked is the one read even if the
  // name is replaced meanwhile.
  int err = ::fstat(fd, &st) != 0  ? errno
            : S_ISREG(st.st_mode) ? 0
            : S_ISDIR(st.st_mode) ? EISDIR
                                  : EINVAL;
  if (err != 0) {
    ::close(fd);
    return Status::error(Op::read, path, err);
  }
  Status result;
  bytes->resize(most);
  size_t got = 0;
  while (got < most) {
    // An offset at or past the end reads 0 bytes at once, which gives success with empty |bytes|.
    ssize_t n = ::pread(fd, &(*bytes)[got], most - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    // Bytes read before the error stay in |bytes|, so the Status must be checked.
    if (n < 0) result = Status::error(Op::read, path, errno);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes->resize(got);
  ::close(fd);
  return result;
}

Status publish(const std::string& path, const std::string& bytes) {
  // For process 812 the first name for "/box/a" is "/box/a.~812-1". Staying in the same folder
  // keeps the rename within one file system.
  std::string temp = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  // O_EXCL refuses a name already there, and the early return leaves that file alone.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Status::error(Op::open, temp, errno);
  Status st;
  if (!writeall(fd, bytes)) st = Status::error(Op::write, temp, errno);
  // close() runs even after a failed write, but its error counts only when there was none before.
  if (::close(fd) != 0 && st.ok()) st = Status::error(Op::close, temp, errno);
  if (st.ok() && ::rename(temp.c_str(), path.c_str()) != 0) st = Status::error(Op::rename, path, errno);
  if (!st.ok()) ::unlink(temp.c_str());
  return st;
}

Status append(const std::string& path, const std::string& bytes) {
  // Without O_CREAT a missing file is an error.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return Status::error(Op::open, path, errno);
  Status st;
  if (!writeall(fd, bytes)) st = Status::error(Op::write, path, errno);
  if (::close(fd) != 0 && st.ok()) st = Status::error(Op::close, path, errno);
  return st;
}

Status remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? Status() : Status::error(Op::remove, path, errno);
}

Status makefolder(const std::string& prefix, std::string* path) {
  const char* tmp = ::getenv("TMPDIR");
  // mkdtemp() overwrites the six X's in place, so it needs this writable string.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
  if (!::mkdtemp(&pattern[0])) return Status::error(Op::mkdir, pattern, errno);
  *path = pattern;
  return Status();
}

Status makedir(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0 ? Status() : Status::error(Op::mkdir, path, errno);
}

void removetree(const std::string& path) {
  struct stat st;
  // lstat() keeps a link to a folder from being followed: the link itself is unlinked.
  if (::lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    // Contents go first because rmdir() takes only an empty folder.
    for (const std::string& n : list(path)) removetree(path + "/" + n);
    ::rmdir(path.c_str());
  } else {
    ::unlink(path.c_str());
  }
}

bool isfile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isdir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string absolute(const std::string& path) {
  char buf[PATH_MAX];
  if (!::realpath(path.c_str(), buf)) return "";
  return buf;
}

std::string findonpath(const std::string& name) {
  auto runnable = [](const std::string& file) {
    return isfile(file) && ::access(file.c_str(), X_OK) == 0;
  };
  if (name.find('/') != std::string::npos) return runnable(name) ? name : "";
  const char* path = ::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // With "/a:/b", i goes 0, 3, 6 and stops past the size of 5.
  for (size_t i = 0; i <= dirs.size();) {
    size_t end = dirs.find(':', i);
    if (end == std::string::npos) end = dirs.size();
    if (end > i) {
      std::string candidate = dirs.substr(i, end - i) + "/" + name;
      if (runnable(candidate)) return candidate;
    }
    i = end + 1;
  }
  return "";
}

std::string ownfolder() {
  char buf[PATH_MAX];
  // readlink() adds no terminating null, so the length comes from |n|.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string self(buf, static_cast<size_t>(n));
  size_t slash = self.rfind('/');
  // A program directly in the root gives "/", not "".
  return slash == std::string::npos ? "" : self.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace host
}  // namespace dos
