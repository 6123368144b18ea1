// Fuzz target: one request file of the companion program.
//
// The input is the bytes of the request file. Checked against a reading
// done here on its own: an entry comes only from the first line (in pieces
// of at most 143 characters, each up to a zero byte) that holds
// "FileName=", and is named by copyname() of the text after that line's
// first "=", split by normalize(), with the file's path as its request
// file; the file is left as it was and nothing else is written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dnsift/companion.h"
#include "dnsift/entry.h"
#include "fuzz/fuzzkit.h"

namespace {

std::string root;
const char kPath[] = "C:\\KOV\\MYLIST\\MYLIST.D01";

bool expected(const std::string& bytes, dnsift::Entry& e) {
  for (const std::string& piece : fuzzkit::pieces(bytes, 143)) {
    std::string line = piece.substr(0, piece.find('\0'));
    if (line.find("FileName=") == std::string::npos) continue;
    e.name = dnsift::copyname(line.substr(line.find('=') + 1));
    e.listfile = kPath;
    dnsift::normalize(e);
    return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makedrive("requestfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzzkit::put(root, "KOV/MYLIST/MYLIST.D01", bytes);
  dnsift::Entry got, want;
  bool taken = false;
  if (!dnsift::readrequest(kPath, got, &taken).ok())
    fuzzkit::fail("the request file could not be read");
  if (taken != expected(bytes, want)) fuzzkit::fail("request taken or not against the file");
  if (taken && (got.name != want.name || got.ext != want.ext || got.listfile != want.listfile ||
                got.done || got.kept != 0))
    fuzzkit::fail("request entry differs");
  auto files = fuzzkit::snapshot(root);
  if (files.size() != 1 || files.begin()->second != bytes || !fuzzkit::outside(root).empty())
    fuzzkit::fail("reading a request file changed a file");
  return 0;
}
