/*
 * Builds nodes afresh with makenode() or in place with refill(); both end in splitarchive(), so
 * push list and catalog names split alike and can be matched.
 */
#include "upsift/node.h"

#include <string_view>

namespace upsift {

namespace {

const std::string_view kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO"};

bool endswith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void splitarchive(Node& node) {
  for (std::string_view ext : kArchives) {
    if (node.name.size() > ext.size() && endswith(node.name, ext)) {
      node.name.resize(node.name.size() - ext.size());
      node.ext.assign(ext);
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
  // A moved-from optional still counts as holding a value; without the reset the next node would
  // get an attached text too.
  held.reset();
  splitarchive(node);
  return node;
}

void refill(Node& node, const std::string& namepart) {
  node.name = namepart;
  // splitarchive() sets ext only on a match, so an old extension would otherwise stay.
  node.ext.clear();
  node.dir.clear();
  node.deleted = false;
  node.ptext.reset();
  node.desc.clear();
  splitarchive(node);
}

}  // namespace upsift
