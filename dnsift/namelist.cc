#include "dnsift/namelist.h"

#include <algorithm>

namespace dnsift {

namespace {

int firstcode(const Entry& e) {
  return e.name.empty() ? 0 : static_cast<unsigned char>(e.name[0]);
}

int distance(const Entry& a, const Entry& b) {
  int d = firstcode(a) - firstcode(b);
  return d < 0 ? -d : d;
}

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
}

void NameList::pickstart(const Entry& cur) {
  int toroot = distance(cur, *root), tohead = distance(cur, *head);
  int totail = distance(cur, *tail), tofinger = distance(cur, *finger);
  int least = std::min(std::min(toroot, tohead), std::min(totail, tofinger));
  Entry* pick = finger;
  if (toroot == least) pick = root;
  else if (tohead == least) pick = head;
  else if (totail == least) pick = tail;
  finger = mate = pick;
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
}

int NameList::insertstep(Entry& n) {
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

int NameList::findstep(const Entry& probe, Entry*& hit) {
  if (same(probe, *finger)) {
    hit = finger;
    return 0;
  }
  if (same(probe, *mate)) {
    hit = mate;
    return 0;
  }
  if (below(probe, *finger) != below(probe, *mate)) return 0;  // between them
  if (below(probe, *finger)) {
    Entry* lower = mate->prev;
    finger = mate;
    if (!lower) return 0;
    mate = lower;
    return 1;
  }
  if (!mate->next) return 0;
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
  if (empty()) return nullptr;
  Entry* hit = nullptr;
  pickstart(probe);
  while (findstep(probe, hit)) {
  }
  return hit;
}

}  // namespace dnsift
