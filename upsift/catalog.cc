#include "upsift/catalog.h"

#include "dos/console.h"
#include "shared/text.h"
#include "shared/words.h"

namespace upsift {

namespace {

const int kCell = 13;
const unsigned kNameTop = 161;  // the highest byte that a name may hold
const int kLastColumn = 67;

unsigned char at(std::string_view s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

}  // namespace

std::string_view catalogname(std::string_view line) {
  size_t s = text::markerlength(line);
  if (at(line, s) == ' ' || at(line, s) == '(') return {};
  size_t end = s, dot = 0;  // the first dot of the name, when not 0
  if (s + 16 <= line.size()) {  // sixteen bytes at once
    uint64_t a = text::word8(line.data() + s), b = text::word8(line.data() + s + 8);
    const uint64_t dots = text::kByteOnes * '.';
    size_t length = text::firstmark(text::bytesbelow(a, 33), text::bytesbelow(b, 33));
    if (text::firstabove(a, b, kNameTop) < length)
      return {};
    size_t d = text::firstmark(text::zerobytes(a ^ dots), text::zerobytes(b ^ dots));
    end = s + length;
    if (d < length) dot = s + d + 1;
  } else {
    while (at(line, end) > 32) {
      if (at(line, end) > kNameTop) return {};
      if (line[end] == '.' && dot == 0) dot = end + 1;
      ++end;
    }
  }
  if (end == s || end - s > kNameLimit) return {};
  // Folding never makes or removes a dot, so the dot is sought before it.
  if (dot == 0 || dot + 3 < end) return {};
  return line.substr(s, end - s);
}

bool catname(std::string& line) {
  std::string_view name = catalogname(line);
  if (name.empty()) return false;
  size_t s = static_cast<size_t>(name.data() - line.data());
  line.erase(s + name.size());
  line.erase(0, s);
  text::upstring(line);
  return true;
}

std::string deletedcell(Report& report, const std::string& name) {
  std::string out = ++report.count == 1 ? "Deleted:\n" : "";
  out += name;
  report.column += static_cast<int>(name.size());
  while (report.column % kCell != 0) {
    out += ' ';
    ++report.column;
  }
  if (report.column > kLastColumn) {
    out += '\n';
    report.column = 0;
  }
  return out;
}

void markcatalogued(LineReader& catalog, UploadSet& set) {
  Report report;
  std::string_view line;
  std::string probe;  // reused for every name that may be in the set
  char folded[16];
  while (catalog.nextview(line)) {
    std::string_view name = catalogname(line);
    if (name.empty()) continue;
    // The name and the rest of the line after it, read whole.
    size_t rest = static_cast<size_t>(line.data() + line.size() - name.data());
    std::string_view from(name.data(), rest);
    text::upname(from, name.size(), folded);
    std::string_view base(folded, archivecut(std::string_view(folded, name.size())));
    if (!set.mayhold(folded, base.size())) continue;
    probe.assign(base);
    Node* hit = set.find(probe);
    if (!hit || hit->ptext) continue;
    dos::print(deletedcell(report, hit->name));
    hit->deleted = true;
  }
}

}  // namespace upsift
