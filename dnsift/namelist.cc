/*
 * Keeps entries chained in name order, with an ordered index that picks where a walk starts and a
 * hash index that answers searches. An insertion sets both walk positions, then steps until the
 * entry is linked or proves a repeat. Linking updates the chain and both indexes together, so they
 * must change only as one.
 */
#include "dnsift/namelist.h"

namespace dnsift {

namespace {

bool below(const Entry& a, const Entry& b) { return cmpname(a.name, b.name) < 0; }
bool same(const Entry& a, const Entry& b) { return cmpname(a.name, b.name) == 0; }

}  // namespace

int cmpname(const std::string& a, const std::string& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    if (d != 0) return d;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void NameList::start(Entry& e) {
  e.prev = e.next = nullptr;
  root = head = tail = finger = mate = &e;
  index_.clear();
  index_.emplace(e.name, &e);
  byname_.clear();
  // Kept sparse, so that a name not in the list mostly meets an empty bucket.
  byname_.max_load_factor(0.25f);
  byname_.emplace(e.name, &e);
}

void NameList::pickstart(const Entry& cur) {
  auto at = index_.lower_bound(cur.name);
  // With both positions on one entry there is no gap yet. Inserting D into C, M, W starts at M,
  // moves finger back to C, and the second step links D between them.
  finger = mate = at == index_.end() ? tail : at->second;
}

// Links |n| between the neighbours |lower| and |higher|, either of which
// may be none.
void NameList::link(Entry& n, Entry* lower, Entry* higher) {
  n.prev = lower;
  n.next = higher;
  if (lower) lower->next = &n;
  else head = &n;
  if (higher) higher->prev = &n;
  else tail = &n;
  index_.emplace(n.name, &n);
  byname_.emplace(n.name, &n);
}

int NameList::insertstep(Entry& n) {
  // Repeats must leave here: an equal name is below neither position, so it would fall through to
  // the upward walk.
  if (same(n, *finger) || same(n, *mate)) return 0;
  if (below(*finger, n) && below(n, *mate)) {
    link(n, finger, mate);
    return 0;
  }
  if (below(n, *finger)) {
    if (!finger->prev) {
      link(n, nullptr, finger);  // the new head
      mate = finger;
      return 0;
    }
    mate = finger;
    finger = finger->prev;
    return 1;
  }
  if (!mate->next) {
    link(n, mate, nullptr);  // the new tail
    finger = mate;
    return 0;
  }
  finger = mate;
  mate = mate->next;
  return 1;
}

void NameList::insert(Entry& n) {
  pickstart(n);
  while (insertstep(n)) {
  }
}

Entry* NameList::find(const Entry& probe) {
  auto at = byname_.find(probe.name);
  return at == byname_.end() ? nullptr : at->second;
}

}  // namespace dnsift
