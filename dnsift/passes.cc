#include "dnsift/passes.h"

#include "dos/console.h"
#include "dos/file.h"
#include "shared/text.h"

namespace dnsift {

namespace {

// Writes |text|, a line without its line end, as one line of |s.outfile|.
// A line that lost its line end (a piece of a longer line, or one cut at a
// zero byte) gets one too, so that the next line written does not run on
// behind it and hide its name.
void writeline(State& s, std::string_view text) {
  s.outfile->writebytes(text.data(), text.size());
  s.outfile->writebytes("\r\n", 2);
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
void listed(State& s, Entry& e, std::string_view text) {
  ++s.total;
  writeline(s, text);
  if (e.listfile) ++e.kept;
  settle(s, e);
}

void act(State& s, Entry& e, Pass pass, std::string_view text) {
  if (e.done) return;
  switch (pass) {
    case Pass::log:
      settle(s, e);
      break;
    case Pass::rewrite:
      if (++e.kept == 1) writeline(s, text);
      break;
    case Pass::catalog:
      listed(s, e, text);
      break;
  }
}

// Takes the lines that nextplain() gave from the buffer of |s.infile| and
// forgets those it found but did not give, so that the file reads on from
// the first line not given.
void settle(State& s) {
  PlainLines& p = s.plain;
  if (p.file == s.infile.get() && p.given > 0) s.infile->take(p.ends[p.given - 1]);
  p.file = s.infile.get();
  p.found = p.given = 0;
}

enum class Next { plain, other, end };

// The next line of |s.infile| when it is a plain line, seen in the read
// buffer: its text without the line end. Next::other when the next line is
// not plain: it is left to readline(). Next::end at the end of the data or
// on a failure, without reading further.
Next nextplain(State& s, std::string_view& text) {
  PlainLines& p = s.plain;
  if (p.file != s.infile.get() || p.given == p.found) {
    settle(s);
    p.block = s.infile->buffered();
    if (p.block.empty()) return Next::end;
    p.found = dos::plainlines(p.block, kLineLimit, p.ends, PlainLines::kAtOnce);
  }
  if (p.given == p.found) return Next::other;
  size_t start = p.given > 0 ? p.ends[p.given - 1] : 0;
  size_t end = p.ends[p.given++] - 1;  // the line feed
  if (end > start && p.block[end - 1] == '\r') --end;
  text = p.block.substr(start, end - start);
  return Next::plain;
}

// Makes |into| a fresh entry of the name it holds, normalized.
void fresh(Entry& into) {
  into.ext.clear();
  into.done = false;
  into.kept = 0;
  into.listfile.reset();
  normalize(into);
}

// Takes the name of the plain line |text| by |mode| into |into|, as the
// rules for a line read whole would: folded where it stands, split, and,
// when |list| is given, asked of its filter first. False when the line
// names nothing, or nothing |list| may hold.
bool plainentry(std::string_view& text, Reading mode, const NameList* list, Entry& into) {
  std::string_view source = text;
  if (mode == Reading::log) {
    if (source.empty()) source = "\n";  // an empty line is named by its line end
  } else if (!entryprefix(text)) {
    return false;
  } else {
    source = text;
  }
  char folded[16];
  size_t n = namelength(source);
  text::upname(source, n, folded);
  std::string_view name(folded, n);
  size_t cut = n;
  std::string_view ext;
  if (mode == Reading::entryline) {
    if (!pointandext(folded, n, ext, cut)) return false;
  } else {
    ext = archiveext(name, cut);
  }
  if (list && !list->mayhold(folded, cut)) return false;
  into.name.assign(folded, cut);
  into.ext.assign(ext);
  into.done = false;
  into.kept = 0;
  into.listfile.reset();
  return true;
}

// Reads lines until one is taken into |into|, and gives in |text| the line
// as a pass writes it: without its line end, and for the entry-line rule
// without its prefix. With |list|, a plain line is taken only when the
// list may hold its name.
bool nextentry(State& s, Entry& into, Reading mode, std::string_view& text,
               const NameList* list) {
  for (;;) {
    Next next = nextplain(s, text);
    if (next == Next::plain) {
      if (plainentry(text, mode, list, into)) return true;
      continue;
    }
    if (next == Next::end) return false;
    if (!readline(s)) return false;
    if (mode == Reading::log) {
      takename(s.line, into.name);
    } else if (!entryline(into.name, s.line)) {
      continue;
    }
    fresh(into);
    text = s.line;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return true;
  }
}

}  // namespace

bool readline(State& s) {
  settle(s);
  if (!s.infile->readline(s.line, kLineLimit)) return false;
  text::cutzero(s.line);  // a C string ends at its first zero byte
  return true;
}

bool readentry(State& s, Entry& into, Reading mode) {
  std::string_view text;
  return nextentry(s, into, mode, text, nullptr);
}

dos::Status runpass(State& s, Pass pass) {
  Reading mode = pass == Pass::log ? Reading::log : Reading::entryline;
  std::string_view text;
  while (nextentry(s, s.probe, mode, text, &s.list))
    if (Entry* hit = s.list.find(s.probe.name)) act(s, *hit, pass, text);
  return s.infile->status();
}

}  // namespace dnsift
