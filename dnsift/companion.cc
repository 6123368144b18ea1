/*
 * Turns a BBS key into wish entries in four steps, each fed by the result of the one before:
 * companiondir() gives the directory, findlists() the list name for the key, requestfiles() the
 * paths, and readrequest() the entry in one of them. No state is kept between calls. A missing
 * file is an ok Outcome with an empty result, so a caller must look at both.
 */
#include "dnsift/companion.h"

#include "dnsift/failure.h"
#include "dnsift/passes.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/find.h"
#include "shared/text.h"

namespace dnsift {

namespace {

// A longer line is cut, not refused; with "\KOVANT.BBS" a full 63 characters make 74, which
// findlists() then refuses.
const size_t kDirLineLimit = 63;

// Refuses a path that breaks the path limit.
Outcome within(const std::string& path) {
  if (path.size() > kPathMost) return {Failure::pathlong, path};
  return Outcome();
}

// Refuses a list name that does not fit or could climb out of the
// companion directory.
Outcome checklistname(const std::string& name, const std::string& from) {
  if (name.size() > kListNameMost) return {Failure::listnamelong, name, from};
  // Also true for an empty name, but findlists() returns before it would pass one.
  bool dots = name.find_first_not_of('.') == std::string::npos;
  if (dots || name.find_first_of("\\/:*?") != std::string::npos)
    return {Failure::listnamebad, name, from};
  return Outcome();
}

// Reads one line of at most |limit| characters, cut at a zero byte. False
// at the end and when the read fails (|f.status()| tells).
bool nextline(dos::File& f, std::string& line, size_t limit) {
  if (!f.readline(line, limit)) return false;
  text::cutzero(line);
  return true;
}

// True when the letters A-Z of |line| from |from| up to |end| agree with
// |key| until either is used up.
bool sameletters(const std::string& line, size_t from, size_t end,
                 const std::string& key) {
  // Counts the key letters matched so far. Running out of either side is agreement, so "MY="
  // matches the key MYBBS, and so does a line with no letters before its "=".
  size_t k = 0;
  for (size_t i = from; i < end && k < key.size(); ++i) {
    char c = line[i];
    if (c < 'A' || c > 'Z') continue;
    if (c != key[k]) return false;
    ++k;
  }
  return true;
}

}  // namespace

Outcome companiondir(std::optional<std::string>* dir) {
  *dir = dos::getenv("KOVANT");
  if (*dir && !(*dir)->empty()) return Outcome();
  // Drops the empty string that a KOVANT set to nothing leaves, so that the returns below report
  // no directory.
  dir->reset();
  std::unique_ptr<dos::File> f;
  bool there = false;
  Outcome opened = openinput(dos::File::open("KOVANT.DIR", dos::Mode::read, true, &f), &there);
  if (!there) return opened;
  std::string line;
  if (!nextline(*f, line, kDirLineLimit)) return Outcome::fromhost(f->status());
  text::upstring(line);
  text::trimend(line);
  if (skipblank(line) != static_cast<int>(line.size())) *dir = line;
  return Outcome();
}

std::string dirjoin(const std::string& dir, const std::string& name) {
  // The test for empty comes first because back() needs a character; an empty |dir| gives "\" and
  // the name.
  bool closed = !dir.empty() && (dir.back() == '\\' || dir.back() == '/');
  return closed ? dir + name : dir + "\\" + name;
}

bool matchlist(const std::string& line, const std::string& key,
               std::string& listname) {
  if (line.size() < 3) return false;
  size_t i = static_cast<size_t>(skipblank(line));
  if (i < line.size() && line[i] == ';') return false;
  size_t e = line.find('=');
  if (e == std::string::npos) return false;
  // The whole line is folded, not just the key part, so the list name is taken from capitals too.
  std::string upper = line;
  text::upascii(upper);
  if (!sameletters(upper, i, e, key)) return false;
  std::string candidate = copyname(upper.substr(e + 1));
  int from = skipblank(candidate);
  listname = from < 0 ? "" : candidate.substr(static_cast<size_t>(from));
  return true;
}

Outcome findlists(const std::string& dir, const std::string& key,
                  std::optional<std::string>* listname) {
  listname->reset();
  std::string path = dirjoin(dir, "KOVANT.BBS");
  Outcome fits = within(path);
  if (!fits.ok()) return fits;
  std::unique_ptr<dos::File> f;
  bool there = false;
  Outcome opened = openinput(dos::File::open(path, dos::Mode::read, true, &f), &there);
  if (!there) return opened;
  std::string line, name;
  while (nextline(*f, line, kLineLimit)) {
    if (!matchlist(line, key, name)) continue;
    // An empty name ends the search: later lines for the same key are not tried.
    if (name.empty()) return Outcome();
    Outcome plain = checklistname(name, path);
    if (plain.ok()) *listname = name;
    return plain;
  }
  return Outcome::fromhost(f->status());
}

Outcome requestfiles(const std::string& dir, const std::string& listname,
                     std::vector<std::string>* paths) {
  paths->clear();
  std::string prefix = dirjoin(dir, listname) + "\\";
  Outcome fits = within(prefix);
  if (fits.ok()) fits = within(prefix + listname + ".D*");
  if (!fits.ok()) return fits;
  for (const std::string& name : dos::findfiles(prefix + listname + ".D*")) {
    fits = within(prefix + name);
    // Each name found is measured again, since it can be longer than the pattern: MYLIST.D01 has
    // one character more than MYLIST.D*. Paths added before a failure stay in |paths|.
    if (!fits.ok()) return fits;
    paths->push_back(prefix + name);
  }
  return Outcome();
}

Outcome readrequest(const std::string& path, Entry& into, bool* taken) {
  *taken = false;
  std::unique_ptr<dos::File> f;
  Outcome opened = openinput(dos::File::open(path, dos::Mode::read, true, &f), taken);
  // Up to here |*taken| only says that the file was opened; it is cleared again until a line gives
  // an entry.
  if (!*taken) return opened;
  *taken = false;
  std::string line;
  while (nextline(*f, line, kLineLimit)) {
    if (text::strpos(line, "FileName=") < 0) continue;
    // Starts from a blank entry so that nothing of the caller's old one remains; without a
    // matching line |into| is left untouched.
    into = Entry{};
    into.name = copyname(line.substr(line.find('=') + 1));
    into.listfile = path;
    normalize(into);
    *taken = true;
    return Outcome();
  }
  return Outcome::fromhost(f->status());
}

}  // namespace dnsift
