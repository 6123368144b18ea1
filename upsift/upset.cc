#include "upsift/upset.h"

namespace upsift {

Node* UploadSet::insert(Iter before, Node node) {
  return &*nodes_.insert(before, std::move(node));
}

Node* UploadSet::addnode(Node node) {
  if (nodes_.empty()) {
    root_ = finger_ = nodes_.insert(nodes_.end(), std::move(node));
    return &*root_;
  }
  for (;;) {
    int c = node.name.compare(finger_->name);
    if (c == 0) return nullptr;
    if (c < 0) {
      if (finger_ == nodes_.begin()) return insert(finger_, std::move(node));
      --finger_;
      continue;
    }
    Iter next = after(finger_);
    c = node.name.compare(next->name);
    if (c == 0) return nullptr;
    if (c < 0) return insert(next, std::move(node));
    if (haslast(next)) return insert(nodes_.end(), std::move(node));
    finger_ = next;
  }
}

Node* UploadSet::findcat(const Node& probe) {
  if (nodes_.empty()) return nullptr;
  for (;;) {
    int c = probe.name.compare(finger_->name);
    if (c == 0) return &*finger_;
    if (c < 0) {
      if (finger_ == nodes_.begin()) return nullptr;
      --finger_;
      continue;
    }
    Iter next = after(finger_);
    c = probe.name.compare(next->name);
    if (c < 0) return nullptr;
    if (c == 0) return &*next;
    if (haslast(finger_)) return nullptr;
    finger_ = next;
  }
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
