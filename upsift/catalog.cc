#include "upsift/catalog.h"

#include "dos/console.h"
#include "shared/text.h"

namespace upsift {

namespace {

const int kCell = 13;
const int kLastColumn = 67;

unsigned char at(const std::string& s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

}  // namespace

bool catname(std::string& line) {
  size_t s = text::markerlength(line);
  if (at(line, s) == ' ' || at(line, s) == '(') return false;
  size_t end = s;
  while (at(line, end) > 32) {
    if (at(line, end) > 161) return false;
    ++end;
  }
  if (end == s || end - s > kNameLimit) return false;
  // Folding never makes or removes a dot, so the dot is sought before it.
  size_t dot = line.find('.', s);
  if (dot >= end || dot + 4 < end) return false;
  line.erase(end);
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
  std::string line;
  Node probe;  // refilled for every name, so that its strings are reused
  while (catalog.readline(line)) {
    if (!catname(line)) continue;
    refill(probe, line);
    Node* hit = set.find(probe.name);
    if (!hit || hit->ptext) continue;
    dos::print(deletedcell(report, hit->name));
    hit->deleted = true;
  }
}

}  // namespace upsift
