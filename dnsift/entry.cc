#include "dnsift/entry.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "shared/text.h"
#include "shared/words.h"

namespace dnsift {

namespace {

const std::string_view kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO", ".ARJ", ".EXE"};

// The same as words of four bytes, for comparing an extension at once.
const uint32_t kArchiveWords[] = {text::word4(".ZIP"), text::word4(".ARC"), text::word4(".LZH"),
                                  text::word4(".ZOO"), text::word4(".ARJ"), text::word4(".EXE")};

// The longest name run that the entry-line rule lets pass, and the highest
// byte that a name may hold.
const size_t kRunMost = 13;
const unsigned char kNameTop = 161;

unsigned char at(std::string_view s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

// True when the name run from |from| is 1 to 13 bytes long and holds no
// byte above 161; the run ends at the first byte of code 32 or less.
bool goodrun(std::string_view line, size_t from) {
  size_t end = from;
  while (at(line, end) > ' ') {
    if (at(line, end) > kNameTop) return false;
    ++end;
  }
  size_t length = end - from;
  return length >= 1 && length <= kRunMost;
}

}  // namespace

bool goodpoint(std::string_view name) {
  size_t d = 0;
  while (d < name.size() && name[d] != '.') ++d;
  return d < name.size() && d >= 1 && d + 4 >= name.size();
}

size_t namelength(std::string_view source) {
  // Folding leaves the bytes of 32 and below as they are, and makes no
  // byte above 32 one of them: the end is cut before the name is folded.
  size_t n = source.size() < kNameMost ? source.size() : kNameMost;
  while (n > 1 && static_cast<unsigned char>(source[n - 1]) <= ' ') --n;
  return n;
}

void takename(std::string_view source, std::string& name) {
  name.assign(source.data(), namelength(source));
  text::upcopy(name, &name[0]);
}

std::string copyname(std::string_view source) {
  std::string name;
  takename(source, name);
  return name;
}

std::string_view archiveext(std::string_view name, size_t& cut) {
  size_t point = 0;
  while (point < name.size() && name[point] != '.') ++point;
  if (point == name.size() || point < 1) return {};
  // An extension stands only where a dot stands: the dots are looked at
  // in turn, and an extension earlier in the order wins over a later one
  // met first.
  const size_t none = std::size(kArchives);
  size_t best = none;
  for (size_t p = point; p + 4 <= name.size(); ++p) {
    if (name[p] != '.') continue;
    uint32_t here = text::word4(name.data() + p);
    for (size_t k = 0; k < best; ++k) {
      if (here != kArchiveWords[k]) continue;
      best = k;
      cut = p;
      break;
    }
  }
  return best == none ? std::string_view() : kArchives[best];
}

void normalize(Entry& e) {
  size_t cut = 0;
  std::string_view ext = archiveext(e.name, cut);
  if (ext.empty()) return;
  e.name.resize(cut);
  e.ext.assign(ext);
}

bool entryprefix(std::string_view& line) {
  size_t a = text::markerlength(line);
  if (at(line, a) == ' ' || at(line, a) == '(') return false;
  if (!goodrun(line, a)) return false;
  line.remove_prefix(a);
  return true;
}

bool entryname(std::string& name, std::string_view& line) {
  if (!entryprefix(line)) return false;
  takename(line, name);
  return goodpoint(name);
}

bool entryline(std::string& name, std::string& line) {
  std::string_view rest = line;
  bool taken = entryname(name, rest);
  line.erase(0, line.size() - rest.size());
  return taken;
}

int skipblank(const std::string& s) {
  if (s.empty()) return -1;
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return static_cast<int>(i);
}

}  // namespace dnsift
