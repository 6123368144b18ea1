// Fuzz target: the "baud=" line of TELIX.CNF, its "%i" number and the baud
// level made from it.
//
// The input is the bytes of TELIX.CNF. Checked: the value found is the rest
// of the first piece of at most 99 characters (read here on its own as a
// DOS text reader gives them, each up to a zero byte) that starts with
// "baud="; the number read from it is what the C library's strtol() reads
// in base 0, held within 32 bits; the level is the smallest k for which
// 61 * 2^k reaches the rate.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "dos/file.h"
#include "fonpick/config.h"
#include "fonpick/number.h"
#include "fuzz/fuzzkit.h"

namespace {

std::string root;

std::optional<std::string> expectedvalue(const std::string& bytes) {
  for (const std::string& piece : fuzzkit::pieces(bytes, 99)) {
    std::string line = piece.substr(0, piece.find('\0'));
    if (line.compare(0, 5, "baud=") == 0) return line.substr(5);
  }
  return std::nullopt;
}

std::optional<long> expectednumber(const std::string& value) {
  std::string s = value.substr(0, value.find('\0'));
  char* end = nullptr;
  long long n = std::strtoll(s.c_str(), &end, 0);
  if (end == s.c_str()) return std::nullopt;
  if (n > INT32_MAX) n = INT32_MAX;
  if (n < INT32_MIN) n = INT32_MIN;
  return static_cast<long>(n);
}

void checklevel(long rate) {
  int level = fonpick::baudlevel(rate);
  long long reach = 61LL << level;
  if (level < 0 || reach < rate || (level > 0 && (reach >> 1) >= rate))
    fuzzkit::fail("baud level is not the smallest that reaches the rate");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzzkit::makedrive("baudfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto cnf = fuzzkit::putopen(root, "TELIX.CNF", bytes);
  std::optional<std::string> value = fonpick::findbaud(*cnf);
  if (value != expectedvalue(bytes)) fuzzkit::fail("baud= value differs");
  if (!value) return 0;
  std::optional<long> rate = fonpick::scanint(*value);
  if (rate != expectednumber(*value)) fuzzkit::fail("%i reads another number");
  checklevel(rate.value_or(fonpick::kDefaultBaud));
  return 0;
}
