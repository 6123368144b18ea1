// Reading wanted names from a file, and the three passes over the name
// list: the download log, the wish-list rewrite and the catalog.
#ifndef OMBRIX_DNSIFT_PASSES_H_
#define OMBRIX_DNSIFT_PASSES_H_

#include <cstddef>

#include "dnsift/state.h"
#include "dos/status.h"

namespace dnsift {

// Lines are read in pieces of at most this many characters.
constexpr size_t kLineLimit = 143;

enum class Reading {
  entryline,  // only lines that pass entryline(), their prefix removed
  log,        // every line, its name from its first 12 characters
};

enum class Pass {
  log,      // DOWNLOAD: mark downloaded names done, delete their requests
  rewrite,  // WISH.LST into |outfile|: the first line of each name not done
  catalog,  // CAT\<key> into |outfile|: the first line of each name not done
};

// Reads the next line of |s.infile| into |s.line|, at most kLineLimit
// characters, cut at its first zero byte. False at the end and when the
// read fails: |s.infile->status()| tells which.
bool readline(State& s);

// Reads lines until one is taken and makes |into| the fresh entry it names
// (|done| and |kept| 0, no request file). False at the end of |s.infile|
// and when a read fails, as for readline().
bool readentry(State& s, Entry& into, Reading mode);

// Runs |pass| over |s.infile|: every line taken is read into |s.probe| and
// looked up in |s.list|; a hit on an entry not done carries out the pass's
// action. The log pass lowers |s.count| for every entry it marks done and
// reports it (deleting its request file); the rewrite pass writes the line
// to |s.outfile| the first time an entry is met; the catalog pass does the
// same, counts the line in |s.total| and marks the entry done. Gives the
// input's status: a read that fails ends the pass.
dos::Status runpass(State& s, Pass pass);

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_PASSES_H_
