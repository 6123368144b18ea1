#include "mklist/entry.h"

#include <algorithm>
#include <cstring>

#include "shared/text.h"

namespace mklist {

namespace {

// The byte at |i|, or 0 past the end.
unsigned char at(std::string_view s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

bool isdigit(unsigned char c) { return c >= '0' && c <= '9'; }

size_t skipblanks(std::string_view s, size_t i) {
  while (at(s, i) == ' ') ++i;
  return std::min(i, s.size());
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
  size_t i = s;
  for (; at(line, i) > 32; ++i)
    if (at(line, i) > 127) return false;
  length = i - s;
  return true;
}

// What follows the entry's first word ending at |end| decides whether the
// line is an entry: a digit (the size column) makes it one and lets its
// description through; anything else stops the description; a line that
// ends first changes nothing.
void entrystart(State& state, std::string_view line, size_t end,
                std::string_view name, PushOut& out) {
  if (end >= line.size()) return;
  size_t i = skipblanks(line, end + 1);
  if (i >= line.size()) return;
  state.nodesc = !isdigit(at(line, i));
  if (state.nodesc) return;
  out.line("F:", name);
}

}  // namespace

void PushOut::line(std::string_view tag, std::string_view text) {
  std::memcpy(end, tag.data(), tag.size());
  std::memcpy(end + tag.size(), text.data(), text.size());
  end += tag.size() + text.size();
  std::memcpy(end, lineend.data(), lineend.size());
  end += lineend.size();
}

std::string doline(State& state, const std::string& line) {
  std::string room(line.size() + kPushRoom, '\0');
  PushOut out{&room[0], "\n"};
  doline(state, line, out);
  room.resize(static_cast<size_t>(out.end - room.data()));
  return room;
}

void doline(State& state, std::string_view line, PushOut& out) {
  size_t s = markerlength(line);
  if (at(line, s) == ' ' || at(line, s) == '(') {
    dodesc(state, line, 0, out);
    return;
  }
  size_t w = 0;
  if (!wordlength(line, s, w) || w < 1 || w > kWordLimit) {
    state.nodesc = true;
    return;
  }
  entrystart(state, line, s + w, line.substr(s, w), out);
  dodesc(state, line.substr(s), w, out);
}

void dodesc(State& state, std::string_view text, size_t namelength, PushOut& out) {
  if (state.nodesc) return;
  // A colon is rare in a description: only a text that holds one is
  // searched for the whole of "Uploaded by:".
  if (text.find(':') != std::string_view::npos &&
      text.find("Uploaded by:") != std::string_view::npos) {
    state.nodesc = true;
    return;
  }
  size_t i = skipblanks(text, namelength);
  unsigned char c = at(text, i);
  if (isdigit(c))
    i = skipblanks(text, skipnum(text, i));
  else if (c == '|')
    i = std::min(i + 2, text.size());
  else if (!text::isletter(c))
    return;
  if (i >= text.size()) return;
  out.line("D:", text.substr(i));
}

size_t skipnum(std::string_view text, size_t pos) {
  int maxnum = 2;
  int runs = 0;
  bool inrun = false;
  for (size_t i = pos; i < text.size(); ++i) {
    unsigned char c = at(text, i);
    if (c == '|') return std::min(i + 2, text.size());
    if (isdigit(c)) {
      if (!inrun && ++runs > maxnum) return i;
      inrun = true;
    } else if (inrun) {
      if (c == '-') continue;
      if (c == 'k') maxnum = 3;
      if (c == 'm') maxnum = 4;
      inrun = false;
    } else if (c != ' ') {
      return i;
    }
  }
  return text.size();
}

}  // namespace mklist
