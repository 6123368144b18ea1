// Fuzz target: a whole PUSH.LST through the push list reader, then the same
// bytes as the BBS's catalog, then the upload list.
//
// The drive holds an upload and a download folder with a few files (and a
// folder named like an archive). Checked:
// - every line read holds at most 159 characters, no zero byte, and no
//   blank end unless it is one byte long;
// - classify(): a file line's content is the visible bytes after the first
//   colon, folded; any other line with a colon gives the text after it
//   unchanged; only a P or N line replaces the held text;
// - the upload set: names strictly ascending, each at most 12 bytes with
//   its extension, folded, a name of its own (not ending in an empty
//   component, "." or ".."); an extension split off only
//   where it ends the name; each node's path a plain file that exists, its
//   folder ending in a backslash and within 59 bytes;
// - the catalog pass marks exactly the stored files without an attached
//   text whose name a catalog line gives;
// - the upload list names each file left, in order, with its P:, F: and D:
//   lines; nothing in the drive changes and nothing is written beside it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "dos/file.h"
#include "fuzz/fuzzkit.h"
#include "shared/text.h"
#include "upsift/catalog.h"
#include "upsift/config.h"
#include "upsift/lines.h"
#include "upsift/node.h"
#include "upsift/reader.h"
#include "upsift/uploadset.h"

namespace {

std::string root;
std::map<std::string, std::string> layout;
const upsift::Dirs kDirs = {"C:\\DOWN\\", "C:\\UP\\"};
const char* const kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO"};

bool folded(const std::string& s) {
  for (char c : s)
    if (text::upchar(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c)) return false;
  return true;
}

void checkline(const std::string& line) {
  if (line.size() > upsift::kLineLimit || line.find('\0') != std::string::npos)
    fuzzkit::fail("line too long or with a zero byte");
  if (line.size() > 1 && static_cast<unsigned char>(line.back()) <= 32) fuzzkit::fail("line end not cut");
}

void checkclassify(const std::string& line) {
  std::string content = line;
  std::optional<std::string> held = std::string("held");
  upsift::Kind kind = upsift::classify(content, held);
  size_t colon = line.find(':');
  if (colon == std::string::npos) {
    if (kind != upsift::Kind::other || content != line || held != "held") fuzzkit::fail("line without a colon");
    return;
  }
  size_t i = 0;
  while (i < colon && static_cast<unsigned char>(line[i]) <= 32) ++i;
  char c = static_cast<char>(text::upchar(static_cast<unsigned char>(line[i])));
  std::string after = line.substr(colon + 1);
  if (c == 'F') {
    std::string visible;
    for (char b : after)
      if (static_cast<unsigned char>(b) > 32) visible += b;
    text::upstring(visible);
    if (kind != upsift::Kind::file || content != visible) fuzzkit::fail("file line content");
    return;
  }
  if (content != after || kind != (c == 'D' ? upsift::Kind::description : upsift::Kind::other))
    fuzzkit::fail("line content after the colon");
  bool attached = c == 'P' || c == 'N';
  if (held != (attached ? after : std::string("held"))) fuzzkit::fail("held text");
}

void checknode(const upsift::Node& n) {
  if (n.name.empty() || n.name.size() + n.ext.size() > upsift::kNameLimit)
    fuzzkit::fail("node name length");
  if (!folded(n.name + n.ext)) fuzzkit::fail("node name not folded");
  std::string whole = n.name + n.ext;
  std::string last = whole.substr(whole.find_last_of('/') + 1);
  if (last.empty() || last == "." || last == "..") fuzzkit::fail("node name is no name of its own");
  bool known = n.ext.empty();
  for (const char* ext : kArchives) known = known || n.ext == ext;
  if (!known) fuzzkit::fail("unknown extension");
  if (n.dir.empty() || n.dir.back() != '\\' || n.dir.size() > upsift::kDirLimit)
    fuzzkit::fail("node folder");
  if (!dos::isfile(n.path())) fuzzkit::fail("node names no plain file");
}

void checkset(const upsift::UploadSet& set) {
  const upsift::Node* last = nullptr;
  for (const upsift::Node* n : set.inorder()) {
    checknode(*n);
    if (last && !(last->name < n->name)) fuzzkit::fail("names not strictly ascending");
    last = n;
  }
}

// The names that the catalog |bytes| gives, read here with the program's
// own catname() and archive split.
std::set<std::string> catalognames(const std::string& bytes) {
  std::set<std::string> names;
  std::optional<std::string> none;
  for (const std::string& piece : fuzzkit::pieces(bytes, upsift::kLineLimit)) {
    std::string line = piece.substr(0, piece.find('\0'));
    text::trimend(line);
    if (upsift::catname(line)) names.insert(upsift::makenode(line, "", none).name);
  }
  return names;
}

void checkmarks(const upsift::UploadSet& set, const std::string& bytes) {
  std::set<std::string> listed = catalognames(bytes);
  for (const upsift::Node* n : set.inorder())
    if (n->deleted != (!n->ptext && listed.count(n->name) > 0)) fuzzkit::fail("catalog mark");
}

void checklist(const upsift::UploadSet& set) {
  int count = 0;
  std::string want;
  int left = 0;
  for (const upsift::Node* n : set.inorder()) {
    if (n->deleted) continue;
    ++left;
    if (n->ptext) want += "P:" + *n->ptext + "\n";
    want += "F:" + n->dir + n->name + n->ext + "\n";
    for (const std::string& d : n->desc) want += "D:" + d + "\n";
  }
  if (upsift::writelist(set, count) != want || count != left) fuzzkit::fail("upload list");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makequietdrive("pushlistfuzz");
  for (const char* f : {"UP/TOOL.ZIP", "UP/README.TXT", "UP/NOTE", "DOWN/TOOL.ZIP", "DOWN/GAME.ARC",
                        "DOWN/A.ZIP", "DOWN/X.ZIP.ZOO", "DOWN/caf\x82.lzh", "OTHER/B.ZOO"})
    fuzzkit::put(root, f, f);
  fuzzkit::put(root, "UP/DIR.ZIP/INSIDE", "");
  layout = fuzzkit::snapshot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto lines = fuzzkit::putopen(root, "PUSH.LST", bytes);
  upsift::LineReader reader(*lines);
  for (std::string line; reader.readline(line);) {
    checkline(line);
    checkclassify(line);
  }

  auto push = fuzzkit::openread("PUSH.LST");
  upsift::LineReader pushlines(*push);
  upsift::PushReader pr(pushlines, kDirs);
  upsift::UploadSet set;
  bool any = upsift::readpushlist(pr, set);
  if (any == set.empty()) fuzzkit::fail("found files and the set disagree");
  checkset(set);
  if (!set.empty()) {
    auto cat = fuzzkit::openread("PUSH.LST");
    upsift::LineReader catlines(*cat);
    upsift::markcatalogued(catlines, set);
    checkmarks(set, bytes);
  }
  checklist(set);

  auto files = fuzzkit::snapshot(root);
  files.erase("PUSH.LST");
  if (files != layout || !fuzzkit::outside(root).empty()) fuzzkit::fail("a file was written");
  return 0;
}
