// Bytes read as whole words, in the byte order of the machine: for testing
// or hashing several bytes of a name at once. The bytes need no alignment.
#ifndef OMBRIX_SHARED_WORDS_H_
#define OMBRIX_SHARED_WORDS_H_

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

}  // namespace text

#endif  // OMBRIX_SHARED_WORDS_H_
