#include "deploy/fone.h"

#include <memory>
#include <optional>
#include <string>

#include "deploy/splitpath.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/path.h"

namespace deploy {

namespace {

const size_t kLineMost = 159;

// The five lines: the drive letter without its colon and the directory
// after the drive.
std::string header(const std::string& drive, const std::string& path) {
  std::string letter = drive.substr(0, 1);
  return "@echo off\n"
         ":: MODIFY \"tdisk\" and \"tdir\" to fit your setup:\n"
         "set bbsname=\n"
         "set tdisk=" + letter + "\n"
         "set tdir=" + path + "\n";
}

// Copies FONE.BAR, piece by piece as read, to |out|.
void appendbar(dos::File& out) {
  std::unique_ptr<dos::File> bar;
  dos::File::open("FONE.BAR", dos::Mode::read, true, &bar);
  std::string line;
  while (bar && bar->readline(line, kLineMost)) out.write(line);
}

}  // namespace

bool makefone(State& st) {
  Parts parts = splitpath(st.telixdir);
  std::string path = parts.dir + parts.base + parts.ext;
  std::string name = joinpath({parts.drive, path, "FONE", ".BAT"});
  dos::print("Making FONE.BAT file: " + name + "\n");
  std::unique_ptr<dos::File> out;
  if (dos::File::open(name, dos::Mode::create, true, &out).ok()) {
    out->write(header(parts.drive, path));
    appendbar(*out);
    if (!dos::hostpath(name, &st.fonebat).ok()) st.fonebat.clear();
  }
  if (!out || !out->close().ok()) {
    dos::print("Couldn't create " + name + "!\n");
    return false;
  }
  return true;
}

}  // namespace deploy
