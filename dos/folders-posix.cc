// Case-insensitive look-ups in host folders, with the folders' listings kept
// so that many look-ups in one folder read it once.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <map>
#include <unordered_map>

#include "dos/internal/resolve.h"

namespace dos {
namespace internal {

namespace {

// One folder's names: for each name folded to upper case, the first entry
// in byte order that folds to it.
struct Listing {
  timespec mtime{};
  std::unordered_map<std::string, std::string> first;
};

bool same(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A listing read at |when| may be kept, for a folder named from the root (a
// relative name would change its meaning with the current directory), when
// the folder's last change lies two seconds or more before |when|: any
// later change then gives the folder a newer modification time, even on a
// file system that keeps times in steps of two seconds (FAT).
bool settled(const timespec& mtime, const timespec& when) {
  return when.tv_sec - mtime.tv_sec > 2 ||
         (when.tv_sec - mtime.tv_sec == 2 && when.tv_nsec >= mtime.tv_nsec);
}

bool readlisting(const std::string& dir, Listing& l) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    auto [at, fresh] = l.first.emplace(upper(n), n);
    if (!fresh && n < at->second) at->second = n;
  }
  closedir(d);
  return true;
}

std::map<std::string, Listing>& kept() {
  static std::map<std::string, Listing> listings;
  return listings;
}

}  // namespace

std::optional<std::string> matchincase(const std::string& dir, const std::string& name) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) return std::nullopt;
  auto k = kept().find(dir);
  Listing fresh;
  const Listing* l = nullptr;
  if (k != kept().end() && same(k->second.mtime, st.st_mtim)) {
    l = &k->second;
  } else {
    if (k != kept().end()) kept().erase(k);
    fresh.mtime = st.st_mtim;
    timespec when;
    clock_gettime(CLOCK_REALTIME, &when);
    if (!readlisting(dir, fresh)) return std::nullopt;
    if (!dir.empty() && dir[0] == '/' && settled(fresh.mtime, when))
      l = &kept().emplace(dir, std::move(fresh)).first->second;
    else
      l = &fresh;
  }
  auto hit = l->first.find(upper(name));
  if (hit == l->first.end()) return std::nullopt;
  return hit->second;
}

}  // namespace internal
}  // namespace dos
