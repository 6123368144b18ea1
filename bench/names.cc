/*
 * Derives file names from an index by pure arithmetic, so a caller can recompute a name instead of
 * storing it; only the descriptions use up generator state, so there the order of draws matters.
 */
#include "bench/names.h"

namespace bench {

namespace {

const char kAlnum[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

const char* const kWords[] = {
    "archiver", "utility", "for",     "the",     "shareware", "game",
    "pictures", "of",      "fjords",  "new",     "version",   "with",
    "source",   "fast",    "terminal", "script", "collection", "and",
    "docs",     "fixed",   "bugs",    "editor",  "text",      "viewer",
    "music",    "player",  "demo",    "BBS",     "door",      "Nordic",
    "weather",  "charts",  "small",   "tools",   "disk",      "cache",
    "manual",   "update",  "patch",   "fonts"};
const uint64_t kWordCount = sizeof kWords / sizeof kWords[0];

}  // namespace

uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

uint64_t Rng::next() {
  state_ += 0x9E3779B97F4A7C15ull;
  // mix() adds the increment itself, so it is taken off here: seed s first gives mix(s).
  return mix(state_ - 0x9E3779B97F4A7C15ull);
}

std::string basename(uint64_t i) {
  // A multiplier prime to 26 makes this a permutation of the universe.
  uint64_t p = (i * 4194301u + 7777u) % kUniverse;
  std::string base(5, 'A');
  // Base-26 digits, last letter first: index 0 has p = 7777 and gives AALND.
  for (int k = 4; k >= 0; --k, p /= 26) base[k] = static_cast<char>('A' + p % 26);
  uint64_t h = mix(i);
  for (uint64_t extra = h % 4; extra > 0; --extra) {
    // Dividing first drops the low digit, which already set the suffix length through h % 4.
    h /= 36;
    base += kAlnum[h % 36];
  }
  return base;
}

std::string extension(uint64_t i) {
  // Repeats are weights: ZIP takes 4 of the 12 remainders.
  static const char* const kExts[] = {"ZIP", "ZIP", "ZIP", "ZIP", "ARJ", "LZH",
                                      "ARC", "ZOO", "EXE", "TXT", "GIF", "DOC"};
  return kExts[mix(i ^ 0x5EED) % 12];
}

std::string filename(uint64_t i) { return basename(i) + "." + extension(i); }

std::string otherform(uint64_t i) {
  return basename(i) + (extension(i) == "ARC" ? ".ZIP" : ".ARC");
}

std::string words(Rng& rng, int most) {
  std::string text = kWords[rng.below(kWordCount)];
  text[0] = static_cast<char>(text[0] & ~0x20);  // a capital first
  // |most| must be above 0, as below() divides by it; 1 gives a single word.
  for (uint64_t n = rng.below(static_cast<uint64_t>(most)); n > 0; --n)
    text += std::string(" ") + kWords[rng.below(kWordCount)];
  return text;
}

}  // namespace bench
