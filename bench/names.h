// The name universe of the benchmark data: every index gives one DOS 8.3
// file name, always the same, and no two indices give the same base name.
#ifndef OMBRIX_BENCH_NAMES_H_
#define OMBRIX_BENCH_NAMES_H_

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// A mixing hash: the same input always gives the same 64 bits.
uint64_t mix(uint64_t x);

// A small seeded generator (splitmix64); the same seed gives the same
// sequence on every host.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // A number in [0, n); n > 0.
  uint64_t below(uint64_t n) { return next() % n; }

 private:
  uint64_t state_;
};

// How many indices the universe holds.
const uint64_t kUniverse = 11881376;  // 26^5

// The base name of index |i| (below kUniverse): five upper-case letters
// that differ for every index, then up to three more letters or digits.
// The letters are scrambled, so neighbouring indices do not sort together.
std::string basename(uint64_t i);

// The extension of index |i|, without its dot: mostly archive
// extensions, some plain ones.
std::string extension(uint64_t i);

// basename(i) + "." + extension(i).
std::string filename(uint64_t i);

// The same base name with another archive extension: the form under which
// a board may list the same archive.
std::string otherform(uint64_t i);

// A description of a few words (no digit first, no dot, no colon).
std::string words(Rng& rng, int most);

// Puts |items| in a random order.
template <typename T>
void shuffle(std::vector<T>& items, Rng& rng) {
  for (size_t k = items.size(); k > 1; --k) std::swap(items[k - 1], items[rng.below(k)]);
}

}  // namespace bench

#endif  // OMBRIX_BENCH_NAMES_H_
