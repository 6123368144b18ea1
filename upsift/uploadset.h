// The upload set: every file of the push list that was found, once.
// Archives are kept by their base name, so TOOL.ZIP and TOOL.ARC are one
// file, while TOOL.TXT keeps its whole name. The first file of a name is
// the one kept.
#ifndef OMBRIX_UPSIFT_UPLOADSET_H_
#define OMBRIX_UPSIFT_UPLOADSET_H_

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shared/namefilter.h"
#include "upsift/node.h"

namespace upsift {

class UploadSet {
 public:
  UploadSet();

  bool empty() const { return byname_.empty(); }

  // Stores |node| and gives the stored node, or nullptr when a node of the
  // same name is stored already: the first one stays and |node| is dropped
  // with its attached text.
  Node* add(Node node);

  // The stored node named |name|, or nullptr.
  Node* find(const std::string& name);

  // False when no stored node is named |name|; true when one may be. Most
  // names of a catalog get their "no" here, at little cost.
  bool mayhold(std::string_view name) const { return filter_.mayhold(name); }
  // The same for a name of |n| bytes in sixteen (see text::NameFilter).
  bool mayhold(const char room[16], size_t n) const { return filter_.mayhold(room, n); }

  // The stored nodes in ascending order of name: unsigned bytes, a name
  // that begins another sorting first (TOOL before TOOL.TXT).
  std::vector<const Node*> inorder() const;

 private:
  std::unordered_map<std::string, Node> byname_;
  text::NameFilter filter_;  // every name stored
};

// The upload list text, one "\n"-ended line each: for every node not
// deleted, in name order, a "P:" line with its attached text when it has
// one, an "F:" line with its full path and a "D:" line for each of its
// descriptions. |count| gets the number of files.
std::string writelist(const UploadSet& set, int& count);

// About how much of the list each call of |put| below is given.
constexpr size_t kListPiece = 1 << 16;

// The same text, given to |put| in order in pieces of about kListPiece
// bytes, whole lines each, so that a long list is never held whole.
void writelist(const UploadSet& set, int& count,
               const std::function<void(const std::string&)>& put);

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_UPLOADSET_H_
