#include "upsift/node.h"

namespace upsift {

namespace {

const char* const kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO"};

bool endswith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void splitarchive(Node& node) {
  for (const std::string ext : kArchives) {
    if (node.name.size() > ext.size() && endswith(node.name, ext)) {
      node.name.resize(node.name.size() - ext.size());
      node.ext = ext;
      return;
    }
  }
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
