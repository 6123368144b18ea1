// Fuzz target: KOVANT.BBS, the companion program's table of list names,
// and the search for the request files of the list it names.
//
// The input is a first line, the BBS name (its key is made as the run makes
// it), then the bytes of KOVANT.BBS. Checked against a reading done here on
// its own: the list name is that of the first line (in pieces of at most
// 143 characters, each up to a zero byte) that is 3 bytes or longer, no ";"
// comment, holds an "=", and whose letters left of it agree with the key
// over the shorter of the two; an empty name gives none, and a name over 9
// bytes, with "\", "/", ":", "*" or "?", or of dots only is refused. A name
// given is folded and has no blank at either end. The request-file search
// for a plain name finds only <name>.D* files in the list's folder, and
// nothing is written anywhere.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dnsift/companion.h"
#include "dnsift/entry.h"
#include "fuzz/fuzzkit.h"
#include "shared/text.h"

namespace {

std::string root;

struct Expected {
  std::optional<std::string> name;
  bool refused = false;
};

size_t firstword(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
  return i;
}

// The list name that |line| gives for |key|, or nothing when it does not
// match.
std::optional<std::string> linename(std::string line, const std::string& key) {
  if (line.size() < 3) return std::nullopt;
  size_t i = firstword(line), e = line.find('=');
  if ((i < line.size() && line[i] == ';') || e == std::string::npos) return std::nullopt;
  for (char& c : line)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  size_t k = 0;
  for (size_t j = i; j < e && k < key.size(); ++j) {
    if (line[j] < 'A' || line[j] > 'Z') continue;
    if (line[j] != key[k++]) return std::nullopt;
  }
  std::string candidate = dnsift::copyname(line.substr(e + 1));
  return candidate.substr(firstword(candidate));
}

Expected expected(const std::string& bytes, const std::string& key) {
  Expected x;
  for (const std::string& piece : fuzzkit::pieces(bytes, 143)) {
    std::optional<std::string> name = linename(piece.substr(0, piece.find('\0')), key);
    if (!name) continue;
    if (name->empty()) return x;
    bool dots = name->find_first_not_of('.') == std::string::npos;
    x.refused = name->size() > 9 || dots || name->find_first_of("\\/:*?") != std::string::npos;
    if (!x.refused) x.name = name;
    return x;
  }
  return x;
}

bool plain(const std::string& name) {
  for (char c : name)
    if (c <= 32 || c == '.' || static_cast<unsigned char>(c) > 126) return false;
  return true;
}

// Lays out request files beside others and checks that the search finds
// just the one for |name|.
void checkrequests(const std::string& name) {
  fuzzkit::put(root, "KOV/" + name + "/" + name + ".D01", "FileName=A.ZIP\r\n");
  fuzzkit::put(root, "KOV/" + name + "/" + name + ".TXT", "FileName=B.ZIP\r\n");
  fuzzkit::put(root, "KOV/" + name + "/NOTTHELIST.D02", "FileName=C.ZIP\r\n");
  std::vector<std::string> found;
  std::vector<std::string> want{"C:\\KOV\\" + name + "\\" + name + ".D01"};
  if (!dnsift::requestfiles("C:\\KOV", name, &found).ok() || found != want)
    fuzzkit::fail("request search found other files");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makedrive("findlistsfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t end = input.find('\n');
  std::string key = text::letters(text::joinwords(fuzzkit::words(input.substr(0, end)), 64), 8);
  std::string table = end == std::string::npos ? "" : input.substr(end + 1);
  fuzzkit::clear(root);
  fuzzkit::put(root, "KOV/KOVANT.BBS", table);

  Expected x = expected(table, key);
  std::optional<std::string> name;
  dnsift::Outcome found = dnsift::findlists("C:\\KOV", key, &name);
  if (found.failure == dnsift::Failure::host) fuzzkit::fail("the table could not be read");
  bool refused = !found.ok();
  if (refused != x.refused || name != x.name) fuzzkit::fail("list name differs from the table");
  if (fuzzkit::snapshot(root).size() != 1 || !fuzzkit::outside(root).empty())
    fuzzkit::fail("reading the table wrote a file");
  if (!name) return 0;
  std::string copy = *name;
  text::upstring(copy);
  if (copy != *name || static_cast<unsigned char>(name->front()) <= 32 ||
      static_cast<unsigned char>(name->back()) <= 32)
    fuzzkit::fail("list name not folded or not trimmed");
  if (plain(*name)) checkrequests(*name);
  return 0;
}
