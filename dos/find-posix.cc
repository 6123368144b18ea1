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
  std::string name;
  while (dirent* e = readdir(d)) {
    name = e->d_name;
    if (name == "." || name == "..") continue;
    auto [at, fresh] = groups_.try_emplace(internal::upper(name), Group{name, e->d_type});
    if (fresh) continue;
    Group& g = at->second;
    g.several = true;
    if (name < g.first) {
      others_.emplace(std::move(g.first), g.type);
      g.first = std::move(name);
      g.type = e->d_type;
    } else {
      others_.emplace(std::move(name), e->d_type);
    }
  }
  closedir(d);
  listed_ = true;
}

// The listing tells the type, except of a link or where the file system
// does not say.
bool Folder::isfiletype(const std::string& name, unsigned char type) const {
  if (type == DT_REG) return true;
  if (type != DT_LNK && type != DT_UNKNOWN) return false;
  return internal::hostisfile(internal::join(hostdir_, name));
}

bool Folder::hasfile(const std::string& name) {
  if (!read_) read();
  bool component = !name.empty() && name != "." && name != "..";
  for (char c : name) component = component && c != '\\' && c != '/' && c != '\0';
  if (!listed_ || !component) return isfile(dospath_ + name);
  auto at = groups_.find(internal::upper(name));
  if (at == groups_.end()) return false;
  const Group& g = at->second;
  if (g.several && g.first != name) {  // the name as written first
    auto exact = others_.find(name);
    if (exact != others_.end()) return isfiletype(exact->first, exact->second);
  }
  return isfiletype(g.first, g.type);
}

}  // namespace dos
