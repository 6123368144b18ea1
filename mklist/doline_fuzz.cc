// Fuzz target: a whole BBS file listing through the line reader and the
// listing rules, as the push-list maker runs them.
//
// Checked for every line read: a piece holds at most 159 characters, no
// zero byte, and ends in a byte above 32 unless it is one byte long. For
// the push-list text it makes: only "F:" and "D:" lines, at most one of
// each, "F:" first; the name of an "F:" line is 1 to 12 bytes from 33 to
// 127 and starts the line (after a two-byte marker); a "D:" line is a
// non-empty tail of the line and never holds "Uploaded by:"; no "D:" line
// comes before the first "F:" line. skipnum() stays within the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dos/file.h"
#include "fuzz/fuzzkit.h"
#include "mklist/entry.h"
#include "mklist/listing.h"

namespace {

std::string root;

bool endswith(const std::string& s, const std::string& tail) {
  return tail.size() <= s.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void checkpiece(const std::string& line) {
  // A piece that starts with a zero byte is empty, as a C string is.
  if (line.size() > mklist::kLineLimit) fuzzkit::fail("piece length");
  if (line.find('\0') != std::string::npos) fuzzkit::fail("zero byte in a piece");
  if (line.size() > 1 && static_cast<unsigned char>(line.back()) <= 32)
    fuzzkit::fail("piece end not cut");
}

void checkname(const std::string& line, const std::string& name) {
  if (name.empty() || name.size() > mklist::kWordLimit) fuzzkit::fail("name length");
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 32 || u > 127) fuzzkit::fail("name byte");
  }
  bool first = line.compare(0, name.size(), name) == 0;
  bool marked = line.size() >= 2 && line.compare(2, name.size(), name) == 0;
  if (!first && !marked)
    fuzzkit::fail("name is not the line's first word");
}

// Checks the push-list text |out| made from |line|; |seenentry| tells
// whether an "F:" line was written before.
void checkout(const std::string& line, const std::string& out, bool& seenentry) {
  int fs = 0, ds = 0;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) fuzzkit::fail("push-list line without its end");
    std::string kind = out.substr(at, 2), body = out.substr(at + 2, end - at - 2);
    if (kind == "F:") {
      if (ds > 0 || ++fs > 1) fuzzkit::fail("F: line out of order");
      checkname(line, body);
      seenentry = true;
    } else if (kind == "D:") {
      if (++ds > 1) fuzzkit::fail("two D: lines for one line");
      if (!seenentry) fuzzkit::fail("description before the first entry");
      if (body.empty() || !endswith(line, body)) fuzzkit::fail("D: text is no tail of the line");
      if (body.find("Uploaded by:") != std::string::npos) fuzzkit::fail("uploader line written");
    } else {
      fuzzkit::fail("push-list line of another kind");
    }
    at = end + 1;
  }
}

void checkskipnum(const std::string& line) {
  for (size_t pos = 0; pos <= line.size(); pos += 7) {
    size_t start = mklist::skipnum(line, pos);
    if (start < pos || start > line.size()) fuzzkit::fail("skipnum out of the line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makedrive("mklistfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto file =
      fuzzkit::putopen(root, "BBS.LST", std::string(reinterpret_cast<const char*>(data), size));
  mklist::State state;
  bool seenentry = false;
  std::string line;
  while (mklist::readline(*file, line)) {
    checkpiece(line);
    checkskipnum(line);
    checkout(line, mklist::doline(state, line), seenentry);
  }
  return 0;
}
