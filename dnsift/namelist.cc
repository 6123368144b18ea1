#include "dnsift/namelist.h"

namespace dnsift {

// Most names that a catalog or a log holds are not in the list; kept
// sparse, the index mostly meets an empty bucket for them.
NameList::NameList() { byname_.max_load_factor(0.25f); }

void NameList::insert(Entry& e) {
  if (byname_.emplace(e.name, &e).second) filter_.add(e.name);
}

Entry* NameList::find(const std::string& name) const {
  auto at = byname_.find(name);
  return at == byname_.end() ? nullptr : at->second;
}

}  // namespace dnsift
