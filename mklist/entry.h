// The lines of a BBS file listing turned into push-list lines.
//
// A listing line is either a file entry (a name of 1 to 12 characters, then
// a size column beginning with a digit, then the description) or a
// continuation line (starting with a blank or "(") that adds description
// text to the entry before it. Character classes are ASCII only: bytes from
// 128 up are neither letters nor digits.
//
// Every routine here takes a line as readline() leaves it: without zero
// bytes and without a line end, except that an empty line is the one "\n".
// Each gives the push-list text that it makes, as lines ended by "\n".
#ifndef OMBRIX_MKLIST_ENTRY_H_
#define OMBRIX_MKLIST_ENTRY_H_

#include <cstring>
#include <string>
#include <string_view>

namespace mklist {

// The most characters of a file name in an entry line.
constexpr size_t kWordLimit = 12;

// What carries from one line of the listing to the next.
struct State {
  // While set, description text is not written. Set at the start, so that
  // text before the first entry never reaches the push list.
  bool nodesc = true;
};

// One line of the listing: an "F:" line for a file entry, and "D:" lines
// for its description text while |state| allows them. Sets or clears
// |state.nodesc| as the line starts, ends or keeps the entry's description.
std::string doline(State& state, const std::string& line);

// Push-list text written straight into memory at |end|, each line ended
// by |lineend| (one or two characters), so that a whole push list is
// built in one block. Whoever owns the memory keeps room there for what
// one line of the listing makes: the line's length and pushroom more.
struct PushOut {
  char* end;
  std::string_view lineend;

  // Writes one push-list line: the two characters of |tag|, |text| and
  // the line end.
  void line(const char* tag, std::string_view text) {
    end[0] = tag[0];
    end[1] = tag[1];
    std::memcpy(end + 2, text.data(), text.size());
    end += 2 + text.size();
    endline();
  }

  // The same for a |text| of at most 16 bytes at the start of sixteen
  // bytes that can be read: all sixteen are copied at once, without a
  // branch on the text's length, and the line end written over the bytes
  // past it. The line needs room for 18 bytes.
  void shortline(const char* tag, const char* sixteen, size_t size) {
    end[0] = tag[0];
    end[1] = tag[1];
    std::memcpy(end + 2, sixteen, 16);
    end += 2 + size;
    endline();
  }

 private:
  void endline() {
    end[0] = lineend[0];
    if (lineend.size() == 2) end[1] = lineend[1];
    end += lineend.size();
  }
};
constexpr size_t kPushRoom = 2 + kWordLimit + 2 + 2 + 2;

// The same as doline() above, writing the text to |out|. A caller that
// knows that |line| holds no colon says so with |colon| false, and the
// line is not searched for "Uploaded by:".
void doline(State& state, std::string_view line, PushOut& out, bool colon = true);

// The description text of |text|, a line or the part of it that starts
// with the entry's file name of |namelength| characters (0 for a
// continuation line), written to |out|: one "D:" line, or nothing while
// nodesc is set, for text that starts with neither a letter, a digit nor
// "|", and for a line holding "Uploaded by:" (which sets nodesc). With
// |colon| false the text holds no colon, so no "Uploaded by:" either.
void dodesc(State& state, std::string_view text, size_t namelength, PushOut& out,
            bool colon = true);

// Passes over the size, date and count columns of |text| from |pos| and
// gives the position where the description starts (at most the end). A
// digit run is one column ("-" joins a date into one run); two runs are
// passed, three after a size ending in "k", four after one ending in "m";
// a run beyond that, or a character other than a blank outside a run,
// starts the description; a "|" is passed with the character after it.
size_t skipnum(std::string_view text, size_t pos);

}  // namespace mklist

#endif  // OMBRIX_MKLIST_ENTRY_H_
