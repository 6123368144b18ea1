// Bytes read as whole words, in the byte order of the machine: for testing
// or hashing several bytes of a name at once. The bytes need no alignment.
#ifndef OMBRIX_SHARED_WORDS_H_
#define OMBRIX_SHARED_WORDS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace text {

inline uint32_t word4(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

inline uint64_t word8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The high bit of each byte of |w| that is zero, and no other bit.
inline uint64_t zerobytes(uint64_t w) {
  const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  return ~(((w & low7) + low7) | w | low7);
}

// Where the first byte that is not zero stands in a word that word8()
// read, for a word |w| that is not zero.
inline size_t firstbyte(uint64_t w) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return static_cast<size_t>(__builtin_clzll(w)) / 8;
#else
  return static_cast<size_t>(__builtin_ctzll(w)) / 8;
#endif
}

}  // namespace text

#endif  // OMBRIX_SHARED_WORDS_H_
