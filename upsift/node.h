// A file of the push list, or a name from the catalog, as the upload set
// keeps it.
#ifndef OMBRIX_UPSIFT_NODE_H_
#define OMBRIX_UPSIFT_NODE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace upsift {

// The longest file name a node holds.
constexpr size_t kNameLimit = 12;

struct Node {
  std::string name;  // upper case; for an archive the part before its ext
  std::string ext;   // ".ZIP", ".ARC", ".LZH" or ".ZOO" for an archive
  std::string dir;   // where the file was found, ending in a backslash
  bool deleted = false;              // the catalog lists it already
  std::optional<std::string> ptext;  // the attached text, possibly empty
  std::vector<std::string> desc;     // the description lines, in order

  // The file's full path.
  std::string path() const { return dir + name + ext; }
};

// Splits an archive extension off |node|'s name: a name that ends in ".ZIP",
// ".ARC", ".LZH" or ".ZOO" after at least one character keeps the part
// before it, and the extension goes into |ext|. Any other name stays whole,
// so A.ZIPPER and .ZIP are not split.
void splitarchive(Node& node);

// The length of the part of |name| that splitarchive() keeps: less than
// the whole for an archive.
size_t archivecut(std::string_view name);

// A node for the file |namepart| found in |dirpart|: the archive split done,
// and the held attached text taken over (|held| is left empty).
Node makenode(const std::string& namepart, const std::string& dirpart,
              std::optional<std::string>& held);

}  // namespace upsift

#endif  // OMBRIX_UPSIFT_NODE_H_
