// Fuzz target: the long-distance codes of TX.LD and the phone numbers they
// spell out.
//
// The input is a first line, the phone number (at most 15 bytes, up to a
// zero byte, as the phone directory holds it), then the bytes of TX.LD.
//
// Checked: the four code lines are the first four pieces of at most 11
// characters that a DOS text reader gives (read here on its own), each seen
// up to a zero byte and cut of its trailing bytes up to 0x20; the expanded
// number replaces each code character by its first code line's text, drops
// the other blanks and dashes, keeps every other byte, and holds at most
// 9 bytes for each byte of the number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fonpick/codes.h"
#include "fuzz/fuzzkit.h"

namespace {

std::string root;

std::string beforezero(const std::string& s) { return s.substr(0, s.find('\0')); }

std::string cut(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.pop_back();
  return s;
}

fonpick::Codes expectedcodes(const std::string& bytes) {
  fonpick::Codes codes;
  std::vector<std::string> lines = fuzzkit::pieces(bytes, 11);
  for (size_t i = 0; i < codes.size() && i < lines.size(); ++i) codes[i] = cut(beforezero(lines[i]));
  return codes;
}

std::string expectednumber(const std::string& number, const fonpick::Codes& codes) {
  std::string out;
  for (char c : number) {
    size_t i = 0;
    while (i < codes.size() && (codes[i].empty() || codes[i][0] != c)) ++i;
    if (i < codes.size()) out += codes[i].size() > 2 ? codes[i].substr(2) : "";
    else if (c != ' ' && c != '-') out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makedrive("codesfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t end = input.find('\n');
  std::string number = beforezero(input.substr(0, std::min<size_t>(end, 15)));
  std::string txld = end == std::string::npos ? "" : input.substr(end + 1);
  fuzzkit::put(root, "TX.LD", txld);

  fonpick::Codes codes;
  if (!fonpick::readcodes("TX.LD", codes).ok()) fuzzkit::fail("TX.LD does not read");
  if (codes != expectedcodes(txld)) fuzzkit::fail("code lines differ from the file's pieces");
  std::string expanded = fonpick::expandnum(number, codes);
  if (expanded != expectednumber(number, codes)) fuzzkit::fail("number spelled out wrongly");
  if (expanded.size() > 9 * number.size()) fuzzkit::fail("expanded number too long");
  return 0;
}
