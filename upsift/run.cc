#include "upsift/run.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "dos/console.h"
#include "dos/file.h"
#include "dos/path.h"
#include "shared/text.h"
#include "shared/usage.h"
#include "upsift/catalog.h"
#include "upsift/config.h"
#include "upsift/failure.h"
#include "upsift/lines.h"
#include "upsift/reader.h"
#include "upsift/uploadset.h"

namespace upsift {

namespace {

const size_t kNameLength = 64;  // the most characters of the joined BBS name
const char kPushList[] = "PUSH.LST";

const char kNoConfig[] =
    "\nThe Telix configuration file TELIX.CNF was not found.\n"
    "You MUST have configured Telix, and the Telix directory\n"
    "MUST be the current directory. Please try again. \n\n";
const char kChecking[] =
    "\n\n\n\n\n\nChecking pushlist command file for files\n"
    "already uploaded. Please wait a sec...\n";

// What the run keeps from one phase to the next.
struct State {
  std::string key;     // the BBS key
  std::string ulname;  // the upload list's name
  Dirs dirs;
  UploadSet set;
};

// Opens |name| for reading. An input that is missing, or a folder in its
// place, gives |failure| alone; any other failure of the open gives it with
// the host's reason.
Outcome openread(const std::string& name, Failure failure, std::unique_ptr<dos::File>* f) {
  dos::Status opened = dos::File::open(name, dos::Mode::read, true, f);
  if (opened.ok()) return Outcome();
  bool missing = opened.notfound() || opened.errnum() == EISDIR;
  return {failure, name, "", missing ? dos::Status() : opened};
}

// Reads the two directories. A read that fails is a failure, not the end
// of the file.
Outcome configure(State& st) {
  std::unique_ptr<dos::File> cnf;
  Outcome o = openread("TELIX.CNF", Failure::noconfig, &cnf);
  if (!o.ok()) return o;
  dos::print(kChecking);
  return readdirs(*cnf, st.dirs);
}

// A directory for a message: its DOS name, and its host folder where its
// drive has one.
std::string showdir(const std::string& dir) {
  std::string host;
  if (!dos::hostpath(dir, &host).ok()) return dir;
  return dir + " (" + host + ")";
}

// True when the upload or the download directory is there. When neither
// is, no file of the push list could be found, and the push list is not to
// blame.
bool foldersthere(const Dirs& dirs) { return dos::isdir(dirs.up) || dos::isdir(dirs.down); }

// Fills the upload set from the push list.
Outcome readpush(State& st) {
  std::unique_ptr<dos::File> push;
  Outcome o = openread(kPushList, Failure::nopush, &push);
  if (!o.ok()) return o;
  LineReader lines(*push);
  PushReader reader(lines, st.dirs);
  bool any = readpushlist(reader, st.set);
  if (!push->status().ok()) return Outcome::fromhost(push->status());
  if (!any && !foldersthere(st.dirs)) return {Failure::nofolders};
  if (!any) return {Failure::nofiles, kPushList};
  return Outcome();
}

// Marks what the catalog lists and writes the upload list; the count of its
// files, at most kMostStatus, in |*count|. The list is written whole beside
// the old one, which it replaces only once it is complete: a failure leaves
// the old list as it was.
Outcome writeout(State& st, int* count) {
  std::unique_ptr<dos::File> cat;
  Outcome o = openread("CAT\\" + st.key, Failure::nocatalog, &cat);
  if (!o.ok()) return o;
  std::unique_ptr<dos::File> ul;
  dos::Status created = dos::File::open(st.ulname, dos::Mode::whole, true, &ul);
  if (!created.ok()) return {Failure::ulcreate, st.ulname, "", created};
  LineReader lines(*cat);
  markcatalogued(lines, st.set);
  if (!cat->status().ok()) return Outcome::fromhost(cat->status());
  int written = 0;
  writelist(st.set, written, [&ul](const std::string& piece) { ul->write(piece); });
  dos::Status closed = ul->close();
  if (!closed.ok()) return {Failure::ulwrite, st.ulname, "", closed};
  *count = std::min(written, kMostStatus);
  return Outcome();
}

// Says why the run failed and gives the failure code. Where the host
// failed, its reason on standard error comes first.
int report(const Outcome& o, const State& st) {
  if (!o.host.ok()) dos::eprint(o.host.message() + "\n");
  switch (o.failure) {
    case Failure::none:
    case Failure::host:
      break;
    case Failure::noconfig:
      dos::print(kNoConfig);
      break;
    case Failure::nodir:
      dos::print(o.subject + " directory not found in the TELIX.CNF file!\n");
      break;
    case Failure::dirlong:
      dos::print(o.subject + " directory in the TELIX.CNF file is too long!\n");
      break;
    case Failure::nofolders:
      dos::eprint("Neither the upload directory " + showdir(st.dirs.up) +
                  " nor the download directory " + showdir(st.dirs.down) +
                  " exists: see the drive map (OMBRIX_DRIVE_<letter>, OMBRIX_DOSBOX_CONF)\n");
      break;
    case Failure::nofiles:
      dos::print("Error in " + o.subject + "? No files Found to Upload!\n");
      break;
    case Failure::nopush:
    case Failure::nocatalog:
      dos::print("Couldn't find " + o.subject + "!\n");
      break;
    case Failure::ulcreate:
      dos::print("Couldn't create " + o.subject + "!\n");
      break;
    case Failure::ulwrite:
      dos::print("\nCouldn't write " + o.subject + "!\n");
      break;
  }
  return -1;
}

}  // namespace

std::string usagetext(const std::string& self) { return usage::line(self, "<BBSname>"); }

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) return usage::refuse(usagetext(usage::self(args)));
  State st;
  st.key = text::makekey(std::vector<std::string>(args.begin() + 1, args.end()), kNameLength);
  st.ulname = st.key + ".UL";
  Outcome o = configure(st);
  if (o.ok()) o = readpush(st);
  if (!o.ok()) return report(o, st);
  dos::print("\nChecking BBS list file " + st.key + ".\n");
  int count = 0;
  o = writeout(st, &count);
  return o.ok() ? count : report(o, st);
}

}  // namespace upsift
