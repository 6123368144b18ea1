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

const uint64_t kByteOnes = 0x0101010101010101ull;
const uint64_t kByteHighs = 0x8080808080808080ull;

// The high bit of each byte of |w| below |c|, for |c| from 1 to 128.
inline uint64_t bytesbelow(uint64_t w, unsigned c) {
  return ~(w | ((w & ~kByteHighs) + kByteOnes * (128 - c))) & kByteHighs;
}

// The high bit of each byte of |w| above |c|, for |c| from 127 to 254.
inline uint64_t bytesabove(uint64_t w, unsigned c) {
  return w & ((w & ~kByteHighs) + kByteOnes * (255 - c)) & kByteHighs;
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

// Where the last byte that is not zero stands in a word that word8() read,
// for a word |w| that is not zero.
inline size_t lastbyte(uint64_t w) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return static_cast<size_t>(__builtin_ctzll(w)) / 8;
#else
  return static_cast<size_t>(63 - __builtin_clzll(w)) / 8;
#endif
}

// A mask of the first |k| bytes (0 to 8) of a word that word8() read. The
// shift is made in two halves, so that eight bytes need no branch of
// their own.
inline uint64_t firstbytes(size_t k) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return ~((~uint64_t{0} >> (4 * k)) >> (4 * k));
#else
  return ~((~uint64_t{0} << (4 * k)) << (4 * k));
#endif
}

// The place of the first byte marked by its high bit in the sixteen bytes
// whose marks are |first| (the first eight) and |second|; 16 for none.
inline size_t firstmark(uint64_t first, uint64_t second) {
  if (first != 0) return firstbyte(first);
  if (second != 0) return 8 + firstbyte(second);
  return 16;
}

// The place of the first of the sixteen bytes |first| then |second| (words
// that word8() read) above |c|, for |c| from 127 to 254; 16 for none. Bytes
// from 128 up are rare in names, so sixteen without one are answered at
// once.
inline size_t firstabove(uint64_t first, uint64_t second, unsigned c) {
  if (((first | second) & kByteHighs) == 0) return 16;
  return firstmark(bytesabove(first, c), bytesabove(second, c));
}

}  // namespace text

#endif  // OMBRIX_SHARED_WORDS_H_
