/*
 * Builds nodes for the upload set: makenode() fills one, and splitarchive() cuts its name where
 * archivecut() says.
 */
#include "upsift/node.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "shared/extensions.h"

namespace upsift {

namespace {

// The archive extensions.
constexpr std::string_view kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO"};
constexpr text::Extensions<std::size(kArchives)> kArchiveSet(kArchives);

}  // namespace

size_t archivecut(std::string_view name) {
  if (name.size() <= 4) return name.size();
  bool archive = kArchiveSet.find(name.data() + name.size() - 4) != kArchiveSet.kNone;
  // TOOL.ZIP has 8 characters, so 8 - 4 * 1 = 4 and TOOL stays.
  return name.size() - 4 * size_t{archive};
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
  // A moved-from optional still holds a value; without the reset the next file would get a text
  // too.
  held.reset();
  splitarchive(node);
  return node;
}

}  // namespace upsift
