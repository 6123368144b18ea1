#include "mklist/run.h"

#include "dos/console.h"
#include "dos/file.h"
#include "mklist/entry.h"
#include "mklist/listing.h"

namespace mklist {

namespace {

void usage(const std::string& self) {
  dos::eprint("To run: " + self + " [BBSname] > outputfile\n");
  dos::eprint("or     " + self + " [BBSname] >> outputfile");
}

// How much push-list text gathers before it is written.
constexpr size_t kOutBlock = 1 << 16;

// Writes the push-list lines of every line of |file|, gathered in one
// buffer and written a block at a time.
void convert(dos::File& file) {
  State state;
  std::string line;
  std::string out;
  out.reserve(kOutBlock + 2 * kLineLimit);
  while (readline(file, line)) {
    doline(state, line, out);
    if (out.size() < kOutBlock) continue;
    dos::printtext(out);
    out.clear();
  }
  dos::printtext(out);
}

}  // namespace

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    usage(args.empty() ? "" : args[0]);
    return -1;
  }
  std::string listing = listingname({args.begin() + 1, args.end()});
  dos::eprint("\nMaking push list from " + listing + ".\n");
  auto file = dos::File::open(listing, dos::Mode::read, true);
  if (!file) {
    dos::eprint("Couldn't find " + listing + "!\n");
    return -1;
  }
  convert(*file);
  file->close();
  // A push list that did not reach its file is lost: no success then.
  if (!dos::flushout()) {
    dos::eprint("Couldn't write the push list!\n");
    return -1;
  }
  return 1;
}

}  // namespace mklist
