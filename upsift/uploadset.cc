#include "upsift/uploadset.h"

#include <algorithm>

namespace upsift {

// Most names of a catalog are not in the set; kept sparse, the index
// mostly meets an empty bucket for them.
UploadSet::UploadSet() { byname_.max_load_factor(0.25f); }

Node* UploadSet::add(Node node) {
  std::string name = node.name;
  auto [at, added] = byname_.try_emplace(std::move(name), std::move(node));
  if (!added) return nullptr;
  filter_.add(at->first);
  return &at->second;
}

Node* UploadSet::find(const std::string& name) {
  auto at = byname_.find(name);
  return at == byname_.end() ? nullptr : &at->second;
}

std::vector<const Node*> UploadSet::inorder() const {
  std::vector<const Node*> nodes;
  nodes.reserve(byname_.size());
  for (const auto& [name, node] : byname_) nodes.push_back(&node);
  std::sort(nodes.begin(), nodes.end(),
            [](const Node* a, const Node* b) { return a->name < b->name; });
  return nodes;
}

std::string writelist(const UploadSet& set, int& count) {
  std::string out;
  count = 0;
  for (const Node* node : set.inorder()) {
    if (node->deleted) continue;
    if (node->ptext) out += "P:" + *node->ptext + "\n";
    out += "F:" + node->path() + "\n";
    ++count;
    for (const std::string& d : node->desc) out += "D:" + d + "\n";
  }
  return out;
}

}  // namespace upsift
