// The upload set: every file of the push list that was found, once, in
// ascending order of name (unsigned bytes; a name that begins another sorts
// first). Archives are kept by their base name, so TOOL.ZIP and TOOL.ARC
// are one file, while TOOL.TXT keeps its whole name and sorts after TOOL.
//
// Every search starts at the finger, the node where the last one ended, and
// walks one node at a time, so push lists and catalogs in name order cost
// few steps per name.
#ifndef OMBRIX_UPSIFT_UPSET_H_
#define OMBRIX_UPSIFT_UPSET_H_

#include <list>
#include <string>

#include "upsift/node.h"

namespace upsift {

class UploadSet {
 public:
  bool empty() const { return nodes_.empty(); }

  // Stores |node| in name order and gives the stored node, or nullptr when
  // a node of the same name is stored already: the first one stays and
  // |node| is dropped with its attached text.
  Node* addnode(Node node);

  // The stored node with |probe|'s name, or nullptr.
  Node* findcat(const Node& probe);

  // Puts the finger back on the first node stored.
  void rewind() { finger_ = root_; }

  // The nodes in name order.
  const std::list<Node>& nodes() const { return nodes_; }

 private:
  using Iter = std::list<Node>::iterator;

  bool haslast(Iter it) const { return std::next(it) == nodes_.end(); }
  // The node after |it|, or |it| itself when it is the last.
  Iter after(Iter it) const { return haslast(it) ? it : std::next(it); }
  Node* insert(Iter before, Node node);

  std::list<Node> nodes_;
  Iter root_;    // the first node stored
  Iter finger_;  // where the last search ended
};

// The upload list text, one "\n"-ended line each: for every node not
// deleted, in name order, a "P:" line with its attached text when it has
// one, an "F:" line with its full path and a "D:" line for each of its
// descriptions. |count| gets the number of files.
std::string writelist(const UploadSet& set, int& count);

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_UPSET_H_
