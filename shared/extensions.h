// A short list of four-byte file extensions (".ZIP") in which one
// comparison tells whether four bytes are one of them, and which: each
// extension has a slot of its own among eight, chosen by its last two
// bytes, so no list is walked and no branch taken for each.
#ifndef OMBRIX_SHARED_EXTENSIONS_H_
#define OMBRIX_SHARED_EXTENSIONS_H_

#include <cstddef>
#include <string_view>

#include "shared/words.h"

namespace text {

template <size_t N>
class Extensions {
 public:
  // What find() gives for four bytes that are none of the extensions.
  static constexpr size_t kNone = N;

  // The extensions |list|, each of four bytes, in order. Two that would
  // share a slot stop the build (the constructor runs while compiling).
  constexpr explicit Extensions(const std::string_view (&list)[N]) : bytes_{}, place_{} {
    for (size_t& place : place_) place = kNone;
    for (size_t k = 0; k < N; ++k) {
      if (list[k].size() != 4) throw "an extension is not four bytes";
      size_t slot = slotof(list[k][2], list[k][3]);
      if (place_[slot] != kNone) throw "two extensions share a slot";
      place_[slot] = k;
      for (size_t i = 0; i < 4; ++i) bytes_[slot][i] = list[k][i];
    }
  }

  // The place in the list of the extension that the four bytes at |p|
  // are, or kNone. An empty slot holds four zero bytes and gives kNone
  // whatever it meets.
  size_t find(const char* p) const {
    size_t slot = slotof(p[2], p[3]);
    // Chosen by a mask, not a branch: whether a name has an extension
    // follows no pattern that a branch could learn.
    size_t same = size_t{0} - size_t{word4(p) == word4(bytes_[slot])};
    return (place_[slot] & same) | (kNone & ~same);
  }

 private:
  static constexpr size_t kSlots = 8;

  static constexpr size_t slotof(char third, char fourth) {
    return (static_cast<unsigned char>(third) + 3u * static_cast<unsigned char>(fourth)) % kSlots;
  }

  char bytes_[kSlots][4];
  size_t place_[kSlots];
};

}  // namespace text

#endif  // OMBRIX_SHARED_EXTENSIONS_H_
