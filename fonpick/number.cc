#include "fonpick/number.h"

#include <cstdint>

namespace fonpick {

namespace {

const long long kMost = INT32_MAX;
const long long kLeast = INT32_MIN;

bool isblank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value of |c| as a digit of |base|, or -1.
int digit(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d < base ? d : -1;
}

// The base the digits at |i| are in; steps |i| over a 0x prefix.
int pickbase(const std::string& s, size_t& i) {
  if (i >= s.size() || s[i] != '0') return 10;
  bool prefix = i + 2 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
                digit(s[i + 2], 16) >= 0;
  if (!prefix) return 8;
  i += 2;
  return 16;
}

}  // namespace

std::optional<long> scanint(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && isblank(s[i])) ++i;
  bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  int base = pickbase(s, i);
  size_t start = i;
  long long value = 0;
  for (int d; i < s.size() && (d = digit(s[i], base)) >= 0; ++i) {
    value = value * base + d;
    if (value > kMost + 1) value = kMost + 1;  // held: no overflow
  }
  if (i == start) return std::nullopt;
  if (negative) value = -value < kLeast ? kLeast : -value;
  else if (value > kMost) value = kMost;
  return static_cast<long>(value);
}

int baudlevel(long maxbaud) {
  int level = 0;
  for (long long rate = 61; rate < maxbaud; rate *= 2) ++level;
  return level;
}

}  // namespace fonpick
