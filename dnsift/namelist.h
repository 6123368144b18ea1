// The name list: the wanted entries doubly linked in ascending order of
// their names. Insertion walks from the entry nearest the new name; a
// search takes its entry from a hash index of the names.
//
// Names compare as byte strings, byte by byte as unsigned values, a name
// that begins another being the lower; only |name| counts, never |ext|.
// Every entry in the list has a name of its own; entries are never
// unlinked. The list does not own its entries.
#ifndef OMBRIX_DNSIFT_NAMELIST_H_
#define OMBRIX_DNSIFT_NAMELIST_H_

#include <map>
#include <string>
#include <unordered_map>

#include "dnsift/entry.h"

namespace dnsift {

// <0, 0 or >0 as |a| is lower than, equal to or higher than |b|.
int cmpname(const std::string& a, const std::string& b);

struct NameList {
  Entry* root = nullptr;    // the entry that started the list
  Entry* head = nullptr;    // the lowest name
  Entry* tail = nullptr;    // the highest name
  Entry* finger = nullptr;  // where the last walk ended
  Entry* mate = nullptr;    // the second walk position

  bool empty() const { return root == nullptr; }

  // Starts an empty list with |e| alone.
  void start(Entry& e);

  // Sets |finger| and |mate| to the start for |cur|: the entry with the
  // lowest name not below |cur|'s, or |tail| when every name is below it,
  // found through an index of the names. Every walk from there ends within
  // two steps, whatever the order of the names, so a long list read in
  // order costs no more per name than a short one. Where a walk starts
  // never changes what it finds or where it links. Needs a started list.
  void pickstart(const Entry& cur);

  // One step of inserting |n| from the walk position. 1 while it must be
  // called again; 0 once |n| is linked in, or is not because its name is in
  // the list already.
  int insertstep(Entry& n);

  // Inserts |n| into a started list: pickstart(), then insertstep() to the end.
  void insert(Entry& n);

  // The entry with the name of |probe|, or nullptr; nothing is found in an
  // empty list. Taken at once from a hash index of the names, with no walk:
  // most names that a catalog or a log holds are not in the list.
  Entry* find(const Entry& probe);

 private:
  void link(Entry& n, Entry* lower, Entry* higher);

  std::map<std::string, Entry*> index_;  // every linked entry by name, in order
  std::unordered_map<std::string, Entry*> byname_;  // the same, for find()
};

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_NAMELIST_H_
