#include "dos/find.h"

#include <dirent.h>

#include <algorithm>

#include "dos/file.h"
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

void Folder::read() {
  read_ = true;
  if (!hostpath(dospath_, &hostdir_).ok()) return;
  DIR* d = opendir(hostdir_.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    types_.emplace(name, e->d_type);
    auto [at, fresh] = first_.emplace(internal::upper(name), name);
    if (!fresh && name < at->second) at->second = name;
  }
  closedir(d);
  listed_ = true;
}

bool Folder::hasfile(const std::string& name) {
  if (!read_) read();
  if (!listed_ || name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("\\/\0", 3)) != std::string::npos)
    return isfile(dospath_ + name);
  auto at = types_.find(name);
  if (at == types_.end()) {
    auto folded = first_.find(internal::upper(name));
    if (folded == first_.end()) return false;
    at = types_.find(folded->second);
  }
  // The listing tells the type, except of a link or where the file system
  // does not say.
  if (at->second == DT_REG) return true;
  if (at->second != DT_LNK && at->second != DT_UNKNOWN) return false;
  return internal::hostisfile(internal::join(hostdir_, at->first));
}

}  // namespace dos
