#include "dos/find.h"

#include <dirent.h>

#include <algorithm>

#include "dos/path.h"
#include "dos/internal/resolve.h"

namespace dos {

std::vector<std::string> findfiles(const std::string& pattern) {
  size_t cut = pattern.find_last_of("\\/:");
  std::string dir = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string wild = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  // "C:\X\" names the folder X; a bare "C:" the drive's current folder.
  if (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/') &&
      dir[dir.size() - 2] != ':')
    dir.pop_back();
  std::string hostdir;
  std::vector<std::string> found;
  if (!hostpath(dir, &hostdir).ok()) return found;
  DIR* d = opendir(hostdir.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.empty() || name[0] == '.') continue;
    if (!wildmatch(wild, name)) continue;
    if (internal::hostisfile(internal::join(hostdir, name))) found.push_back(name);
  }
  closedir(d);
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    std::string ua = internal::upper(a), ub = internal::upper(b);
    return ua != ub ? ua < ub : a < b;
  });
  return found;
}

}  // namespace dos
