#include "dnsift/passes.h"

#include "dnsift/failure.h"
#include "dos/console.h"
#include "dos/file.h"
#include "shared/text.h"

namespace dnsift {

namespace {

// Writes the current line as one line of |s.outfile|. A line that lost its
// line end (a piece of a longer line, or one cut at a zero byte) gets one,
// so that the next line written does not run on behind it and hide its name.
void writeline(State& s) {
  std::string out = s.line;
  if (out.empty() || out.back() != '\n') out += '\n';
  s.outfile->write(out);
}

// Reports |e| as downloaded unless a list kept it, deleting the request file
// that asked for it; then marks it done.
void settle(State& s, Entry& e) {
  if (e.kept == 0) {
    if (e.listfile) {
      // Said only when it happened; a request file that stays is asked
      // for again by the next run.
      dos::Status removed = dos::remove(*e.listfile);
      if (removed.ok())
        dos::print(*e.listfile + " deleted (file:" + e.name + e.ext + ").\n");
      else
        dos::eprint(removed.message() + "\n");
    } else {
      dos::print(e.name + e.ext + " deleted.\n");
    }
  }
  e.done = true;
  --s.count;
}

// The catalog line starts with the file name once its prefix is gone, so it
// is written whole: for a name stored folded that is the line from the
// name's first occurrence on, and a name stored in lower case or with
// accents is written as the catalog has it.
void listed(State& s, Entry& e) {
  ++s.total;
  writeline(s);
  if (e.listfile) ++e.kept;
  settle(s, e);
}

void act(State& s, Entry& e, Pass pass) {
  if (e.done) return;
  switch (pass) {
    case Pass::log:
      settle(s, e);
      break;
    case Pass::rewrite:
      if (++e.kept == 1) writeline(s);
      break;
    case Pass::catalog:
      listed(s, e);
      break;
  }
}

}  // namespace

bool readline(State& s) {
  if (!s.infile->readline(s.line, kLineLimit)) {
    check(s.infile->status());
    return false;
  }
  text::cutzero(s.line);  // a C string ends at its first zero byte
  return true;
}

bool readentry(State& s, Entry& into, Reading mode) {
  std::string name;
  for (;;) {
    if (!readline(s)) return false;
    if (mode == Reading::log) {
      name = copyname(s.line);
      break;
    }
    if (entryline(name, s.line)) break;
  }
  into = Entry{};
  into.name = name;
  normalize(into);
  return true;
}

void runpass(State& s, Pass pass) {
  Reading mode = pass == Pass::log ? Reading::log : Reading::entryline;
  while (readentry(s, s.probe, mode))
    if (Entry* hit = s.list.find(s.probe.name)) act(s, *hit, pass);
}

}  // namespace dnsift
