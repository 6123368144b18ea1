// Fuzz target: DOS path translation. A path that starts at a drive's root
// must never resolve outside that root, whatever its ".." and separators.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "dos/find.h"
#include "dos/path.h"
#include "fuzz/fuzzkit.h"

namespace {

std::string root;

bool within(const std::string& path, const std::string& top) {
  return path == top || path.compare(0, top.size() + 1, top + "/") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makedrive("pathfuzz");  // removed when the run ends
  std::string sub = root + "/Telix";
  mkdir(sub.c_str(), 0755);
  setenv("OMBRIX_DRIVE_D", sub.c_str(), 1);
  if (chdir(sub.c_str()) != 0) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path(reinterpret_cast<const char*>(data), size);
  std::string hostpath;
  bool host = dos::hostpath(path, &hostpath).ok();
  char drive = dos::pathdrive(path);
  size_t at = drive ? 2 : 0;
  bool rooted = at < path.size() && (path[at] == '\\' || path[at] == '/');
  if (host && path.find('\0') == std::string::npos && (rooted || (drive && drive != 'C'))) {
    std::string top = drive == 'D' ? root + "/Telix" : root;
    if (!within(hostpath, top)) {
      std::fprintf(stderr, "escaped the drive root: %s\n", hostpath.c_str());
      abort();
    }
  }
  dos::wildmatch(path, path);
  return 0;
}
