// Text routines that the programs share: folding with the code page 865
// accent table, BBS keys, substring and character search, the trim of
// configuration values, and the marker of a listing line.
//
// Texts are byte strings; every comparison is on unsigned byte values, so
// every byte from 0x80 up is greater than every ASCII letter and the blank.
#ifndef OMBRIX_SHARED_TEXT_H_
#define OMBRIX_SHARED_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace text {

// Folds one byte: a-z to A-Z, and the 28 accented bytes of the accent table
// to Æ, Ø, Å or a plain capital. Every other byte is unchanged.
unsigned char upchar(unsigned char c);

// Folds every byte of |s| with upchar().
void upstring(std::string& s);
// Folds every byte of |from| with upchar() into |to|, which has room for
// them.
void upcopy(std::string_view from, char* to);
// Folds the first 16 bytes of |from| at most with upchar() into |to|, the
// rest of it zero bytes. For a name that is folded to be looked up: |to|
// is written in whole words, so that reading it back is quick.
void upname(std::string_view from, char to[16]);
// The same for the first |n| bytes (at most 16) of |from|. Where |from|
// holds sixteen bytes they are read as two whole words and the bytes past
// the name masked off, so that no branch hangs on the name's length.
void upname(std::string_view from, size_t n, char to[16]);

// Folds a-z to A-Z in |s|; every other byte, an accented one too, stays.
void upascii(std::string& s);

// True for the ASCII letters A-Z and a-z only.
bool isletter(unsigned char c);

// The offset of the first place where the whole of |sought| stands in |s|,
// comparing bytes exactly; -1 when it does not occur. An empty |sought| is
// never found.
int strpos(const std::string& s, const std::string& sought);

// The offset of the last byte of |s| equal to |c|, or -1.
int lastpos(const std::string& s, char c);

// Cuts from the end of |s| bytes of 0x20 or below and at most one closing
// double quote (the scan stops at the quote). Gives the index of the last
// byte left, or -1 when nothing is left.
int strip(std::string& s);

// Cuts from the end of |s| every byte of 0x20 or below, but never its first
// byte: an empty line stays its one line end, a line of blanks keeps one.
void trimend(std::string& s);

// |s| up to its first zero byte, or all of it when it holds none.
std::string beforezero(const std::string& s);
// The same, in place: cuts |s| at its first zero byte.
void cutzero(std::string& s);

// The length of the marker that may stand before the name on a listing
// line: 2 for a blank followed by a blank, "-" or "*", and for an "I"
// followed by a blank, a control byte, "-" or "*"; 1 for any other blank;
// else 0. The end of the line reads as a zero byte.
// It stands here, inline, as every line of a catalog or a listing asks it.
inline size_t markerlength(std::string_view line) {
  unsigned char first = line.size() > 0 ? static_cast<unsigned char>(line[0]) : 0;
  unsigned char second = line.size() > 1 ? static_cast<unsigned char>(line[1]) : 0;
  bool mark = second == '-' || second == '*';
  if (first == ' ') return (second == ' ' || mark) ? 2 : 1;
  if (first == 'I') return (second <= ' ' || mark) ? 2 : 0;
  return 0;
}

// Joins |words| with no separator while the joined text stays within
// |limit| characters; the first word that would pass it ends the joining.
std::string joinwords(const std::vector<std::string>& words, size_t limit);

// The letters of |s|, each folded with upchar(), in order; at most |most|.
std::string letters(const std::string& s, size_t most);

// The BBS key: the words joined within |limit|, folded, and the first 8
// letters of the result.
std::string makekey(const std::vector<std::string>& words, size_t limit);

}  // namespace text

#endif  // OMBRIX_SHARED_TEXT_H_
