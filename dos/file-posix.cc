#include "dos/file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "dos/path.h"
#include "dos/resolve.h"

namespace dos {

namespace {

const int kCtrlZ = 26;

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

bool copybytes(int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t got = ::read(from, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t done = 0; done < got;) {
      ssize_t w = ::write(to, buf + done, static_cast<size_t>(got - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

}  // namespace

std::unique_ptr<File> File::open(const std::string& dospath, Mode mode, bool text) {
  std::optional<std::string> hp = hostpath(dospath);
  if (!hp) return nullptr;
  struct stat st;
  if (stat(hp->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
  const char* how = "rb";
  switch (mode) {
    case Mode::read: how = "rb"; break;
    case Mode::create: how = "wb"; break;
    case Mode::append: how = "ab"; break;
    case Mode::update: how = "r+b"; break;
  }
  std::FILE* f = std::fopen(hp->c_str(), how);
  if (!f) return nullptr;
  return std::unique_ptr<File>(new File(f, text));
}

File::~File() {
  if (f_) std::fclose(f_);
}

bool File::readline(std::string& line, size_t limit) {
  line.clear();
  if (!f_ || ended_) return false;
  if (writing_) {
    std::fflush(f_);
    writing_ = false;
  }
  while (line.size() < limit) {
    int c = getc_unlocked(f_);
    if (c == EOF) break;
    if (text_ && c == kCtrlZ) {
      ended_ = true;
      break;
    }
    if (text_ && c == '\r') {
      int next = getc_unlocked(f_);
      if (next == '\n') {
        line += '\n';
        break;
      }
      if (next != EOF) ungetc(next, f_);
    }
    line += static_cast<char>(c);
    if (c == '\n') break;
  }
  return !line.empty();
}

size_t File::read(char* buf, size_t n) {
  if (!f_) return 0;
  if (writing_) {
    std::fflush(f_);
    writing_ = false;
  }
  return std::fread(buf, 1, n, f_);
}

int File::getc() {
  char c;
  return read(&c, 1) == 1 ? static_cast<unsigned char>(c) : -1;
}

void File::write(const std::string& data) {
  if (!f_) return;
  if (!writing_) {
    std::fseek(f_, 0, SEEK_CUR);  // a write after a read needs a positioning
    writing_ = true;
  }
  size_t start = 0;
  while (text_ && start < data.size()) {
    size_t nl = data.find('\n', start);
    if (nl == std::string::npos) break;
    if (std::fwrite(data.data() + start, 1, nl - start, f_) != nl - start ||
        std::fwrite("\r\n", 1, 2, f_) != 2)
      failed_ = true;
    start = nl + 1;
  }
  size_t rest = data.size() - start;
  if (rest && std::fwrite(data.data() + start, 1, rest, f_) != rest) failed_ = true;
}

bool File::seek(long offset, bool fromend) {
  if (!f_) return false;
  if (std::fseek(f_, offset, fromend ? SEEK_END : SEEK_SET) != 0) {
    if (writing_ && std::ferror(f_)) failed_ = true;
    return false;
  }
  writing_ = false;
  ended_ = false;
  return true;
}

long File::tell() { return f_ ? std::ftell(f_) : -1; }

bool File::close() {
  if (!f_) return !failed_;
  if (std::fflush(f_) != 0 || std::ferror(f_)) failed_ = true;
  if (std::fclose(f_) != 0) failed_ = true;
  f_ = nullptr;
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
