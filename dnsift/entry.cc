#include "dnsift/entry.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "shared/extensions.h"
#include "shared/text.h"
#include "shared/words.h"

namespace dnsift {

namespace {

constexpr std::string_view kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO", ".ARJ", ".EXE"};
constexpr size_t kNoArchive = std::size(kArchives);
// The same with an empty extension at kNoArchive, so that a place found is
// turned into its extension without a branch.
constexpr std::string_view kArchivesOrNone[] = {kArchives[0], kArchives[1], kArchives[2],
                                                kArchives[3], kArchives[4], kArchives[5], ""};
static_assert(std::size(kArchivesOrNone) == kNoArchive + 1, "every extension and none");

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
  if (from + 16 <= line.size()) {  // sixteen bytes at once
    uint64_t a = text::word8(line.data() + from), b = text::word8(line.data() + from + 8);
    size_t length = text::firstmark(text::bytesbelow(a, 33), text::bytesbelow(b, 33));
    if (text::firstabove(a, b, kNameTop) < length) return false;
    return length >= 1 && length <= kRunMost;
  }
  size_t end = from;
  while (at(line, end) > ' ') {
    if (at(line, end) > kNameTop) return false;
    ++end;
  }
  size_t length = end - from;
  return length >= 1 && length <= kRunMost;
}

constexpr text::Extensions<std::size(kArchives)> kArchiveSet(kArchives);

// The place in kArchives of the extension that the four bytes at |p| are,
// or kNoArchive for none.
size_t archiveindex(const char* p) { return kArchiveSet.find(p); }

// Where the first dot of |name| from |from| stands, eight bytes tested at
// a time; name.size() when there is none.
size_t finddot(std::string_view name, size_t from) {
  const uint64_t dots = text::kByteOnes * '.';
  size_t i = from;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t found = text::zerobytes(text::word8(name.data() + i) ^ dots);
    if (found != 0) return i + text::firstbyte(found);
  }
  while (i < name.size() && name[i] != '.') ++i;
  return i;
}

}  // namespace

bool goodpoint(std::string_view name) {
  size_t d = finddot(name, 0);
  return d < name.size() && d >= 1 && d + 4 >= name.size();
}

size_t namelength(std::string_view source) {
  // Folding leaves the bytes of 32 and below as they are, and makes no
  // byte above 32 one of them: the end is cut before the name is folded.
  static_assert(kNameMost == 12, "the name is read as the words of bytes 0 to 7 and 4 to 11");
  if (source.size() >= kNameMost) {  // two words, without a branch for each byte
    auto visible = [](uint64_t w) { return ~text::bytesbelow(w, 33) & text::kByteHighs; };
    uint64_t last = visible(text::word8(source.data() + 4));
    uint64_t first = visible(text::word8(source.data()));
    if (last != 0) return 5 + text::lastbyte(last);
    return first != 0 ? 1 + text::lastbyte(first) : 1;
  }
  size_t n = source.size();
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

namespace {

// pointandext() on |name| whose first dot stands at |d| (name.size() for
// none). The extension found, or none, is taken from a table.
bool pointandextat(std::string_view name, size_t d, std::string_view& ext, size_t& cut) {
  if (!(d < name.size() && d >= 1 && d + 4 >= name.size())) return false;
  // As in archiveext(): after a dot this near the end only the last four
  // bytes can be an extension.
  size_t k = d + 4 == name.size() ? archiveindex(name.data() + d) : kNoArchive;
  ext = kArchivesOrNone[k];
  cut = k < kNoArchive ? d : cut;
  return true;
}

}  // namespace

bool pointandext(std::string_view name, std::string_view& ext, size_t& cut) {
  return pointandextat(name, finddot(name, 0), ext, cut);
}

bool pointandext(const char room[16], size_t n, std::string_view& ext, size_t& cut) {
  const uint64_t dots = text::kByteOnes * '.';
  uint64_t first = text::zerobytes(text::word8(room) ^ dots);
  uint64_t second = text::zerobytes(text::word8(room + 8) ^ dots);
  size_t d = text::firstmark(first, second);
  return pointandextat(std::string_view(room, n), d < n ? d : n, ext, cut);
}

std::string_view archiveext(std::string_view name, size_t& cut) {
  size_t point = finddot(name, 0);
  if (point == name.size() || point < 1) return {};
  // With three bytes or fewer after the first dot, the extension can only
  // be the last four bytes.
  const size_t none = kNoArchive;
  if (point + 4 >= name.size()) {
    size_t k = point + 4 == name.size() ? archiveindex(name.data() + point) : none;
    if (k == none) return {};
    cut = point;
    return kArchives[k];
  }
  // An extension stands only where a dot stands: the dots are looked at
  // in turn, and an extension earlier in the order wins over a later one
  // met first.
  size_t best = none;
  for (size_t p = point; p + 4 <= name.size(); p = finddot(name, p + 1)) {
    size_t k = archiveindex(name.data() + p);
    if (k < best) {
      best = k;
      cut = p;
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
