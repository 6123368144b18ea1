#include "deploy/fone.h"

#include <cerrno>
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

// Copies FONE.BAR, piece by piece as read, to |out|. A missing FONE.BAR
// adds nothing; one that cannot be opened or read is the failure given.
dos::Status appendbar(dos::File& out) {
  std::unique_ptr<dos::File> bar;
  dos::Status opened = dos::File::open("FONE.BAR", dos::Mode::read, true, &bar);
  if (!bar) return opened.notfound() || opened.errnum() == EISDIR ? dos::Status() : opened;
  std::string line;
  while (bar->readline(line, kLineMost)) out.write(line);
  return bar->close();
}

}  // namespace

Outcome makefone(State& st) {
  Parts parts = splitpath(st.telixdir);
  std::string path = parts.dir + parts.base + parts.ext;
  std::string name = joinpath({parts.drive, path, "FONE", ".BAT"});
  dos::print("Making FONE.BAT file: " + name + "\n");
  // Written whole beside the old FONE.BAT and put in its place, with its
  // mode: a run that fails or is stopped leaves the old one.
  std::unique_ptr<dos::File> out;
  dos::Status written = dos::File::open(name, dos::Mode::whole, true, &out);
  if (written.ok()) {
    out->write(header(parts.drive, path));
    dos::Status bar = appendbar(*out);
    if (!bar.ok()) return Outcome::fromhost(bar);  // the new FONE.BAT is dropped, the old one stays
    if (!dos::hostpath(name, &st.fonebat).ok()) st.fonebat.clear();
  }
  if (out) written = out->close();
  if (!written.ok()) return {Failure::fonecreate, name, "", written};
  return Outcome();
}

}  // namespace deploy
