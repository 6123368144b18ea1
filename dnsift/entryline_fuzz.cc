// Fuzz target: the entry-line rule with its name copy and archive split,
// over every line of a wish list, catalog or download log.
//
// The input is read as a DOS text file in pieces of at most 143 characters,
// each seen up to a zero byte, as the passes read their lines. Checked for
// each line:
// - copyname(): at most 12 bytes, all of them folded (upchar() leaves them
//   as they are), the folded start of the line with only bytes up to 32 cut
//   from its end, and never shorter than one byte for a non-empty line;
// - entryline(): removes a prefix of at most 2 bytes and nothing else; a
//   line it takes starts with a run of 1 to 13 bytes from 33 to 161 (not a
//   "("), and its name is copyname() of the line with its first "." past
//   the first byte and at most three bytes after it;
// - normalize(): splits off one of the six archive extensions at its first
//   occurrence, where no extension earlier in the list occurs, or leaves a
//   name alone that has no "." past its first byte or none of them;
// - skipblank(): -1 for an empty line, else the first byte above 32 or
//   the end, with only bytes up to 32 before it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dnsift/entry.h"
#include "fuzz/fuzzkit.h"
#include "shared/text.h"

namespace {

const char* const kArchives[] = {".ZIP", ".ARC", ".LZH", ".ZOO", ".ARJ", ".EXE"};

unsigned char byte(const std::string& s, size_t i) { return static_cast<unsigned char>(s[i]); }

bool folded(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (text::upchar(byte(s, i)) != byte(s, i)) return false;
  return true;
}

void checkcopy(const std::string& source) {
  std::string name = dnsift::copyname(source);
  std::string start = source.substr(0, 12);
  text::upstring(start);
  if (name.size() > 12 || !folded(name)) fuzzkit::fail("copied name too long or not folded");
  if (!source.empty() && name.empty()) fuzzkit::fail("copied name lost its first byte");
  if (start.compare(0, name.size(), name) != 0) fuzzkit::fail("copied name is not the folded start");
  for (size_t i = name.size(); i < start.size(); ++i)
    if (byte(start, i) > 32) fuzzkit::fail("copied name cut a byte above 32");
  if (name.size() > 1 && byte(name, name.size() - 1) <= 32) fuzzkit::fail("copied name keeps a blank end");
}

bool goodpoint(const std::string& name) {
  size_t d = name.find('.');
  return d != std::string::npos && d >= 1 && d + 4 >= name.size();
}

void checkentry(const std::string& original) {
  std::string line = original, name;
  bool taken = dnsift::entryline(name, line);
  size_t cut = original.size() - line.size();
  if (line.size() > original.size() || cut > 2 || original.compare(cut, line.size(), line) != 0)
    fuzzkit::fail("entry line lost more than its prefix");
  if (!taken) return;
  size_t run = 0;
  while (run < line.size() && byte(line, run) > 32) {
    if (byte(line, run) > 161) fuzzkit::fail("taken name run holds a byte above 161");
    ++run;
  }
  if (run < 1 || run > 13 || line[0] == '(') fuzzkit::fail("taken name run out of bounds");
  if (name != dnsift::copyname(line) || !goodpoint(name)) fuzzkit::fail("taken name fails the point test");
}

void checknormalize(const std::string& source) {
  dnsift::Entry e;
  e.name = dnsift::copyname(source);
  std::string before = e.name;
  dnsift::normalize(e);
  if (!folded(e.name + e.ext)) fuzzkit::fail("normalized name not folded");
  size_t dot = before.find('.');
  bool splits = dot != std::string::npos && dot >= 1;
  size_t first = 0;
  while (first < 6 && before.find(kArchives[first]) == std::string::npos) ++first;
  if (!splits || first == 6) {
    if (e.name != before || !e.ext.empty()) fuzzkit::fail("name changed without an extension");
    return;
  }
  if (e.ext != kArchives[first] || before.find(e.ext) != e.name.size() ||
      before.compare(0, e.name.size(), e.name) != 0)
    fuzzkit::fail("extension split at the wrong place");
}

void checkskip(const std::string& line) {
  int at = dnsift::skipblank(line);
  if (line.empty() != (at == -1)) fuzzkit::fail("skipblank of an empty line");
  if (at < 0) return;
  size_t i = static_cast<size_t>(at);
  if (i > line.size() || (i < line.size() && byte(line, i) <= 32)) fuzzkit::fail("skipblank stops on a blank");
  for (size_t j = 0; j < i; ++j)
    if (byte(line, j) > 32) fuzzkit::fail("skipblank passes a byte above 32");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& piece : fuzzkit::pieces(bytes, 143)) {
    std::string line = piece.substr(0, piece.find('\0'));
    checkcopy(line);
    checkentry(line);
    checknormalize(line);
    checkskip(line);
  }
  return 0;
}
