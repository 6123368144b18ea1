// The upload set: every file of the push list that was found, once, in
// ascending order of name (unsigned bytes; a name that begins another sorts
// first). Archives are kept by their base name, so TOOL.ZIP and TOOL.ARC
// are one file, while TOOL.TXT keeps its whole name and sorts after TOOL.
//
// Adding a node walks one node at a time from the finger. An ordered index
// of the names puts the finger next to the name before each walk, so that
// every walk ends within two steps, in name order or not: where a walk
// starts never changes where it links. Finding a name needs no walk: a hash
// index of the names gives the node with exactly that name, which is what
// a catalog of a million names, most of them not in the set, asks for.
#ifndef OMBRIX_UPSIFT_UPSET_H_
#define OMBRIX_UPSIFT_UPSET_H_

#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "upsift/node.h"

namespace upsift {

class UploadSet {
 public:
  // The hash index is kept sparse: a name not in the set, as most catalog
  // names are, then mostly meets an empty bucket.
  UploadSet() { byname_.max_load_factor(0.25f); }

  bool empty() const { return nodes_.empty(); }

  // Stores |node| in name order and gives the stored node, or nullptr when
  // a node of the same name is stored already: the first one stays and
  // |node| is dropped with its attached text.
  Node* addnode(Node node);

  // The stored node with |probe|'s name, or nullptr.
  Node* findcat(const Node& probe);

  // The nodes in name order.
  const std::list<Node>& nodes() const { return nodes_; }

 private:
  using Iter = std::list<Node>::iterator;

  bool haslast(Iter it) const { return std::next(it) == nodes_.end(); }
  // The node after |it|, or |it| itself when it is the last.
  Iter after(Iter it) const { return haslast(it) ? it : std::next(it); }
  Node* insert(Iter before, Node node);
  // Puts the finger on the lowest node not below |name|, or the last node.
  void near(const std::string& name);

  std::list<Node> nodes_;
  std::map<std::string, Iter> index_;  // every node by name, in order
  std::unordered_map<std::string, Node*> byname_;  // every node by name
  Iter finger_;  // where the last search ended
};

// The upload list text, one "\n"-ended line each: for every node not
// deleted, in name order, a "P:" line with its attached text when it has
// one, an "F:" line with its full path and a "D:" line for each of its
// descriptions. |count| gets the number of files.
std::string writelist(const UploadSet& set, int& count);

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_UPSET_H_
