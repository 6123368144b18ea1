// Fuzz target: the "downdir=" and "updir=" values of TELIX.CNF as the
// upload list builder reads them.
//
// The input is the bytes of TELIX.CNF. Checked against a reading done here
// on its own, in pieces of at most 159 characters, each up to a zero byte:
// the download directory is the first piece that holds "downdir=", from
// offset 9; the upload directory the first piece after it that holds
// "updir=", from offset 7; each value loses its trailing bytes up to 0x20
// and then one closing quote, and ends in exactly the backslash it had or
// one appended. A missing key or a directory over 59 characters fails the
// reading, with a one-line message.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "dos/file.h"
#include "fuzz/fuzzkit.h"
#include "upsift/config.h"

namespace {

std::string root;

std::string dirat(const std::string& line, size_t offset) {
  std::string s = offset < line.size() ? line.substr(offset) : "";
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.pop_back();
  if (!s.empty() && s.back() == '"') s.pop_back();
  return s.empty() || s.back() != '\\' ? s + "\\" : s;
}

std::optional<upsift::Dirs> expected(const std::string& bytes) {
  upsift::Dirs d;
  int found = 0;
  for (const std::string& piece : fuzzkit::pieces(bytes, 159)) {
    std::string line = piece.substr(0, piece.find('\0'));
    if (found == 0 && line.find("downdir=") != std::string::npos) {
      d.down = dirat(line, 9);
      if (d.down.size() > 59) return std::nullopt;
      found = 1;
    } else if (found == 1 && line.find("updir=") != std::string::npos) {
      d.up = dirat(line, 7);
      found = 2;
      break;
    }
  }
  if (found < 2 || d.up.size() > 59) return std::nullopt;
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makedrive("upsiftcnffuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto cnf = fuzzkit::putopen(root, "TELIX.CNF", bytes);
  upsift::Dirs dirs;
  upsift::Outcome read = upsift::readdirs(*cnf, dirs);
  std::optional<upsift::Dirs> want = expected(bytes);
  if (read.failure == upsift::Failure::host) fuzzkit::fail("the file could not be read");
  if (read.ok() != want.has_value()) fuzzkit::fail("directories read or refused against the file");
  if (want && (dirs.down != want->down || dirs.up != want->up)) fuzzkit::fail("directory differs");
  return 0;
}
