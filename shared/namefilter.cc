#include "shared/namefilter.h"

#include "shared/words.h"

namespace text {

// Two words of the name's bytes, from its start and from its end (they
// overlap when the name is shorter than 16 bytes), mixed by
// multiplication with its length; a longer name mixes in each further
// eight bytes. The top bits of the result pick the word, the bits below
// them the two bits in it.
uint64_t NameFilter::hash(std::string_view name) {
  const uint64_t k = 0x9E3779B97F4A7C15ull, m = 0xC2B2AE3D27D4EB4Full;
  const char* p = name.data();
  size_t n = name.size();
  uint64_t a = 0, b = 0;
  if (n >= 8) {
    a = word8(p);
    b = word8(p + n - 8);
    for (size_t at = 8; at + 8 < n; at += 8) a = (a ^ word8(p + at)) * m;
  } else if (n >= 4) {
    a = word4(p);
    b = word4(p + n - 4);
  } else if (n > 0) {
    a = static_cast<unsigned char>(p[0]) | uint64_t{static_cast<unsigned char>(p[n / 2])} << 8;
    b = static_cast<unsigned char>(p[n - 1]);
  }
  uint64_t h = (a ^ k) * m ^ (b + n) * k;
  h ^= h >> 31;
  return h * k;
}

void NameFilter::add(std::string_view name) {
  uint64_t h = hash(name);
  bits_[word(h)] |= bits(h);
}

bool NameFilter::mayhold(std::string_view name) const {
  uint64_t h = hash(name);
  uint64_t want = bits(h);
  return (bits_[word(h)] & want) == want;
}

}  // namespace text
