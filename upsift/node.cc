#include "upsift/node.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace upsift {

namespace {

// The archive extensions as the four bytes they are.
uint32_t word(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
const uint32_t kArchives[] = {word(".ZIP"), word(".ARC"), word(".LZH"), word(".ZOO")};

}  // namespace

size_t archivecut(std::string_view name) {
  if (name.size() <= 4) return name.size();
  uint32_t end = word(name.data() + name.size() - 4);
  for (uint32_t ext : kArchives)
    if (end == ext) return name.size() - 4;
  return name.size();
}

void splitarchive(Node& node) {
  size_t cut = archivecut(node.name);
  if (cut == node.name.size()) return;
  node.ext.assign(node.name, cut);
  node.name.resize(cut);
}

Node makenode(const std::string& namepart, const std::string& dirpart,
              std::optional<std::string>& held) {
  Node node;
  node.name = namepart;
  node.dir = dirpart;
  node.ptext = std::move(held);
  held.reset();
  splitarchive(node);
  return node;
}

}  // namespace upsift
