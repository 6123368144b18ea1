/*
 * Keeps the nodes in a list sorted by name, with two indexes into it, and turns the list into the
 * upload list's text. addnode looks for a place from the finger and hands the linking to insert,
 * which keeps list and indexes in step.
 */
#include "upsift/upset.h"

namespace upsift {

Node* UploadSet::insert(Iter before, Node node) {
  Iter at = nodes_.insert(before, std::move(node));
  index_.emplace(at->name, at);
  // List nodes do not move when others are added, so the stored pointer stays good.
  byname_.emplace(at->name, &*at);
  return &*at;
}

void UploadSet::near(const std::string& name) {
  auto at = index_.lower_bound(name);
  finger_ = at == index_.end() ? std::prev(nodes_.end()) : at->second;
}

Node* UploadSet::addnode(Node node) {
  if (nodes_.empty()) {
    Node* first = insert(nodes_.end(), std::move(node));
    finger_ = nodes_.begin();
    return first;
  }
  near(node.name);
  for (;;) {
    int c = node.name.compare(finger_->name);
    if (c == 0) return nullptr;
    if (c < 0) {
      if (finger_ == nodes_.begin()) return insert(finger_, std::move(node));
      --finger_;
      continue;
    }
    // On the last node next is finger_ itself, and a higher name is then linked at the end.
    Iter next = after(finger_);
    c = node.name.compare(next->name);
    if (c == 0) return nullptr;
    if (c < 0) return insert(next, std::move(node));
    if (haslast(next)) return insert(nodes_.end(), std::move(node));
    finger_ = next;
  }
}

Node* UploadSet::findcat(const Node& probe) {
  auto at = byname_.find(probe.name);
  return at == byname_.end() ? nullptr : at->second;
}

std::string writelist(const UploadSet& set, int& count) {
  std::string out;
  count = 0;
  for (const Node& node : set.nodes()) {
    if (node.deleted) continue;
    if (node.ptext) out += "P:" + *node.ptext + "\n";
    out += "F:" + node.path() + "\n";
    ++count;
    for (const std::string& d : node.desc) out += "D:" + d + "\n";
  }
  return out;
}

}  // namespace upsift
