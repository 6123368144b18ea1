#include "dnsift/run.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "dnsift/companion.h"
#include "dnsift/failure.h"
#include "dnsift/passes.h"
#include "dnsift/state.h"
#include "dos/console.h"
#include "dos/file.h"
#include "shared/text.h"
#include "shared/usage.h"

namespace dnsift {

namespace {

const size_t kJoinMost = 64;
const std::int64_t kExitMost = 254;
const char kWishList[] = "WISH.LST";
const char kLog[] = "DOWNLOAD";

// "One file" or "<n> files".
std::string filecount(std::int64_t n) {
  return n == 1 ? "One file" : std::to_string(n) + " files";
}

// Opens an input; |*there| is false when it is missing.
Outcome openin(State& s, const std::string& path, bool* there) {
  return openinput(dos::File::open(path, dos::Mode::read, true, &s.infile), there);
}

void closein(State& s) {
  s.infile->close();
  s.infile.reset();
  s.plain = PlainLines();  // nothing found in it stays for the next input
}

// Opens |s.outfile| for a new version of |path|, which takes the old one's
// place only when it is closed whole.
dos::Status createout(State& s, const std::string& path) {
  return dos::File::open(path, dos::Mode::whole, true, &s.outfile);
}

// Puts what was written to |s.outfile| in place.
dos::Status closeout(State& s) {
  dos::Status closed = s.outfile->close();
  s.outfile.reset();
  return closed;
}

// Empties the download list, so that no list of an earlier run survives a
// run that ends early.
Outcome emptylist(State& s) {
  dos::Status created = createout(s, s.dlname);
  if (created.ok()) created = closeout(s);
  return created.ok() ? Outcome() : Outcome{Failure::dlempty, s.dlname, "", created};
}

// Takes every entry line of the wish list into the name list; each line
// counts, also one whose name is in the list already.
Outcome readwishes(State& s) {
  bool there = false;
  Outcome opened = openin(s, kWishList, &there);
  if (!there) return opened;
  Entry e;
  if (readentry(s, e, Reading::entryline)) {
    s.count = 1;
    dos::print("\n\n\n\n\n\nChecking wishlist command file for files\n");
    dos::print("already downloaded. Please wait a sec...\n");
    s.list.insert(s.keep(e));
    while (readentry(s, e, Reading::entryline)) {
      s.list.insert(s.keep(e));
      ++s.count;
    }
  }
  Outcome read = Outcome::fromhost(s.infile->status());
  closein(s);
  return read;
}

// Takes the names that the companion program's request files for this BBS
// ask for.
Outcome readrequests(State& s) {
  std::optional<std::string> dir, listname;
  Outcome o = companiondir(&dir);
  if (o.ok() && dir) o = findlists(*dir, s.key, &listname);
  if (!o.ok() || !listname) return o;
  std::vector<std::string> paths;
  o = requestfiles(*dir, *listname, &paths);
  for (size_t i = 0; o.ok() && i < paths.size(); ++i) {
    Entry e;
    bool taken = false;
    o = readrequest(paths[i], e, &taken);
    if (!taken) continue;
    ++s.count;
    s.list.insert(s.keep(e));
  }
  return o;
}

// The log pass over DOWNLOAD; |*there| is false when there is no download
// log.
Outcome logpass(State& s, bool* there) {
  Outcome opened = openin(s, kLog, there);
  if (!*there) return opened;
  Outcome read = Outcome::fromhost(runpass(s, Pass::log));
  closein(s);
  if (!read.ok()) return read;
  dos::print(filecount(s.total - s.count) + " deleted, " + std::to_string(s.count) +
             " left.\n");
  return Outcome();
}

// Rewrites the wish list without the names done. The new list is written
// whole beside WISH.LST and takes its place in one step, with its mode, so
// that WISH.LST is never lost and stays as it was on any failure.
Outcome rewritewishes(State& s) {
  bool there = false;
  Outcome opened = openin(s, kWishList, &there);
  if (!there) return opened;
  dos::print("\nUpdating wishlist.\n");
  Outcome o = Outcome::fromhost(createout(s, kWishList));
  if (o.ok()) o = Outcome::fromhost(runpass(s, Pass::rewrite));
  closein(s);
  if (!o.ok()) return o;
  dos::Status closed = closeout(s);
  return closed.ok() ? Outcome() : Outcome{Failure::wishupdate, kWishList, "", closed};
}

// Writes the download list from the catalog; its line count, at most
// kExitMost, in |*code|.
Outcome listdownloads(State& s, int* code) {
  dos::print("\nChecking BBS list file " + s.key + ".\n");
  std::string catalog = "CAT\\" + s.key;
  dos::Status found = dos::File::open(catalog, dos::Mode::read, true, &s.infile);
  if (!found.ok())
    return {Failure::nocatalog, catalog, "", missing(found) ? dos::Status() : found};
  dos::Status created = createout(s, s.dlname);
  if (!created.ok()) {
    closein(s);
    return {Failure::dlcreate, s.dlname, "", created};
  }
  s.total = 0;
  Outcome read = Outcome::fromhost(runpass(s, Pass::catalog));
  closein(s);
  if (!read.ok()) return read;
  dos::Status closed = closeout(s);
  if (!closed.ok()) return {Failure::dlwrite, s.dlname, "", closed};
  dos::print(s.total ? "We'll attempt to download " + std::to_string(s.total) +
                           " files.\n"
                     : "No files will be downloaded.\n");
  *code = static_cast<int>(std::min(s.total, kExitMost));
  return Outcome();
}

// Sifts the wanted names gathered: drops those the download log shows,
// rewrites the wish list and writes the download list; the exit code in
// |*code|.
Outcome siftwanted(State& s, int* code) {
  if (s.count == 0) return {Failure::nowanted};
  dos::print(filecount(s.count) + " inserted in tree.\n");
  s.total = s.count;
  bool logged = false;
  Outcome o = logpass(s, &logged);
  if (!o.ok()) return o;
  if (logged && s.count == 0) {
    *code = 0;
    dos::Status removed = dos::remove(kWishList);
    return removed.notfound() ? Outcome() : Outcome::fromhost(removed);
  }
  o = rewritewishes(s);
  return o.ok() ? listdownloads(s, code) : o;
}

// Says why the run failed, in the one line of its message, and gives the
// failure code. Where the host failed, its reason follows on standard
// error.
int report(const Outcome& o) {
  switch (o.failure) {
    case Failure::none:
    case Failure::host:
      break;
    case Failure::pathlong:
      dos::print("Path " + o.subject + " is longer than 65 characters!\n");
      break;
    case Failure::listnamelong:
      dos::print("List name " + o.subject + " in " + o.within +
                 " is longer than 9 characters!\n");
      break;
    case Failure::listnamebad:
      dos::print("List name " + o.subject + " in " + o.within + " is not a plain name!\n");
      break;
    case Failure::dlempty:
      dos::eprint("Couldn't create " + o.subject + "!\n");
      break;
    case Failure::nowanted:
      dos::print("No files found for download.\n");
      break;
    case Failure::wishupdate:
      dos::print("Couldn't update " + o.subject + "!\n");
      break;
    case Failure::nocatalog:
      dos::print("Couldn't find " + o.subject + "!\n");
      break;
    case Failure::dlcreate:
      dos::print("Couldn't create " + o.subject + "!\n");
      break;
    case Failure::dlwrite:
      dos::print("Couldn't write " + o.subject + "!\n");
      break;
  }
  if (!o.host.ok()) dos::eprint(o.host.message() + "\n");
  return -1;
}

}  // namespace

std::string bbskey(const std::vector<std::string>& words) {
  std::string joined = text::joinwords(words, kJoinMost);
  text::upstring(joined);
  int cut = text::strpos(joined, "D:");
  if (cut >= 0) joined.resize(static_cast<size_t>(cut));
  return text::letters(joined, 8);
}

std::string usagetext(const std::string& self) { return usage::line(self, "<BBSname>"); }

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) return usage::refuse(usagetext(usage::self(args)));
  State s;
  s.key = bbskey(std::vector<std::string>(args.begin() + 1, args.end()));
  s.dlname = s.key + ".DL";
  // Runs that rewrite one wish list take turns. WISH.LST is replaced by a
  // rename, so the lock is on the folder that holds it, for the whole run.
  std::unique_ptr<dos::Lock> lock;
  Outcome o = Outcome::fromhost(dos::Lock::take(".", &lock));
  if (o.ok()) o = emptylist(s);
  if (o.ok()) o = readwishes(s);
  if (o.ok()) o = readrequests(s);
  int code = -1;
  if (o.ok()) o = siftwanted(s, &code);
  return o.ok() ? code : report(o);
}

}  // namespace dnsift
