/*
 * Loads the code lines into a fixed array, then rewrites a phone number one character at a time by
 * looking each up there.
 */
#include "fonpick/codes.h"

#include "dos/file.h"
#include "shared/text.h"

namespace fonpick {

namespace {

const size_t kCodeLimit = 11;
const size_t kReplacementAt = 2;

// The code line of |codes| for |c|, or nullptr.
const std::string* findcode(char c, const Codes& codes) {
  for (const std::string& line : codes)
    if (!line.empty() && line[0] == c) return &line;
  return nullptr;
}

}  // namespace

void cutblanks(std::string& s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.pop_back();
}

Outcome readcodes(const std::string& path, Codes& codes) {
  // Cleared first, so a missing or short file leaves empty lines, not earlier codes.
  codes = Codes{};
  std::unique_ptr<dos::File> f;
  dos::Status opened = dos::File::open(path, dos::Mode::read, true, &f);
  if (!f) return Outcome::fromhost(unlessmissing(opened));
  std::string line;
  for (std::string& code : codes) {
    if (!f->readline(line, kCodeLimit)) break;
    // Cutting at the zero byte first lets cutblanks() also trim blanks that stood before it.
    code = text::beforezero(line);
    cutblanks(code);
  }
  return Outcome::fromhost(f->close());
}

std::string expandnum(const std::string& number, const Codes& codes) {
  std::string out;
  for (char c : number) {
    // Codes are looked up before separators are dropped, so "-" can itself be a code. With "L=9",
    // "L555-1234" gives "95551234".
    if (const std::string* code = findcode(c, codes))
      out += code->size() > kReplacementAt ? code->substr(kReplacementAt) : "";
    else if (c != ' ' && c != '-')
      out += c;
  }
  return out;
}

}  // namespace fonpick
