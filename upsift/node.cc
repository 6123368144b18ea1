#include "upsift/node.h"

#include <cstdint>
#include <string_view>

#include "shared/words.h"

namespace upsift {

namespace {

// The archive extensions as the four bytes they are.
const uint32_t kArchives[] = {text::word4(".ZIP"), text::word4(".ARC"), text::word4(".LZH"),
                              text::word4(".ZOO")};

}  // namespace

size_t archivecut(std::string_view name) {
  if (name.size() <= 4) return name.size();
  // The four words compared all at once, without a branch for each.
  uint32_t end = text::word4(name.data() + name.size() - 4);
  bool archive = false;
  for (uint32_t ext : kArchives) archive |= end == ext;
  return name.size() - (archive ? 4 : 0);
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
