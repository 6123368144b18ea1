#include "dnsift/entry.h"

#include <string_view>

#include "shared/text.h"

namespace dnsift {

namespace {

const std::string_view kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO", ".ARJ", ".EXE"};

// The longest name run that the entry-line rule lets pass, and the highest
// byte that a name may hold.
const size_t kRunMost = 13;
const unsigned char kNameTop = 161;

unsigned char at(const std::string& s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

// True when the name run from |from| is 1 to 13 bytes long and holds no
// byte above 161; the run ends at the first byte of code 32 or less.
bool goodrun(const std::string& line, size_t from) {
  size_t end = from;
  while (at(line, end) > ' ') {
    if (at(line, end) > kNameTop) return false;
    ++end;
  }
  size_t length = end - from;
  return length >= 1 && length <= kRunMost;
}

// True when the first "." of |name| stands past its first character with
// at most three characters after it.
bool goodpoint(const std::string& name) {
  size_t d = name.find('.');
  return d != std::string::npos && d >= 1 && d + 4 >= name.size();
}

}  // namespace

std::string copyname(const std::string& source) {
  std::string name = source.substr(0, kNameMost);
  text::upstring(name);
  text::trimend(name);
  return name;
}

void normalize(Entry& e) {
  size_t point = e.name.find('.');
  if (point == std::string::npos || point < 1) return;
  for (std::string_view archive : kArchives) {
    size_t at = e.name.find(archive, point);
    if (at == std::string::npos) continue;
    e.name.resize(at);
    e.ext.assign(archive);
    return;
  }
}

bool entryline(std::string& name, std::string& line) {
  size_t a = text::markerlength(line);
  if (at(line, a) == ' ' || at(line, a) == '(') return false;
  if (!goodrun(line, a)) return false;
  line.erase(0, a);
  name = copyname(line);
  return goodpoint(name);
}

int skipblank(const std::string& s) {
  if (s.empty()) return -1;
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return static_cast<int>(i);
}

}  // namespace dnsift
