// A quick "no" for most names that a set of names does not hold: two bits
// for each name's hash, both in one word of a table of fixed size, small
// enough to stay in the processor's nearest cache. Most look-ups of a name
// the set does not hold then end here, without asking the set itself.
#ifndef OMBRIX_SHARED_NAMEFILTER_H_
#define OMBRIX_SHARED_NAMEFILTER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace text {

class NameFilter {
 public:
  NameFilter() : bits_(kWords) {}

  void add(std::string_view name);

  // False when |name| was never added; true when it was, and for a few
  // names that were not (fewer than one in a hundred while the set holds
  // 10^4).
  bool mayhold(std::string_view name) const;
  // The same for the name of |n| bytes (at most 16) at the start of the
  // sixteen bytes at |room|, which are read whole: no copy is made and no
  // branch hangs on the name's length.
  bool mayhold(const char room[16], size_t n) const;

 private:
  static constexpr unsigned kWordBits = 12;  // 2^12 words of 64 bits: 32 KiB
  static constexpr size_t kWords = size_t{1} << kWordBits;

  static uint64_t hash(std::string_view name);
  static uint64_t hash(const char room[16], size_t n);
  // The word of the table for a name's hash |h|, and the two bits there.
  static size_t word(uint64_t h) { return static_cast<size_t>(h >> (64 - kWordBits)); }
  static uint64_t bits(uint64_t h) {
    return (uint64_t{1} << ((h >> 40) & 63)) | (uint64_t{1} << ((h >> 34) & 63));
  }
  // Whether both bits of the hash |h| are set.
  bool marked(uint64_t h) const;

  std::vector<uint64_t> bits_;
};

}  // namespace text

#endif  // OMBRIX_SHARED_NAMEFILTER_H_
