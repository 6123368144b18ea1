#include "dos/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "dos/internal/fault.h"
#include "dos/internal/resolve.h"
#include "dos/internal/scan.h"
#include "dos/internal/undo.h"
#include "dos/path.h"

namespace dos {

namespace {

const int kCtrlZ = 26;
const size_t kBuffer = 1 << 18;  // bytes read ahead or held for writing
const char kTempMark[] = ".~omx";  // "<name>.~omx<pid>-<number>"
const char kOldCopyMark[] = ".omxcopy";  // "<name>.omxcopy", of older versions' copy()

// The host calls that the fault seam may fail: each gives what its host
// call gives, or -1 with errno set to the chosen error.
int hostopen(const std::string& dospath, const char* path, int flags, mode_t mode) {
  if (int err = internal::fault(Op::open, dospath)) {
    errno = err;
    return -1;
  }
  return ::open(path, flags | O_CLOEXEC, mode);
}

ssize_t hostread(const std::string& dospath, int fd, char* buf, size_t n) {
  if (int err = internal::fault(Op::read, dospath)) {
    errno = err;
    return -1;
  }
  ssize_t got;
  do {
    got = ::read(fd, buf, n);
  } while (got < 0 && errno == EINTR);
  return got;
}

// Writes all of buf[0..n); false with errno set when any of it failed.
bool hostwrite(const std::string& dospath, int fd, const char* buf, size_t n) {
  for (size_t done = 0; done < n;) {
    if (int err = internal::fault(Op::write, dospath)) {
      errno = err;
      return false;
    }
    ssize_t w = ::write(fd, buf + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return false;
    if (w == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

int hostfsync(const std::string& dospath, int fd) {
  if (int err = internal::fault(Op::fsync, dospath)) {
    errno = err;
    return -1;
  }
  return ::fsync(fd);
}

using FileId = std::pair<dev_t, ino_t>;

// The files and folders this process holds locks on, by the descriptor
// that holds each. A second descriptor of one of them would wait for the
// first for ever: its lock fails with EDEADLK instead.
std::map<int, FileId>& heldlocks() {
  static std::map<int, FileId> held;
  return held;
}

// Closes |fd|, giving up any lock it holds.
int closefd(int fd) {
  heldlocks().erase(fd);
  return ::close(fd);
}

int hostclose(const std::string& dospath, int fd) {
  int err = internal::fault(Op::close, dospath);
  int r = closefd(fd);
  if (err) {
    errno = err;
    return -1;
  }
  return r;
}

int hostlock(const std::string& dospath, int fd) {
  if (int err = internal::fault(Op::lock, dospath)) {
    errno = err;
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) return -1;
  FileId id(st.st_dev, st.st_ino);
  for (const auto& [holder, held] : heldlocks()) {
    if (holder != fd && held == id) {
      errno = EDEADLK;
      return -1;
    }
  }
  int r;
  do {
    r = ::flock(fd, LOCK_EX);
  } while (r < 0 && errno == EINTR);
  if (r == 0) heldlocks()[fd] = id;
  return r;
}

Status failure(Op op, const std::string& dospath) { return Status::error(op, dospath, errno); }

// The host path of |dospath|, or the failure of |op| on it.
Status resolve(Op op, const std::string& dospath, std::string* host) {
  Status st = hostpath(dospath, host);
  return st.ok() ? st : Status::error(op, dospath, st.errnum());
}

bool hoststat(const std::string& dospath, struct stat* st) {
  std::string hp;
  return hostpath(dospath, &hp).ok() && stat(hp.c_str(), st) == 0;
}

// The last component of a DOS path: what follows its last "\", "/" or the
// colon of a drive.
std::string basename(const std::string& dospath) {
  size_t at = dospath.find_last_of("\\/:");
  return at == std::string::npos ? dospath : dospath.substr(at + 1);
}

// The folder part of a host path ("." for a bare name) and its last
// component.
std::string hostfolder(const std::string& path) {
  size_t at = path.rfind('/');
  if (at == std::string::npos) return ".";
  return at == 0 ? "/" : path.substr(0, at);
}

// True when the open file |fd| is the one that |hostpath| names.
bool named(int fd, const std::string& hostpath) {
  struct stat held, now;
  return fstat(fd, &held) == 0 && stat(hostpath.c_str(), &now) == 0 &&
         held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

// Makes lasting the entries of the host folder |folder|, after a rename
// into it. A folder that cannot be opened for that, or a file system that
// cannot sync a folder, is left to the file system.
int syncfolder(const std::string& dospath, const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int r = hostfsync(dospath, fd);
  int err = errno;
  ::close(fd);
  errno = err;
  return r != 0 && err == EINVAL ? 0 : r;
}

// The process that made the temporary file |name|, or 0 when |name| is not
// one of ours.
pid_t temppid(const std::string& name) {
  size_t at = name.rfind(kTempMark);
  if (at == std::string::npos) return 0;
  size_t from = at + sizeof kTempMark - 1;
  size_t dash = name.find('-', from);
  if (dash == std::string::npos || dash == from || dash - from > 9 || dash + 1 == name.size())
    return 0;
  if (name.find_first_not_of("0123456789", from) != dash) return 0;
  if (name.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(name.substr(from, dash - from)));
}

// True when |name| is "<name>.omxcopy", what a copy() of an older version
// wrote before its rename. Such a file outlives only a copy that was killed.
bool oldcopy(const std::string& name) {
  size_t n = sizeof kOldCopyMark - 1;
  return name.size() > n && name.compare(name.size() - n, n, kOldCopyMark) == 0;
}

// Removes the plain files in |folder| that killed runs left: temporary
// files of processes that are gone, and older versions' copies.
void removeleftovers(const std::string& folder) {
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    pid_t pid = temppid(e->d_name);
    if (pid == getpid()) continue;
    if (pid > 0 ? ::kill(pid, 0) == 0 || errno != ESRCH : !oldcopy(e->d_name)) continue;
    std::string path = internal::join(folder, e->d_name);
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  closedir(d);
}

// Creates a new temporary file beside the host path |target|, with
// |perms|; the descriptor, or -1 with errno set.
int createtemp(const std::string& dospath, const std::string& target, mode_t perms,
               std::string* temp) {
  removeleftovers(hostfolder(target));
  static unsigned long serial = 0;
  for (int tries = 0; tries < 100; ++tries) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long number = static_cast<unsigned long>(now.tv_nsec) ^
                           (static_cast<unsigned long>(now.tv_sec) << 20) ^ (++serial << 40);
    char tail[64];
    snprintf(tail, sizeof tail, "%s%ld-%lx", kTempMark, static_cast<long>(getpid()), number);
    *temp = target + tail;
    int fd = hostopen(dospath, temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, perms);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the new version |fd| of a file the owner, group and permission
// bits of the old one, |old|: the owner and group where this run may give
// them (root may; a user may give a group it belongs to), the bits always.
// The owner goes first, as a change of owner clears the set-id bits.
bool keepowner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    int group = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);  // else the run's own
    (void)group;
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// What a signal that ends the run undoes for a temporary file |temp|.
internal::Undo removal(const std::string& temp) {
  internal::Undo u;
  u.temppath = temp.c_str();
  return u;
}

// What it undoes for a locked file: see rollback().
internal::Undo rollingback(int fd, const std::string& hostpath, bool created, long start,
                           const std::string& kept, long keptfrom) {
  internal::Undo u;
  u.fd = fd;
  u.path = hostpath.c_str();
  u.created = created;
  u.length = start;
  u.kept = kept.data();
  u.keptlength = kept.size();
  u.keptfrom = keptfrom;
  return u;
}

// Watches a temporary file for as long as it is in scope.
struct Watched {
  int id;
  ~Watched() { internal::forget(id); }
};

// Writes all of data[0..n) at offset |at|; false with errno set.
bool putat(int fd, const char* data, size_t n, off_t at) {
  for (size_t done = 0; done < n;) {
    ssize_t w = ::pwrite(fd, data + done, n - done, at + static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

Status File::open(const std::string& dospath, Mode mode, bool text,
                  std::unique_ptr<File>* file) {
  file->reset();
  std::string hp;
  Status st = resolve(Op::open, dospath, &hp);
  if (!st.ok()) return st;
  struct stat old;
  bool there = stat(hp.c_str(), &old) == 0;
  if (there && S_ISDIR(old.st_mode)) return Status::error(Op::open, dospath, EISDIR);
  int flags = O_RDONLY;
  switch (mode) {
    case Mode::read: flags = O_RDONLY; break;
    case Mode::create: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case Mode::append: flags = O_WRONLY | O_APPEND; break;
    case Mode::update: flags = O_RDWR; break;
    case Mode::whole: flags = O_WRONLY; break;
  }
  // The File owns the descriptor, and a temporary file, from the moment
  // they exist: nothing that fails or throws after that leaves either.
  std::unique_ptr<File> f(new File(-1, text));
  f->dospath_ = dospath;
  f->hostpath_ = hp;
  f->flags_ = flags;
  // A file this open makes is made and watched as one: a signal that ends
  // the run between the two would leave it (see internal/undo.h).
  if (mode == Mode::whole) {
    internal::Holding held;
    std::string temp;
    f->fd_ = createtemp(dospath, hp, there ? 0600 : 0666, &temp);
    if (f->fd_ < 0) return failure(Op::open, dospath);
    f->temppath_ = temp;
    f->undo_ = internal::watch(removal(f->temppath_));
    if (there && !keepowner(f->fd_, old)) return failure(Op::open, dospath);
  } else if (mode == Mode::append || mode == Mode::update) {
    // Created only when absent: any other failure to open is that failure.
    for (int tries = 0; f->fd_ < 0 && tries < 10; ++tries) {
      f->fd_ = hostopen(dospath, hp.c_str(), flags, 0);
      if (f->fd_ >= 0 || errno != ENOENT) break;
      internal::Holding held;
      f->fd_ = hostopen(dospath, hp.c_str(), flags | O_CREAT | O_EXCL, 0666);
      f->created_ = f->fd_ >= 0;
      // Until it is locked, another run may write to it: removed only empty.
      if (f->created_) {
        internal::Undo u = rollingback(f->fd_, f->hostpath_, true, 0, f->kept_, 0);
        u.whenempty = true;
        f->undo_ = internal::watch(u);
      }
      if (f->fd_ < 0 && errno != EEXIST) break;
    }
  } else {
    f->fd_ = hostopen(dospath, hp.c_str(), flags, 0666);
  }
  if (f->fd_ < 0) return failure(Op::open, dospath);
  off_t end = ::lseek(f->fd_, 0, SEEK_END);
  ::lseek(f->fd_, 0, SEEK_SET);
  f->start_ = f->keptfrom_ = end > 0 ? static_cast<long>(end) : 0;
  *file = std::move(f);
  return Status();
}

File::~File() {
  if (locked_ && fd_ >= 0)
    rollback();
  else
    discard();
}

void File::discard() {
  if (fd_ < 0) return;
  if (temppath_.empty()) drain();
  closefd(fd_);
  fd_ = -1;
  if (!temppath_.empty()) ::unlink(temppath_.c_str());
  internal::forget(undo_);
  undo_ = -1;
  temppath_.clear();
}

void File::fail(Op op, int err) {
  if (status_.ok()) status_ = Status::error(op, dospath_, err);
}

bool File::fill() {
  drain();
  if (in_.empty()) in_.resize(kBuffer);
  inpos_ = inlen_ = 0;
  if (!status_.ok()) return false;
  ssize_t got = hostread(dospath_, fd_, in_.data(), in_.size());
  if (got < 0) fail(Op::read, errno);
  inlen_ = got > 0 ? static_cast<size_t>(got) : 0;
  return got > 0;
}

void File::drain() {
  if (outlen_ > 0) passon(out_.data(), outlen_);
  outlen_ = 0;
}

Status File::flush() {
  if (fd_ >= 0) drain();
  return status_;
}

void File::passon(const char* data, size_t n) {
  wrote_ = true;
  if (status_.ok()) keepoverwritten();
  if (status_.ok() && !hostwrite(dospath_, fd_, data, n)) fail(Op::write, errno);
}

// A write below the length that rollback() returns to overwrites bytes
// that rollback() must put back: they are read first.
void File::keepoverwritten() {
  if (!locked_ || (flags_ & O_APPEND)) return;
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0 || at >= keptfrom_) return;
  std::string older(static_cast<size_t>(keptfrom_ - at), '\0');
  ssize_t got = ::pread(fd_, &older[0], older.size(), at);
  if (got != static_cast<ssize_t>(older.size())) {
    fail(Op::read, got < 0 ? errno : EIO);
    return;
  }
  kept_ = older + kept_;
  keptfrom_ = static_cast<long>(at);
  internal::rewatch(undo_, rollingback(fd_, hostpath_, created_, start_, kept_, keptfrom_));
}

void File::unread() {
  if (inpos_ < inlen_) ::lseek(fd_, -static_cast<off_t>(inlen_ - inpos_), SEEK_CUR);
  inlen_ = inpos_ = 0;
}

int File::peek() {
  if (inpos_ == inlen_ && !fill()) return -1;
  return static_cast<unsigned char>(in_[inpos_]);
}

namespace {

// The offset in p[0..n) of the first byte that may end a text line: below
// 27, which takes in line feed, carriage return and Ctrl-Z; n when there is
// none. Eight bytes are tested at a time.
size_t lowbyte(const char* p, size_t n) {
  const uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t w;
    std::memcpy(&w, p + k, 8);
    if ((w - ones * 27) & ~w & highs) break;  // some byte of w is below 27
  }
  while (k < n && static_cast<unsigned char>(p[k]) >= 27) ++k;
  return k;
}

bool endstext(char c) { return c == '\n' || c == '\r' || c == kCtrlZ; }

// The offset in p[0..n) of the first byte that ends the stretch of a line:
// a line feed, and in text mode a carriage return or a Ctrl-Z; n when none.
size_t stretchend(const char* p, size_t n, bool text) {
  if (!text) {
    const void* nl = std::memchr(p, '\n', n);
    return nl ? static_cast<size_t>(static_cast<const char*>(nl) - p) : n;
  }
  size_t k = lowbyte(p, n);
  while (k < n && !endstext(p[k])) k += 1 + lowbyte(p + k + 1, n - k - 1);
  return k;
}

}  // namespace

size_t plainlines(std::string_view bytes, size_t limit, size_t* ends, size_t most) {
  return internal::plainends(bytes.data(), bytes.size(), limit, ends, most);
}

// The ordinary bytes of a line: up to the next line end (or, in text mode,
// carriage return or Ctrl-Z), within what is read ahead and |limit|. True
// when the stretch stopped at such a byte, which is then the next one.
bool File::readstretch(std::string& line, size_t limit) {
  const char* p = in_.data() + inpos_;
  size_t n = std::min(limit - line.size(), inlen_ - inpos_);
  size_t k = stretchend(p, n, text_);
  line.append(p, k);
  inpos_ += k;
  return k < n;
}

bool File::readline(std::string& line, size_t limit) {
  line.clear();
  if (fd_ < 0 || ended_) return false;
  while (line.size() < limit) {
    if (peek() == -1) break;
    if (!readstretch(line, limit)) continue;
    char c = in_[inpos_++];
    if (c == kCtrlZ) {  // only in text mode
      ended_ = true;
      break;
    }
    if (c == '\r') {  // only in text mode: a line end when LF follows
      if (peek() == '\n') {
        ++inpos_;
        line += '\n';
        break;
      }
      line += '\r';
      continue;
    }
    line += '\n';
    break;
  }
  return !line.empty();
}

std::string_view File::buffered() {
  if (fd_ < 0 || ended_ || peek() == -1) return {};
  return std::string_view(in_.data() + inpos_, inlen_ - inpos_);
}

size_t File::read(char* buf, size_t n) {
  if (fd_ < 0) return 0;
  size_t got = 0;
  while (got < n && peek() != -1) {
    size_t k = std::min(n - got, inlen_ - inpos_);
    std::memcpy(buf + got, in_.data() + inpos_, k);
    inpos_ += k;
    got += k;
  }
  return got;
}

int File::getc() {
  char c;
  return read(&c, 1) == 1 ? static_cast<unsigned char>(c) : -1;
}

void File::write(const std::string& data) {
  if (fd_ < 0 || data.empty()) return;
  unread();
  // Room for the worst case (every byte a line end), then the bytes copied
  // in stretches between line ends.
  size_t room = text_ ? 2 * data.size() : data.size();
  if (outlen_ + room > out_.size()) {
    drain();
    out_.resize(std::max(room, 2 * kBuffer));
  }
  char* to = out_.data() + outlen_;
  const char* from = data.data();
  const char* end = from + data.size();
  while (text_ && from < end) {
    const void* nl = std::memchr(from, '\n', static_cast<size_t>(end - from));
    if (!nl) break;
    size_t k = static_cast<size_t>(static_cast<const char*>(nl) - from);
    std::memcpy(to, from, k);
    to[k] = '\r';
    to[k + 1] = '\n';
    to += k + 2;
    from += k + 1;
  }
  std::memcpy(to, from, static_cast<size_t>(end - from));
  to += end - from;
  outlen_ = static_cast<size_t>(to - out_.data());
  if (outlen_ >= kBuffer) drain();
}

void File::writebytes(const char* data, size_t n) {
  if (fd_ < 0 || n == 0) return;
  unread();
  if (outlen_ + n > out_.size()) drain();
  if (n >= kBuffer) {  // a large piece goes out from where it stands
    passon(data, n);
    return;
  }
  if (out_.size() < 2 * kBuffer) out_.resize(2 * kBuffer);
  std::memcpy(out_.data() + outlen_, data, n);
  outlen_ += n;
  if (outlen_ >= kBuffer) drain();
}

Status File::seek(long offset, bool fromend) {
  if (fd_ < 0) return Status::error(Op::seek, dospath_, EBADF);
  drain();
  unread();
  if (::lseek(fd_, offset, fromend ? SEEK_END : SEEK_SET) < 0) return failure(Op::seek, dospath_);
  ended_ = false;
  return Status();
}

long File::tell() {
  if (fd_ < 0) return -1;
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return -1;
  return static_cast<long>(at) - static_cast<long>(inlen_ - inpos_) + static_cast<long>(outlen_);
}

Status File::close() {
  if (fd_ < 0) return status_;
  drain();
  bool whole = !temppath_.empty();
  if (whole && status_.ok() && hostfsync(dospath_, fd_) != 0) fail(Op::fsync, errno);
  if (!whole) {  // what is written stays
    internal::forget(undo_);
    undo_ = -1;
  }
  int fd = fd_;
  fd_ = -1;
  if (hostclose(dospath_, fd) != 0) fail(Op::close, errno);
  if (whole) {
    if (int err = status_.ok() ? internal::fault(Op::replace, dospath_) : 0)
      fail(Op::replace, err);
    bool placed = status_.ok() && ::rename(temppath_.c_str(), hostpath_.c_str()) == 0;
    if (status_.ok() && !placed) fail(Op::replace, errno);
    if (!placed) ::unlink(temppath_.c_str());
    if (placed && syncfolder(dospath_, hostfolder(hostpath_)) != 0)
      fail(Op::fsync, errno);  // in place, but not known to last
    internal::forget(undo_);
    undo_ = -1;
    temppath_.clear();
  }
  return status_;
}

Status File::lock() {
  if (fd_ < 0 || !temppath_.empty()) return Status::error(Op::lock, dospath_, EBADF);
  drain();
  std::unique_ptr<internal::Holding> holding;
  for (int tries = 0;; ++tries) {
    holding.reset();  // a run waiting for a lock can be stopped
    if (hostlock(dospath_, fd_) != 0) return failure(Op::lock, dospath_);
    holding.reset(new internal::Holding);
    // The name may have gone to another file while this run waited.
    if (named(fd_, hostpath_)) break;
    if (tries == 100) return Status::error(Op::lock, dospath_, EAGAIN);
    std::unique_ptr<File> again;
    Mode mode = (flags_ & O_APPEND)                ? Mode::append
                : (flags_ & O_ACCMODE) == O_RDONLY ? Mode::read
                                                   : Mode::update;
    Status st = open(dospath_, mode, text_, &again);
    if (!st.ok()) return st;
    std::swap(fd_, again->fd_);
    created_ = again->created_;
  }
  unread();
  off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) return failure(Op::lock, dospath_);
  // A file that another run wrote to before this one held it is no longer
  // this run's to remove.
  if (end > 0) created_ = false;
  start_ = keptfrom_ = static_cast<long>(end);
  kept_.clear();
  locked_ = true;
  if ((flags_ & O_ACCMODE) != O_RDONLY) {
    internal::Undo u = rollingback(fd_, hostpath_, created_, start_, kept_, keptfrom_);
    if (undo_ >= 0)
      internal::rewatch(undo_, u);
    else
      undo_ = internal::watch(u);
  }
  ::lseek(fd_, 0, SEEK_SET);
  ended_ = false;
  return Status();
}

Status File::rollback() {
  if (fd_ < 0) return Status::error(Op::write, dospath_, EBADF);
  outlen_ = 0;
  inlen_ = inpos_ = 0;
  Status st;
  if (!temppath_.empty()) {
    discard();
    return st;
  }
  // Without the lock, another run may hold the file and be writing it:
  // then it is that run's. With it, only this run has written since.
  bool held = locked_ || ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  struct stat now;
  bool empty = fstat(fd_, &now) == 0 && now.st_size == 0;
  bool ours = held && (locked_ || wrote_ || (created_ && empty));
  if (ours && created_) {
    if (named(fd_, hostpath_) && ::unlink(hostpath_.c_str()) != 0)
      st = failure(Op::remove, dospath_);
  } else if (ours && (!putat(fd_, kept_.data(), kept_.size(), keptfrom_) ||
                      ::ftruncate(fd_, start_) != 0)) {
    st = failure(Op::write, dospath_);
  }
  internal::forget(undo_);
  undo_ = -1;
  locked_ = false;
  closefd(fd_);
  fd_ = -1;
  return st;
}

bool exists(const std::string& dospath) {
  struct stat st;
  return hoststat(dospath, &st);
}

bool isfile(const std::string& dospath) {
  struct stat st;
  return hoststat(dospath, &st) && S_ISREG(st.st_mode);
}

bool isdir(const std::string& dospath) {
  struct stat st;
  return hoststat(dospath, &st) && S_ISDIR(st.st_mode);
}

Status remove(const std::string& dospath) {
  std::string hp;
  Status st = resolve(Op::remove, dospath, &hp);
  if (!st.ok()) return st;
  struct stat info;
  if (lstat(hp.c_str(), &info) != 0) return failure(Op::remove, dospath);
  if (S_ISDIR(info.st_mode)) return Status::error(Op::remove, dospath, EISDIR);
  if (int err = internal::fault(Op::remove, dospath)) return Status::error(Op::remove, dospath, err);
  if (::unlink(hp.c_str()) != 0) return failure(Op::remove, dospath);
  return Status();
}

Status rename(const std::string& from, const std::string& to) {
  std::string hf, ht;
  Status st = resolve(Op::rename, from, &hf);
  if (st.ok()) st = resolve(Op::rename, to, &ht);
  if (!st.ok()) return st;
  struct stat info;
  if (lstat(hf.c_str(), &info) != 0) return failure(Op::rename, from);
  if (lstat(ht.c_str(), &info) == 0)  // resolved in any case
    return Status::error(Op::rename, from, EEXIST);
  if (int err = internal::fault(Op::rename, from)) return Status::error(Op::rename, from, err);
  if (::renameat2(AT_FDCWD, hf.c_str(), AT_FDCWD, ht.c_str(), RENAME_NOREPLACE) == 0)
    return Status();
  if (errno != EINVAL && errno != ENOSYS) return failure(Op::rename, from);
  // A file system without the no-replace rename: a hard link never
  // replaces either.
  if (::link(hf.c_str(), ht.c_str()) != 0 || ::unlink(hf.c_str()) != 0)
    return failure(Op::rename, from);
  return Status();
}

Status replace(const std::string& from, const std::string& to) {
  std::string hf, ht;
  Status st = resolve(Op::replace, from, &hf);
  if (st.ok()) st = resolve(Op::replace, to, &ht);
  if (!st.ok()) return st;
  if (!internal::hostisfile(hf)) return Status::error(Op::replace, to, ENOENT);
  // The new content is on disk before it takes the name.
  int fd = hostopen(from, hf.c_str(), O_RDONLY, 0);
  if (fd < 0) return failure(Op::replace, to);
  bool synced = hostfsync(from, fd) == 0;
  int err = errno;
  ::close(fd);
  if (!synced) return Status::error(Op::fsync, from, err);
  if ((err = internal::fault(Op::replace, to))) return Status::error(Op::replace, to, err);
  if (::rename(hf.c_str(), ht.c_str()) != 0) return failure(Op::replace, to);
  if (syncfolder(to, hostfolder(ht)) != 0) return failure(Op::fsync, to);
  return Status();
}

Status mkdir(const std::string& dospath) {
  std::string hp;
  Status st = resolve(Op::mkdir, dospath, &hp);
  if (!st.ok()) return st;
  if (int err = internal::fault(Op::mkdir, dospath)) return Status::error(Op::mkdir, dospath, err);
  if (::mkdir(hp.c_str(), 0777) != 0) return failure(Op::mkdir, dospath);
  return Status();
}

namespace {

// Copies the open host file |in| to the new file |out|; false with errno
// set on a failure.
bool copybytes(const std::string& from, int in, const std::string& to, int out) {
  std::vector<char> buf(65536);
  for (;;) {
    ssize_t got = hostread(from, in, buf.data(), buf.size());
    if (got < 0) return false;
    if (got == 0) return true;
    if (!hostwrite(to, out, buf.data(), static_cast<size_t>(got))) return false;
  }
}

}  // namespace

Status copy(const std::string& from, const std::string& to) {
  std::string target = isdir(to) ? to + "\\" + basename(from) : to;
  std::string hf, ht;
  Status st = resolve(Op::copy, from, &hf);
  if (st.ok()) st = resolve(Op::copy, target, &ht);
  if (!st.ok()) return st;
  struct stat src, dst;
  if (stat(hf.c_str(), &src) != 0) return failure(Op::copy, from);
  if (!S_ISREG(src.st_mode)) return Status::error(Op::copy, from, EISDIR);
  if (stat(ht.c_str(), &dst) == 0) {
    if (S_ISDIR(dst.st_mode)) return Status::error(Op::copy, target, EISDIR);
    if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)
      return Status::error(Op::copy, target, EINVAL);
  }
  if (int err = internal::fault(Op::copy, from)) return Status::error(Op::copy, from, err);
  // Written beside the target and renamed over it, so that a running
  // program can be replaced and a failed copy leaves the old target whole.
  int in = hostopen(from, hf.c_str(), O_RDONLY, 0);
  if (in < 0) return failure(Op::copy, from);
  std::string temp;
  std::unique_ptr<internal::Holding> held(new internal::Holding);
  int out = createtemp(target, ht, 0600, &temp);
  if (out < 0) {
    st = failure(Op::copy, target);
    ::close(in);
    return st;
  }
  Watched watched{internal::watch(removal(temp))};
  held.reset();
  if (!copybytes(from, in, target, out) || ::fchmod(out, src.st_mode & 07777) != 0 ||
      hostfsync(target, out) != 0)
    st = failure(Op::copy, target);
  if (hostclose(target, out) != 0 && st.ok()) st = failure(Op::copy, target);
  ::close(in);
  if (!st.ok()) {
    ::unlink(temp.c_str());
    return st;
  }
  if (::rename(temp.c_str(), ht.c_str()) != 0) {
    st = failure(Op::copy, target);
    ::unlink(temp.c_str());
  } else if (syncfolder(target, hostfolder(ht)) != 0) {
    st = failure(Op::copy, target);
  }
  return st;
}

Status Lock::take(const std::string& dospath, std::unique_ptr<Lock>* lock) {
  lock->reset();
  std::string hp;
  Status st = resolve(Op::lock, dospath, &hp);
  if (!st.ok()) return st;
  int fd = hostopen(dospath, hp.c_str(), O_RDONLY, 0);
  if (fd < 0) return failure(Op::lock, dospath);
  std::unique_ptr<Lock> held(new Lock(fd));
  if (hostlock(dospath, fd) != 0) return failure(Op::lock, dospath);
  *lock = std::move(held);
  return Status();
}

Lock::~Lock() { closefd(fd_); }

}  // namespace dos
