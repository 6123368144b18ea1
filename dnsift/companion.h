// The companion file-list program's files: its directory (the environment
// variable KOVANT, else the first line of KOVANT.DIR), KOVANT.BBS, which
// names the list of each BBS, and the request files of a list,
// <dir>\<listname>\<listname>.D*, each asking for one file.
//
// Paths are held to 65 characters and list names to 9. A longer one, or a
// list name that could lead out of the companion directory (one holding
// "\", "/", ":", "*" or "?", or made of dots only), is refused: the run
// cannot trust what it would delete. A companion file that is there but
// cannot be opened or read is a failure of the host (failure.h).
#ifndef OMBRIX_DNSIFT_COMPANION_H_
#define OMBRIX_DNSIFT_COMPANION_H_

#include <optional>
#include <string>
#include <vector>

#include "dnsift/entry.h"
#include "dnsift/failure.h"

namespace dnsift {

// The longest companion path and list name.
constexpr size_t kPathMost = 65;
constexpr size_t kListNameMost = 9;

// The companion directory: the value of KOVANT as it stands when it is set
// and not empty; else the first line of KOVANT.DIR (at most 63 characters),
// folded, its trailing blanks and line end cut; nothing when neither gives
// one (a blank first line gives none).
Outcome companiondir(std::optional<std::string>* dir);

// |dir| and |name| joined by a backslash, unless |dir| ends with one ("/"
// too, for a host path).
std::string dirjoin(const std::string& dir, const std::string& name);

// True when the KOVANT.BBS line |line| names a list for |key|: it is at
// least 3 characters long, not a ";" comment, holds an "=", and the letters
// left of the "=" (a-z taken as A-Z, other bytes skipped) agree with the key
// over the shorter of the two. |listname| then gets the text after the "=",
// through copyname(), without leading blanks.
bool matchlist(const std::string& line, const std::string& key,
               std::string& listname);

// Into |listname|, the list name of the first line of <dir>\KOVANT.BBS
// that matches |key|; nothing when the file is missing, no line matches or
// the matching line's list name is empty. A path or list name that breaks
// the limits above is a failure.
Outcome findlists(const std::string& dir, const std::string& key,
                  std::optional<std::string>* listname);

// Into |paths|, the paths of the request files
// <dir>\<listname>\<listname>.D*, in the order of the directory search. A
// path over 65 is a failure.
Outcome requestfiles(const std::string& dir, const std::string& listname,
                     std::vector<std::string>* paths);

// Reads the request file |path|: the first line holding "FileName=" gives
// the entry |into|, named by copyname() of the text after the line's first
// "=", normalized, with |path| as its request file. |*taken| is false when
// the file is missing or holds no such line.
Outcome readrequest(const std::string& path, Entry& into, bool* taken);

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_COMPANION_H_
