// Fuzz target: the catalog name rule and the archive split of the file
// nodes, over every line of a catalog.
//
// The input is read as a DOS text file in pieces of at most 159 characters,
// each up to a zero byte and with its blank end cut, as the catalog pass
// reads its lines. Checked: a line that names a file has, at offset 0, 1 or
// 2 (never after a blank or "(" there), a run of 1 to 12 bytes from 33 to
// 161 that ends the line or is followed by a byte up to 32; the name is
// that run folded, holds only folded bytes, and has its first "." among
// its last four bytes. makenode() on the name splits off ".ZIP", ".ARC",
// ".LZH" or ".ZOO" only where it ends a longer name, keeps name and
// extension together equal to the name, and takes over the held text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzzkit.h"
#include "shared/text.h"
#include "upsift/catalog.h"
#include "upsift/lines.h"
#include "upsift/node.h"

namespace {

const char* const kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO"};

unsigned char byte(const std::string& s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

bool folded(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (text::upchar(byte(s, i)) != byte(s, i)) return false;
  return true;
}

// True when a run that folds to |name| stands at |s| in |line| and ends
// there.
bool runat(const std::string& line, size_t s, const std::string& name) {
  if (s > 2 || byte(line, s) == ' ' || byte(line, s) == '(') return false;
  std::string run = line.substr(std::min(s, line.size()), name.size());
  for (size_t i = 0; i < run.size(); ++i)
    if (byte(run, i) <= 32 || byte(run, i) > 161) return false;
  text::upstring(run);
  return run == name && byte(line, s + name.size()) <= 32;
}

void checkname(const std::string& line, const std::string& name) {
  if (name.empty() || name.size() > upsift::kNameLimit || !folded(name))
    fuzzkit::fail("catalog name length or folding");
  if (!runat(line, 0, name) && !runat(line, 1, name) && !runat(line, 2, name))
    fuzzkit::fail("catalog name is no run of the line");
  size_t dot = name.find('.');
  if (dot == std::string::npos || dot + 4 < name.size()) fuzzkit::fail("catalog name's point");
}

bool endswith(const std::string& s, const std::string& end) {
  return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void checksplit(const std::string& name) {
  std::optional<std::string> held = std::string("text");
  upsift::Node n = upsift::makenode(name, "C:\\UP\\", held);
  if (held || n.ptext != "text" || n.dir != "C:\\UP\\") fuzzkit::fail("node fields");
  if (n.name + n.ext != name) fuzzkit::fail("split lost bytes");
  const char* want = "";
  for (const char* ext : kArchives)
    if (!*want && endswith(name, ext)) want = ext;
  if (n.ext != want) fuzzkit::fail("archive split not where the extension ends the name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& piece : fuzzkit::pieces(bytes, upsift::kLineLimit)) {
    std::string line = piece.substr(0, piece.find('\0'));
    text::trimend(line);
    std::string name = line;
    checksplit(line);
    if (!upsift::catname(name)) continue;
    checkname(line, name);
    checksplit(name);
  }
  return 0;
}
