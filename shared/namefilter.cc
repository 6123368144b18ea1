#include "shared/namefilter.h"

#include <cstring>

#include "shared/words.h"

namespace text {

namespace {

const uint64_t kMixK = 0x9E3779B97F4A7C15ull, kMixM = 0xC2B2AE3D27D4EB4Full;

// The hash of a name of |n| bytes from the two words |a| and |b| that
// stand for its bytes.
uint64_t mix(uint64_t a, uint64_t b, size_t n) {
  uint64_t h = (a ^ kMixK) * kMixM ^ (b + n) * kMixK;
  h ^= h >> 31;
  return h * kMixK;
}

}  // namespace

// A name of up to 16 bytes: its first eight bytes and its next eight, the
// bytes past its end taken as zero bytes, mixed by multiplication with its
// length. The top bits of the result pick the word, the bits below them
// the bits in it.
uint64_t NameFilter::hash(const char room[16], size_t n) {
  size_t first = n < 8 ? n : 8;
  return mix(word8(room) & firstbytes(first), word8(room + 8) & firstbytes(n - first), n);
}

// A longer name mixes in each further eight bytes, and its last eight.
uint64_t NameFilter::hash(std::string_view name) {
  const char* p = name.data();
  size_t n = name.size();
  if (n <= 16) {
    char room[16] = {};
    std::memcpy(room, p, n);
    return hash(room, n);
  }
  uint64_t a = word8(p);
  for (size_t at = 8; at + 8 < n; at += 8) a = (a ^ word8(p + at)) * kMixM;
  return mix(a, word8(p + n - 8), n);
}

void NameFilter::add(std::string_view name) {
  uint64_t h = hash(name);
  bits_[word(h)] |= bits(h);
}

bool NameFilter::mayhold(std::string_view name) const { return marked(hash(name)); }

bool NameFilter::mayhold(const char room[16], size_t n) const { return marked(hash(room, n)); }

bool NameFilter::marked(uint64_t h) const {
  uint64_t want = bits(h);
  return (bits_[word(h)] & want) == want;
}

}  // namespace text
