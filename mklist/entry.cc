#include "mklist/entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "shared/text.h"
#include "shared/words.h"

namespace mklist {

namespace {

// The byte at |i|, or 0 past the end.
unsigned char at(std::string_view s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

bool isdigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A digit or "-": what a digit run of the size and date columns holds.
bool inrun(unsigned char c) { return isdigit(c) || c == '-'; }

// Passes over the blanks from |i|, eight at a time while it can.
size_t skipblanks(std::string_view s, size_t i) {
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t other = text::word8(s.data() + i) ^ (text::kByteOnes * ' ');
    if (other != 0) return i + text::firstbyte(other);
  }
  while (at(s, i) == ' ') ++i;
  return std::min(i, s.size());
}

// True when |s| holds the byte |c|, eight bytes tested at a time.
bool holds(std::string_view s, char c) {
  if (s.size() < 8) return s.find(c) != std::string_view::npos;
  const uint64_t all = text::kByteOnes * static_cast<unsigned char>(c);
  auto inword = [&](size_t i) { return text::zerobytes(text::word8(s.data() + i) ^ all) != 0; };
  for (size_t i = 0; i + 8 < s.size(); i += 8)
    if (inword(i)) return true;
  return inword(s.size() - 8);  // the last eight, which may overlap the word before
}

// A blank or "I" followed by a blank or "-" marks a line in some listings;
// the two characters are passed over. Unlike text::markerlength(), a
// marker is always two characters, and "*" marks nothing.
size_t markerlength(std::string_view line) {
  bool first = at(line, 0) == ' ' || at(line, 0) == 'I';
  bool second = at(line, 1) == ' ' || at(line, 1) == '-';
  return first && second ? 2 : 0;
}

// The length of the word at |s|: bytes above code 32. Nothing when a byte
// above 127 stands in it.
bool wordlength(std::string_view line, size_t s, size_t& length) {
  if (s + 16 <= line.size()) {  // sixteen bytes at once
    uint64_t a = text::word8(line.data() + s), b = text::word8(line.data() + s + 8);
    length = text::firstmark(text::bytesbelow(a, 33), text::bytesbelow(b, 33));
    size_t high = text::firstabove(a, b, 127);
    if (length < 16) return high > length;
    if (high < 16) return false;
  }
  size_t i = s;
  for (; at(line, i) > 32; ++i)
    if (at(line, i) > 127) return false;
  length = i - s;
  return true;
}

// True when |text| holds "Uploaded by:", which ends a description. A
// colon is rare in a description: only a text that holds one is searched
// for the whole. With |colon| false the text is known to hold none.
bool uploadedby(std::string_view text, bool colon) {
  return colon && holds(text, ':') && text.find("Uploaded by:") != std::string_view::npos;
}

// Writes the description that starts at |i| or after the blanks there, if
// any is left of |text|.
void describe(std::string_view text, size_t i, PushOut& out) {
  i = skipblanks(text, i);
  if (i < text.size()) out.line("D:", text.substr(i));
}

// The entry line |line| whose file name of |length| characters starts at
// |s|. What follows the name after one byte decides whether the line is an
// entry: a digit (the size column) makes it one and lets its description
// through; anything else stops the description; a line that ends first
// changes nothing. The description starts after the columns, and only
// where a blank follows the name.
void doentry(State& state, std::string_view line, size_t s, size_t length, PushOut& out,
             bool colon) {
  size_t end = s + length;
  if (end >= line.size()) return;
  size_t i = skipblanks(line, end + 1);
  if (i >= line.size()) return;
  state.nodesc = !isdigit(at(line, i));
  if (state.nodesc) return;
  // The name's sixteen bytes are read whole where the line holds them; a
  // line that long has room for them in the push list's block.
  if (s + 16 <= line.size())
    out.shortline("F:", line.data() + s, length);
  else
    out.line("F:", line.substr(s, length));
  if (uploadedby(line.substr(s), colon)) {
    state.nodesc = true;
    return;
  }
  if (line[end] == ' ') describe(line, skipnum(line, i), out);
}

}  // namespace

std::string doline(State& state, const std::string& line) {
  std::string room(line.size() + kPushRoom, '\0');
  PushOut out{&room[0], "\n"};
  doline(state, line, out);
  room.resize(static_cast<size_t>(out.end - room.data()));
  return room;
}

void doline(State& state, std::string_view line, PushOut& out, bool colon) {
  size_t s = markerlength(line);
  if (at(line, s) == ' ' || at(line, s) == '(') {
    dodesc(state, line, 0, out, colon);
    return;
  }
  size_t w = 0;
  if (!wordlength(line, s, w) || w < 1 || w > kWordLimit) {
    state.nodesc = true;
    return;
  }
  doentry(state, line, s, w, out, colon);
}

void dodesc(State& state, std::string_view text, size_t namelength, PushOut& out,
            bool colon) {
  if (state.nodesc) return;
  if (uploadedby(text, colon)) {
    state.nodesc = true;
    return;
  }
  size_t i = skipblanks(text, namelength);
  unsigned char c = at(text, i);
  if (isdigit(c)) {
    describe(text, skipnum(text, i), out);
  } else if (c == '|') {
    i = std::min(i + 2, text.size());
    if (i < text.size()) out.line("D:", text.substr(i));
  } else if (text::isletter(c)) {
    out.line("D:", text.substr(i));
  }
}

size_t skipnum(std::string_view text, size_t pos) {
  size_t runs = 0, maxnum = 2, n = text.size();
  for (size_t i = pos; i < n;) {
    unsigned char c = at(text, i);
    if (c == '|') return std::min(i + 2, n);
    if (!isdigit(c)) {
      if (c != ' ') return i;
      ++i;
      continue;
    }
    if (++runs > maxnum) return i;
    do ++i;
    while (i < n && inrun(at(text, i)));
    // The byte that ends the run is passed; a "k" or "m" there allows one
    // or two runs more.
    c = at(text, i);
    if (c == '|') return std::min(i + 2, n);
    if (c == 'k') maxnum = 3;
    if (c == 'm') maxnum = 4;
    ++i;
  }
  return n;
}

}  // namespace mklist
