// Fuzz target: the "editor=" and "scriptdir=" values of TELIX.CNF as the
// installer reads them.
//
// The input is the bytes of TELIX.CNF in the Telix directory C:\TELIX.
// Checked against a reading done here on its own, in pieces of at most 159
// characters, each up to a zero byte: the editor is the first piece that
// holds "editor=", from offset 8; the script directory the first piece
// after it that holds "scriptdir=", from offset 11; each value loses its
// trailing bytes up to 0x20 and then one closing quote; one closing
// backslash is cut from the script directory, and one of fewer than 4
// characters gives C:\TELIX\SCRIPT instead. A value over 65 characters,
// or a key that is missing, fails the reading. Nothing is written.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "deploy/config.h"
#include "deploy/deploy.h"
#include "fuzz/fuzzkit.h"

namespace {

std::string root;

struct Values {
  std::string editor, scriptdir;
};

std::string trimmed(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.pop_back();
  if (!s.empty() && s.back() == '"') s.pop_back();
  return s;
}

std::string valueat(const std::string& line, size_t offset) {
  return trimmed(offset < line.size() ? line.substr(offset) : "");
}

std::optional<Values> expected(const std::string& bytes) {
  Values v;
  int found = 0;
  for (const std::string& piece : fuzzkit::pieces(bytes, 159)) {
    std::string line = piece.substr(0, piece.find('\0'));
    if (found == 0 && line.find("editor=") != std::string::npos) {
      v.editor = valueat(line, 8);
      if (v.editor.size() > 65) return std::nullopt;
      found = 1;
    } else if (found == 1 && line.find("scriptdir=") != std::string::npos) {
      v.scriptdir = valueat(line, 11);
      found = 2;
      break;
    }
  }
  if (found < 2 || v.scriptdir.size() > 65) return std::nullopt;
  size_t n = v.scriptdir.size();
  if (n > 0 && (v.scriptdir.back() == '\\' || v.scriptdir.back() == '/')) v.scriptdir.pop_back();
  if (n < 4) v.scriptdir = "C:\\TELIX\\SCRIPT";
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makequietdrive("deployconfigfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzzkit::put(root, "TELIX/TELIX.CNF", bytes);
  deploy::State st;
  st.telixdir = "C:\\TELIX";
  deploy::Outcome outcome = deploy::readconfig(st);
  if (outcome.failure == deploy::Failure::host)
    fuzzkit::fail("TELIX.CNF could not be read");
  bool read = outcome.ok();
  std::optional<Values> want = expected(bytes);
  if (read != want.has_value()) fuzzkit::fail("configuration read or refused against the file");
  if (read && (st.editor != want->editor || st.scriptdir != want->scriptdir))
    fuzzkit::fail("editor or script directory differs");
  auto files = fuzzkit::snapshot(root);
  if (files.size() != 1 || !fuzzkit::outside(root).empty()) fuzzkit::fail("reading TELIX.CNF wrote a file");
  return 0;
}
