// A quick "no" for most names that a set of names does not hold: one bit
// for each name's hash, in a table of fixed size. A catalog of a million
// names, most of them not in the set, then asks the set itself about a few.
#ifndef OMBRIX_SHARED_NAMEFILTER_H_
#define OMBRIX_SHARED_NAMEFILTER_H_

#include <cstdint>
#include <string_view>
#include <vector>

namespace text {

class NameFilter {
 public:
  NameFilter() : bits_(kWords) {}

  void add(std::string_view name);

  // False when |name| was never added; true when it was, and for a few
  // names that were not (about one in a hundred while the set holds 10^4).
  bool mayhold(std::string_view name) const;

 private:
  static constexpr unsigned kSlotBits = 20;
  static constexpr size_t kWords = (size_t{1} << kSlotBits) / 64;

  static uint64_t slot(std::string_view name);

  std::vector<uint64_t> bits_;
};

}  // namespace text

#endif  // OMBRIX_SHARED_NAMEFILTER_H_
