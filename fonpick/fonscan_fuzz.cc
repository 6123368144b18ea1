// Fuzz target: the scan of a phone directory and the dial file it leads to.
//
// The input is three parts: a first line "<baud rate> <BBS name words>", a
// second line of answers (each byte answers one question on standard
// input, the end of them answers no), then the bytes of TELIX.FON.
//
// Checked: the entries taken are in directory order, within the header's
// count and the records the file holds, at most 200; each has a baud code
// within the level, and its letters hold the key it was matched on (the
// BBS key for the first, the letters of the one before for each later
// one); the last one's name, number and script fit their fields and hold
// no zero byte, and the name no "D:". DIAL.STR is written only when
// something was taken, holds exactly the dial text as a DOS text file, and
// nothing else is written, in the drive or beside it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/file.h"
#include "fonpick/codes.h"
#include "fonpick/config.h"
#include "fonpick/dial.h"
#include "fonpick/fonfile.h"
#include "fonpick/number.h"
#include "fonpick/pick.h"
#include "fuzz/fuzzkit.h"
#include "shared/text.h"

namespace {

std::string root;

// Cuts the first line off |rest| and gives it.
std::string takeline(std::string& rest) {
  size_t end = rest.find('\n');
  std::string line = rest.substr(0, end);
  rest = end == std::string::npos ? "" : rest.substr(end + 1);
  return line;
}

// The answers as standard input: each byte on a line of its own.
void feedanswers(const std::string& answers) {
  std::string input;
  for (char c : answers) input += std::string(1, c) + "\n";
  fuzzkit::put(root, "ANSWERS", input);
  if (!std::freopen("ANSWERS", "rb", stdin)) fuzzkit::fail("answers do not open");
}

std::string dostext(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

void checkfield(const std::string& s, size_t most, const char* what) {
  if (s.size() > most || s.find('\0') != std::string::npos) fuzzkit::fail(what);
}

void checktaken(const fonpick::Picker& p, const std::string& fon, const std::string& key) {
  const auto& numbers = p.sel.numbers;
  if (numbers.size() > fonpick::kMostTaken) fuzzkit::fail("more than 200 taken");
  size_t records = fon.size() < 64 ? 0 : (fon.size() - 64) / 86;
  size_t count = fon.size() < 64 ? 0 : static_cast<unsigned char>(fon[6]);
  std::string sought = key;
  int last = 0;
  for (int k : numbers) {
    if (k <= last || static_cast<size_t>(k) > count || static_cast<size_t>(k) > records)
      fuzzkit::fail("entry number out of order or range");
    std::string record = fon.substr(64 + 86 * static_cast<size_t>(k - 1), 86);
    if (static_cast<unsigned char>(record[42]) > p.level) fuzzkit::fail("baud code above the level");
    fonpick::Entry e = fonpick::parseentry(record);
    std::string letters = text::letters(fonpick::cutname(e.name), 25);
    if (text::strpos(letters, sought) < 0) fuzzkit::fail("taken entry does not hold the key");
    sought = letters;
    last = k;
  }
  if (numbers.empty()) return;
  checkfield(p.sel.name, 25, "name field");
  if (p.sel.name.find("D:") != std::string::npos) fuzzkit::fail("name holds D:");
  checkfield(p.sel.number, 15, "number field");
  checkfield(p.sel.script, 13, "script field");
}

void checkfiles(const fonpick::Picker& p, const fonpick::Codes& codes) {
  auto files = fuzzkit::snapshot(root);
  size_t expected = p.sel.numbers.empty() ? 2 : 3;
  if (files.size() != expected || !fuzzkit::outside(root).empty())
    fuzzkit::fail("files other than the dial file written");
  if (!p.sel.numbers.empty() && files["DIAL.STR"] != dostext(fonpick::dialtext(p.sel, codes)))
    fuzzkit::fail("dial file differs from the dial text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makequietdrive("fonscanfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> command = fuzzkit::words(takeline(rest));
  std::string answers = takeline(rest);
  fuzzkit::clear(root);
  feedanswers(answers);
  fuzzkit::put(root, "TELIX.FON", rest);

  fonpick::Picker p;
  if (!command.empty())
    p.level = fonpick::baudlevel(fonpick::scanint(command[0]).value_or(fonpick::kDefaultBaud));
  if (!command.empty()) command.erase(command.begin());
  p.key = text::makekey(command, 25);
  std::string key = p.key;
  auto fon = fuzzkit::openread("TELIX.FON", false);
  fonpick::scan(*fon, p);
  fon->close();
  checktaken(p, rest, key);

  fonpick::Codes codes = {"L=9", "X", "-=-", "P=,,"};
  if (!p.sel.numbers.empty() && !fonpick::writedial(p.sel, codes).ok())
    fuzzkit::fail("dial file not written");
  checkfiles(p, codes);
  return 0;
}
