#include "dos/file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "dos/path.h"
#include "dos/resolve.h"
#include "dos/scan.h"

namespace dos {

namespace {

const int kCtrlZ = 26;
const size_t kBuffer = 1 << 18;  // bytes read ahead or held for writing

bool hoststat(const std::string& dospath, struct stat* st) {
  std::optional<std::string> hp = hostpath(dospath);
  return hp && stat(hp->c_str(), st) == 0;
}

// The last component of a DOS path: what follows its last "\", "/" or the
// colon of a drive.
std::string basename(const std::string& dospath) {
  size_t at = dospath.find_last_of("\\/:");
  return at == std::string::npos ? dospath : dospath.substr(at + 1);
}

// Writes all |n| bytes at |data| to |fd|; false when any is lost.
bool writeall(int fd, const char* data, size_t n) {
  for (size_t done = 0; done < n;) {
    ssize_t w = ::write(fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

bool copybytes(int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t got = ::read(from, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!writeall(to, buf, static_cast<size_t>(got))) return false;
  }
}

}  // namespace

std::unique_ptr<File> File::open(const std::string& dospath, Mode mode, bool text) {
  std::optional<std::string> hp = hostpath(dospath);
  if (!hp) return nullptr;
  struct stat st;
  if (stat(hp->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
  int flags = O_RDONLY;
  switch (mode) {
    case Mode::read: flags = O_RDONLY; break;
    case Mode::create: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case Mode::append: flags = O_WRONLY | O_CREAT | O_APPEND; break;
    case Mode::update: flags = O_RDWR; break;
  }
  int fd = ::open(hp->c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::unique_ptr<File>(new File(fd, text));
}

File::~File() {
  if (fd_ >= 0) {
    flush();
    ::close(fd_);
  }
}

bool File::fill() {
  flush();
  if (in_.empty()) in_.resize(kBuffer);
  inpos_ = 0;
  ssize_t got;
  do {
    got = ::read(fd_, in_.data(), in_.size());
  } while (got < 0 && errno == EINTR);
  inlen_ = got > 0 ? static_cast<size_t>(got) : 0;
  return got > 0;
}

void File::flush() {
  if (outlen_ > 0 && !writeall(fd_, out_.data(), outlen_)) failed_ = true;
  outlen_ = 0;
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
// none. Eight bytes are tested at a time, as captures run to millions of
// lines.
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
    flush();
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
  if (outlen_ >= kBuffer) flush();
}

void File::writebytes(const char* data, size_t n) {
  if (fd_ < 0 || n == 0) return;
  unread();
  if (outlen_ + n > out_.size()) flush();
  if (n >= kBuffer) {  // a large piece goes out from where it stands
    if (!writeall(fd_, data, n)) failed_ = true;
    return;
  }
  if (out_.size() < 2 * kBuffer) out_.resize(2 * kBuffer);
  std::memcpy(out_.data() + outlen_, data, n);
  outlen_ += n;
  if (outlen_ >= kBuffer) flush();
}

bool File::seek(long offset, bool fromend) {
  if (fd_ < 0) return false;
  flush();
  unread();
  if (::lseek(fd_, offset, fromend ? SEEK_END : SEEK_SET) < 0) return false;
  ended_ = false;
  return true;
}

long File::tell() {
  if (fd_ < 0) return -1;
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return -1;
  return static_cast<long>(at) - static_cast<long>(inlen_ - inpos_) + static_cast<long>(outlen_);
}

bool File::close() {
  if (fd_ < 0) return !failed_;
  flush();
  if (::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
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

bool remove(const std::string& dospath) {
  std::optional<std::string> hp = hostpath(dospath);
  struct stat st;
  if (!hp || lstat(hp->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(hp->c_str()) == 0;
}

bool rename(const std::string& from, const std::string& to) {
  std::optional<std::string> hf = hostpath(from), ht = hostpath(to);
  struct stat st;
  if (!hf || !ht || lstat(hf->c_str(), &st) != 0) return false;
  if (lstat(ht->c_str(), &st) == 0) return false;  // resolved in any case
  if (::renameat2(AT_FDCWD, hf->c_str(), AT_FDCWD, ht->c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link never
  // replaces either.
  if (::link(hf->c_str(), ht->c_str()) != 0) return false;
  return ::unlink(hf->c_str()) == 0;
}

bool replace(const std::string& from, const std::string& to) {
  std::optional<std::string> hf = hostpath(from), ht = hostpath(to);
  if (!hf || !ht || !internal::hostisfile(*hf)) return false;
  int fd = ::open(hf->c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);  // the new content is on disk before it takes the name
    ::close(fd);
  }
  return ::rename(hf->c_str(), ht->c_str()) == 0;
}

bool mkdir(const std::string& dospath) {
  std::optional<std::string> hp = hostpath(dospath);
  return hp && ::mkdir(hp->c_str(), 0777) == 0;
}

bool copy(const std::string& from, const std::string& to) {
  std::optional<std::string> hf = hostpath(from);
  std::optional<std::string> ht =
      isdir(to) ? hostpath(to + "\\" + basename(from)) : hostpath(to);
  struct stat src, dst;
  if (!hf || !ht || stat(hf->c_str(), &src) != 0 || !S_ISREG(src.st_mode)) return false;
  if (stat(ht->c_str(), &dst) == 0 &&
      (S_ISDIR(dst.st_mode) || (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)))
    return false;
  // Write beside the target and rename over it, so that a running program
  // can be replaced and a failed copy leaves the old target whole.
  std::string temp = *ht + ".omxcopy";
  int in = ::open(hf->c_str(), O_RDONLY);
  if (in < 0) return false;
  int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = copybytes(in, out) && ::fchmod(out, src.st_mode & 07777) == 0;
  ok = (::close(out) == 0) && ok;
  ::close(in);
  if (ok) ok = ::rename(temp.c_str(), ht->c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace dos
