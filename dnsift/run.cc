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

// Opens an input; false when it is missing. Throws HostFailure.
bool openin(State& s, const std::string& path) {
  return opened(dos::File::open(path, dos::Mode::read, true, &s.infile));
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
dos::Status emptylist(State& s) {
  dos::Status created = createout(s, s.dlname);
  return created.ok() ? closeout(s) : created;
}

// Takes every entry line of the wish list into the name list; each line
// counts, also one whose name is in the list already.
void readwishes(State& s) {
  if (!openin(s, kWishList)) return;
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
  closein(s);
}

// Takes the names that the companion program's request files for this BBS
// ask for. Throws Refusal (companion.h).
void readrequests(State& s) {
  std::optional<std::string> dir = companiondir();
  if (!dir) return;
  std::optional<std::string> listname = findlists(*dir, s.key);
  if (!listname) return;
  for (const std::string& path : requestfiles(*dir, *listname)) {
    Entry e;
    if (!readrequest(path, e)) continue;
    ++s.count;
    s.list.insert(s.keep(e));
  }
}

// The log pass over DOWNLOAD; false when there is no download log.
bool logpass(State& s) {
  if (!openin(s, kLog)) return false;
  runpass(s, Pass::log);
  closein(s);
  dos::print(filecount(s.total - s.count) + " deleted, " + std::to_string(s.count) +
             " left.\n");
  return true;
}

// Rewrites the wish list without the names done. The new list is written
// whole beside WISH.LST and takes its place in one step, with its mode, so
// that WISH.LST is never lost and stays as it was on any failure. False on
// a failure.
bool rewritewishes(State& s) {
  if (!openin(s, kWishList)) return true;
  dos::print("\nUpdating wishlist.\n");
  check(createout(s, kWishList));
  runpass(s, Pass::rewrite);
  closein(s);
  dos::Status closed = closeout(s);
  if (!closed.ok()) {
    dos::print("Couldn't update " + std::string(kWishList) + "!\n");
    dos::eprint(closed.message() + "\n");
    return false;
  }
  return true;
}

// Writes the download list from the catalog; gives the exit code.
int listdownloads(State& s) {
  dos::print("\nChecking BBS list file " + s.key + ".\n");
  std::string catalog = "CAT\\" + s.key;
  dos::Status found = dos::File::open(catalog, dos::Mode::read, true, &s.infile);
  if (!found.ok()) {
    dos::print("Couldn't find " + catalog + "!\n");
    if (!missing(found)) dos::eprint(found.message() + "\n");
    return -1;
  }
  dos::Status created = createout(s, s.dlname);
  if (!created.ok()) {
    dos::print("Couldn't create " + s.dlname + "!\n");
    dos::eprint(created.message() + "\n");
    closein(s);
    return -1;
  }
  s.total = 0;
  runpass(s, Pass::catalog);
  closein(s);
  dos::Status closed = closeout(s);
  if (!closed.ok()) {
    dos::print("Couldn't write " + s.dlname + "!\n");
    dos::eprint(closed.message() + "\n");
    return -1;
  }
  dos::print(s.total ? "We'll attempt to download " + std::to_string(s.total) +
                           " files.\n"
                     : "No files will be downloaded.\n");
  return static_cast<int>(std::min(s.total, kExitMost));
}

// Sifts the wanted names gathered: drops those the download log shows,
// rewrites the wish list and writes the download list; gives the exit code.
int siftwanted(State& s) {
  if (s.count == 0) {
    dos::print("No files found for download.\n");
    return -1;
  }
  dos::print(filecount(s.count) + " inserted in tree.\n");
  s.total = s.count;
  if (logpass(s) && s.count == 0) {
    dos::Status removed = dos::remove(kWishList);
    if (!removed.notfound()) check(removed);
    return 0;
  }
  if (!rewritewishes(s)) return -1;
  return listdownloads(s);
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
  if (args.size() < 2) {
    dos::print(usagetext(args.empty() ? std::string() : args[0]));
    return -1;
  }
  State s;
  s.key = bbskey(std::vector<std::string>(args.begin() + 1, args.end()));
  s.dlname = s.key + ".DL";
  try {
    // Runs that rewrite one wish list take turns. WISH.LST is replaced by a
    // rename, so the lock is on the folder that holds it, for the whole run.
    std::unique_ptr<dos::Lock> lock;
    check(dos::Lock::take(".", &lock));
    if (!emptylist(s).ok()) {
      dos::eprint("Couldn't create " + s.dlname + "!\n");
      return -1;
    }
    readwishes(s);
    readrequests(s);
    return siftwanted(s);
  } catch (const Refusal& refused) {
    dos::print(refused.what());
  } catch (const HostFailure& failed) {
    dos::eprint(failed.what());
  }
  return -1;
}

}  // namespace dnsift
