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

int fail(const std::string& message) {
  dos::print(message);
  return -1;
}

// A failure of the host: its reason on standard error, and the failure
// code.
int failhost(const dos::Status& status) {
  dos::eprint(status.message() + "\n");
  return -1;
}

// Opens |name| for reading, or gives nothing and, unless the file is
// simply missing, says why on standard error.
std::unique_ptr<dos::File> openread(const std::string& name) {
  std::unique_ptr<dos::File> f;
  dos::Status opened = dos::File::open(name, dos::Mode::read, true, &f);
  if (!opened.ok() && !opened.notfound() && opened.errnum() != EISDIR)
    dos::eprint(opened.message() + "\n");
  return f;
}

// Reads the two directories; 0 or the failure code. A read that fails is
// a failure, not the end of the file.
int configure(State& st) {
  std::unique_ptr<dos::File> cnf = openread("TELIX.CNF");
  if (!cnf) return fail(kNoConfig);
  dos::print(kChecking);
  std::string error = readdirs(*cnf, st.dirs);
  if (!cnf->status().ok()) return failhost(cnf->status());
  return error.empty() ? 0 : fail(error);
}

// A directory for a message: its DOS name, and its host folder where its
// drive has one.
std::string showdir(const std::string& dir) {
  std::string host;
  if (!dos::hostpath(dir, &host).ok()) return dir;
  return dir + " (" + host + ")";
}

// False, with the reason on standard error, when neither the upload nor the
// download directory is there: then no file of the push list could be
// found, and the push list is not to blame.
bool foldersthere(const Dirs& dirs) {
  if (dos::isdir(dirs.up) || dos::isdir(dirs.down)) return true;
  dos::eprint("Neither the upload directory " + showdir(dirs.up) + " nor the download directory " +
              showdir(dirs.down) +
              " exists: see the drive map (OMBRIX_DRIVE_<letter>, OMBRIX_DOSBOX_CONF)\n");
  return false;
}

// Fills the upload set from the push list; 0 or the failure code.
int readpush(State& st) {
  std::unique_ptr<dos::File> push = openread(kPushList);
  if (!push) return fail(std::string("Couldn't find ") + kPushList + "!\n");
  LineReader lines(*push);
  PushReader reader(lines, st.dirs);
  bool any = readpushlist(reader, st.set);
  if (!push->status().ok()) return failhost(push->status());
  if (!any && !foldersthere(st.dirs)) return -1;
  if (!any) return fail(std::string("Error in ") + kPushList + "? No files Found to Upload!\n");
  return 0;
}

// Marks what the catalog lists and writes the upload list; the count or -1.
// The list is written whole beside the old one, which it replaces only
// once it is complete: a failure leaves the old list as it was.
int writeout(State& st) {
  std::string catpath = "CAT\\" + st.key;
  std::unique_ptr<dos::File> cat = openread(catpath);
  if (!cat) return fail("Couldn't find " + catpath + "!\n");
  std::unique_ptr<dos::File> ul;
  dos::Status created = dos::File::open(st.ulname, dos::Mode::whole, true, &ul);
  if (!created.ok()) {
    dos::eprint(created.message() + "\n");
    return fail("Couldn't create " + st.ulname + "!\n");
  }
  LineReader lines(*cat);
  markcatalogued(lines, st.set);
  if (!cat->status().ok()) return failhost(cat->status());
  int count = 0;
  writelist(st.set, count, [&ul](const std::string& piece) { ul->write(piece); });
  dos::Status closed = ul->close();
  if (!closed.ok()) {
    dos::eprint(closed.message() + "\n");
    return fail("\nCouldn't write " + st.ulname + "!\n");
  }
  return std::min(count, kMostStatus);
}

}  // namespace

std::string usagetext(const std::string& self) { return usage::line(self, "<BBSname>"); }

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) return fail(usagetext(args.empty() ? std::string() : args[0]));
  State st;
  st.key = text::makekey(std::vector<std::string>(args.begin() + 1, args.end()), kNameLength);
  st.ulname = st.key + ".UL";
  if (configure(st) != 0 || readpush(st) != 0) return -1;
  dos::print("\nChecking BBS list file " + st.key + ".\n");
  return writeout(st);
}

}  // namespace upsift
