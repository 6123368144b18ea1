// The name list: the wanted entries, looked up by name.
//
// Only |name| counts, never |ext|. The first entry of a name is the one the
// list holds; a later entry of the same name stays out of it. The list does
// not own its entries.
#ifndef OMBRIX_DNSIFT_NAMELIST_H_
#define OMBRIX_DNSIFT_NAMELIST_H_

#include <string>
#include <string_view>
#include <unordered_map>

#include "dnsift/entry.h"
#include "shared/namefilter.h"

namespace dnsift {

class NameList {
 public:
  NameList();

  // Adds |e| unless the list holds an entry of its name already.
  void insert(Entry& e);

  // The entry named |name|, or nullptr.
  Entry* find(const std::string& name) const;

  // False when the list holds no entry named |name|; true when it may.
  // Most names of a catalog or a log get their "no" here, at little cost.
  bool mayhold(std::string_view name) const { return filter_.mayhold(name); }
  // The same for a name of |n| bytes in sixteen (see text::NameFilter).
  bool mayhold(const char room[16], size_t n) const { return filter_.mayhold(room, n); }

 private:
  std::unordered_map<std::string, Entry*> byname_;
  text::NameFilter filter_;  // every name in the list
};

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_NAMELIST_H_
