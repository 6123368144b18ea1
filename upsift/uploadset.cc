/*
 * Holds one node per name in a hash map and turns the set into upload list text. The map has no
 * order, so inorder sorts pointers to the nodes each time it is called, and writelist walks that
 * result. The map does not move its elements as it grows, so pointers from add and find stay good.
 */
#include "upsift/uploadset.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace upsift {

UploadSet::UploadSet() = default;

Node* UploadSet::add(Node node) {
  std::string name = node.name;
  // The key is its own copy of the name, so the node keeps its name when it is moved in.
  auto [at, added] = byname_.try_emplace(std::move(name), std::move(node));
  if (!added) return nullptr;
  // Without this, mayhold would answer no for a stored name.
  filter_.add(at->first);
  return &at->second;
}

Node* UploadSet::find(const std::string& name) {
  auto at = byname_.find(name);
  return at == byname_.end() ? nullptr : &at->second;
}

namespace {

// The first eight bytes of a name as a number that orders as the bytes do
// (unsigned, a shorter name first), for sorting with few full compares.
uint64_t sortkey(const std::string& name) {
  uint64_t key = 0;
  // "AB" gives 0x4142000000000000; the zero padding puts "A" before it.
  for (size_t i = 0; i < 8; ++i)
    key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
  return key;
}

}  // namespace

std::vector<const Node*> UploadSet::inorder() const {
  std::vector<std::pair<uint64_t, const Node*>> keyed;
  keyed.reserve(byname_.size());
  for (const auto& [name, node] : byname_) keyed.emplace_back(sortkey(name), &node);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // ABCDEFGH.DOC and ABCDEFGH.TXT have equal keys and need the full compare.
    return a.first != b.first ? a.first < b.first : a.second->name < b.second->name;
  });
  std::vector<const Node*> nodes;
  nodes.reserve(keyed.size());
  for (const auto& k : keyed) nodes.push_back(k.second);
  return nodes;
}

void writelist(const UploadSet& set, int& count,
               const std::function<void(const std::string&)>& put) {
  std::string out;
  count = 0;
  for (const Node* node : set.inorder()) {
    if (node->deleted) continue;
    if (node->ptext) out.append("P:").append(*node->ptext).append("\n");
    out.append("F:").append(node->dir).append(node->name).append(node->ext).append("\n");
    ++count;
    for (const std::string& d : node->desc) out.append("D:").append(d).append("\n");
    // Tested after a whole node, so its lines stay in one piece, which may exceed kListPiece.
    if (out.size() >= kListPiece) {
      put(out);
      out.clear();
    }
  }
  if (!out.empty()) put(out);
}

std::string writelist(const UploadSet& set, int& count) {
  std::string list;
  writelist(set, count, [&list](const std::string& piece) { list += piece; });
  return list;
}

}  // namespace upsift
