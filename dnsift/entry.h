// Wanted-file entries and the rules that take a file name from a line.
//
// All texts are byte strings compared as unsigned bytes; a line arrives with
// its line end as one "\n" (or without one, when it was cut).
#ifndef OMBRIX_DNSIFT_ENTRY_H_
#define OMBRIX_DNSIFT_ENTRY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dnsift {

// One wanted file name. Entries are made one at a time, put in the name
// list (namelist.h) and kept until the run ends.
struct Entry {
  std::string name;  // folded, at most 12 characters, without archive ext
  std::string ext;   // ".ZIP", ".ARC", ".LZH", ".ZOO", ".ARJ", ".EXE" or ""
  bool done = false;      // dealt with: downloaded, or put in the download list
  std::int64_t kept = 0;  // raised when the new wish list keeps it, and when
                          // the download list takes a requested name
  std::optional<std::string> listfile;  // the request file that asked for it
};

// The longest name that an entry holds.
constexpr size_t kNameMost = 12;

// The first 12 characters of |source| at most, folded, with trailing blanks
// and control bytes (the line end) cut; the first character always stays.
std::string copyname(std::string_view source);
// The same, into |name|.
void takename(std::string_view source, std::string& name);
// How many bytes of |source| the name takes, before they are folded.
size_t namelength(std::string_view source);

// Splits an archive extension off |e.name| into |e.ext|: the first of
// ".ZIP", ".ARC", ".LZH", ".ZOO", ".ARJ", ".EXE" (in this order) that occurs
// in the name cuts it there. A name without a ".", or whose first "." is its
// first character, is left alone.
void normalize(Entry& e);
// The extension that normalize() splits off |name|, and in |cut| where it
// starts; empty when it splits none.
std::string_view archiveext(std::string_view name, size_t& cut);

// The entry-line rule. True when |line| reads as a file-listing line: an
// optional prefix (one or two blanks, a blank or "I" followed by "-" or
// "*", or "I" followed by a blank or control byte), then a run of 1 to 13
// bytes above 32, none above 161, and within the first 12 characters from
// the name on a "." past the first character with at most three characters
// after it. Once the run passes, the prefix is removed from |line| in place
// and |name| gets copyname() of the line.
bool entryline(std::string& name, std::string& line);
// The same rule on a line seen where it stands: the prefix is taken off
// the view |line|.
bool entryname(std::string& name, std::string_view& line);
// Its first part: true when |line| has the prefix and the name run; the
// prefix is then taken off the view.
bool entryprefix(std::string_view& line);
// Its last part: true when the first "." of the name |name| stands past its
// first character with at most three characters after it.
bool goodpoint(std::string_view name);
// Both goodpoint() and, when it holds, archiveext() on |name| with its dot
// sought once: true when goodpoint() holds, and then |ext| and |cut| as
// archiveext() gives them (|cut| untouched when |ext| is empty).
bool pointandext(std::string_view name, std::string_view& ext, size_t& cut);
// The same for the name of |n| bytes (at most 16) at the start of the
// sixteen bytes at |room|, read as two whole words.
bool pointandext(const char room[16], size_t n, std::string_view& ext, size_t& cut);

// The offset of the first byte of |s| above 32, or |s|'s length when it has
// none; -1 for an empty text.
int skipblank(const std::string& s);

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_ENTRY_H_
