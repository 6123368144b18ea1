// ombrixfloor: the least I/O that one program's work needs, as a baseline
// measured beside the program. It does no work on the bytes beyond
// finding their line ends; what it reads and writes is named on its
// command line:
//
//   ombrixfloor [-r FILE]... [-l DIR]... [-o BYTES] [-a FILE BYTES]...
//               [-w FILE BYTES]... [-W FILE BYTES]...
//
//   -r FILE        read FILE in 256 KiB blocks, each block scanned once for
//                  its line ends
//   -l DIR         list the folder DIR once: its entries' types from the
//                  listing, a stat only for links and unknown types
//   -o BYTES       write BYTES bytes to standard output
//   -a FILE BYTES  append BYTES bytes to FILE (created when missing)
//   -w FILE BYTES  create FILE with BYTES bytes
//   -W FILE BYTES  write BYTES bytes under a temporary name beside FILE,
//                  fsync it, rename it over FILE and fsync the folder, as
//                  the programs replace a file
//
// The steps run in the order given; writes go out in 256 KiB blocks. It
// prints nothing and exits 0, or 1 with a message when a step fails.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const size_t kBlock = 1 << 18;
std::vector<char> block(kBlock, 'x');
size_t lineends = 0;  // kept, so that the scan is not optimized away

bool fail(const std::string& what) {
  std::fprintf(stderr, "ombrixfloor: %s: %s\n", what.c_str(), std::strerror(errno));
  return false;
}

bool readfile(const char* path) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(path);
  for (;;) {
    ssize_t got = ::read(fd, block.data(), kBlock);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(path);
    if (got == 0) break;
    const char* p = block.data();
    const char* end = p + got;
    while (const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
      ++lineends;
      p = static_cast<const char*>(nl) + 1;
    }
  }
  ::close(fd);
  return true;
}

bool listdir(const char* path) {
  DIR* d = ::opendir(path);
  if (!d) return fail(path);
  std::string dir = std::string(path) + "/";
  while (dirent* e = ::readdir(d)) {
    if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
    struct stat st;
    ::stat((dir + e->d_name).c_str(), &st);
  }
  ::closedir(d);
  return true;
}

bool writeall(int fd, size_t bytes, const std::string& what) {
  while (bytes > 0) {
    size_t n = bytes < kBlock ? bytes : kBlock;
    ssize_t w = ::write(fd, block.data(), n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return fail(what);
    bytes -= static_cast<size_t>(w);
  }
  return true;
}

// Syncs the folder that holds |path|, so that a rename in it is kept.
bool syncfolder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(folder);
  bool ok = ::fsync(fd) == 0 || fail(folder);
  ::close(fd);
  return ok;
}

bool writefile(const std::string& path, size_t bytes, int flags, bool replace) {
  std::string target = replace ? path + ".floor" : path;
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
  if (fd < 0) return fail(target);
  bool ok = writeall(fd, bytes, target);
  if (ok && replace && ::fsync(fd) != 0) ok = fail(target);
  if (::close(fd) != 0 && ok) ok = fail(target);
  if (ok && replace && ::rename(target.c_str(), path.c_str()) != 0) ok = fail(path);
  if (ok && replace) ok = syncfolder(path);
  return ok;
}

size_t count(const char* text) { return static_cast<size_t>(std::strtoull(text, nullptr, 10)); }

}  // namespace

int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    std::string flag = argv[k];
    int need = (flag == "-r" || flag == "-l" || flag == "-o") ? 1 : 2;
    if (k + need >= argc) {
      std::fprintf(stderr, "ombrixfloor: %s needs %d argument(s)\n", flag.c_str(), need);
      return 2;
    }
    bool ok;
    if (flag == "-r") ok = readfile(argv[k + 1]);
    else if (flag == "-l") ok = listdir(argv[k + 1]);
    else if (flag == "-o") ok = writeall(1, count(argv[k + 1]), "standard output");
    else if (flag == "-a") ok = writefile(argv[k + 1], count(argv[k + 2]), O_APPEND, false);
    else if (flag == "-w") ok = writefile(argv[k + 1], count(argv[k + 2]), O_TRUNC, false);
    else if (flag == "-W") ok = writefile(argv[k + 1], count(argv[k + 2]), O_TRUNC, true);
    else {
      std::fprintf(stderr, "ombrixfloor: unknown step %s\n", flag.c_str());
      return 2;
    }
    if (!ok) return 1;
    k += need;
  }
  return lineends == static_cast<size_t>(-1) ? 1 : 0;
}
