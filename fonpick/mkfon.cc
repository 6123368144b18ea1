// mkfon: writes the sample phone directory of the demo Telix directory.
//
//   mkfon [file]     (default TELIX.FON in the current directory)
#include <memory>
#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/file.h"
#include "fonpick/fonwrite.h"

namespace {

// Baud codes: 6 is 2400, 8 is 9600, 10 is 38400, 11 is 115200.
const std::vector<fonpick::FonEntry> kSample = {
    {"Nordic Star BBS", "L22 33 44 55", 8, "NSTAR", 'Z'},
    {"Fjord Line", "P555-0182", 6, "", 'X'},
    {"Nordic Star BBS 2", "L22 33 44 56", 10, "NSTAR", 'Z'},
    {"Nordic Star HST D:\\DL2", "L22 33 44 57", 11, "NSTAR", 'Z'},
    {"Polar Night BBS", "L31 41 59 26", 9, "POLAR", 'Y'},
    {"Star Sysop voice", "L22-33 44 00", 0, "VOICE", 'V'},
};

int run(const std::vector<std::string>& args) {
  std::string path = args.size() > 1 ? args[1] : "TELIX.FON";
  std::unique_ptr<dos::File> f;
  if (dos::File::open(path, dos::Mode::create, false, &f).ok()) f->write(fonpick::fonfile(kSample));
  if (!f || !f->close().ok()) {
    dos::print("File " + path + " could not be written!\n");
    return -1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return dos::guard(argc, argv, run); }
