#include "dos/find.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>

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

namespace {

// The eight bytes of |w| with a-z made A-Z: a byte below 128 whose low
// seven bits reach "a" but not past "z" loses the bit of 32.
uint64_t upper8(uint64_t w) {
  const uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  uint64_t low7 = w & ~highs;
  uint64_t froma = low7 + ones * (128 - 'a');
  uint64_t pastz = low7 + ones * (128 - 'z' - 1);
  uint64_t lower = froma & ~pastz & ~w & highs;
  return w - (lower >> 2);
}

// The hash of |name| with A-Z and a-z folded alike, eight bytes at a time.
uint32_t foldedhash(std::string_view name) {
  const uint64_t k = 0x9E3779B97F4A7C15ull;
  uint64_t h = name.size();
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, name.data() + i, 8);
    h = (h ^ upper8(w)) * k;
  }
  uint64_t rest = 0;
  std::memcpy(&rest, name.data() + i, name.size() - i);
  h = (h ^ upper8(rest)) * k;
  return static_cast<uint32_t>(h >> 32);
}

bool foldedequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (internal::upper(a[i]) != internal::upper(b[i])) return false;
  return true;
}

}  // namespace

void Folder::read() {
  read_ = true;
  if (!hostpath(dospath_, &hostdir_).ok()) return;
  DIR* d = opendir(hostdir_.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    entries_.push_back({static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size()),
                        foldedhash(name), e->d_type});
    names_ += name;
  }
  closedir(d);
  // At most half the slots taken, so that the walks stay short.
  size_t size = 16;
  while (size < 2 * entries_.size()) size *= 2;
  slots_.assign(size, Slot{0, 0});
  for (size_t k = 0; k < entries_.size(); ++k) {
    size_t i = entries_[k].hash & (size - 1);
    while (slots_[i].entry != 0) i = (i + 1) & (size - 1);
    slots_[i] = Slot{entries_[k].hash, static_cast<uint32_t>(k + 1)};
  }
  listed_ = true;
}

// The listing tells the type, except of a link or where the file system
// does not say.
bool Folder::isfiletype(std::string_view name, unsigned char type) const {
  if (type == DT_REG) return true;
  if (type != DT_LNK && type != DT_UNKNOWN) return false;
  return internal::hostisfile(internal::join(hostdir_, std::string(name)));
}

bool Folder::hasfile(const std::string& name) {
  if (!read_) read();
  bool component = !name.empty() && name != "." && name != "..";
  for (char c : name) component = component && c != '\\' && c != '/' && c != '\0';
  if (!listed_ || !component) return isfile(dospath_ + name);
  // The name as written, else the first in byte order that folds alike.
  uint32_t hash = foldedhash(name);
  const Entry* first = nullptr;
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].entry != 0; i = (i + 1) & mask) {
    if (slots_[i].hash != hash) continue;
    const Entry& e = entries_[slots_[i].entry - 1];
    if (!foldedequal(nameof(e), name)) continue;
    if (nameof(e) == name) return isfiletype(name, e.type);
    if (!first || nameof(e) < nameof(*first)) first = &e;
  }
  return first && isfiletype(nameof(*first), first->type);
}

}  // namespace dos
