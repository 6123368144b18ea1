/*
 * Works out the Telix directory from the command-line argument, then takes the editor and the
 * script directory from the TELIX.CNF in it. settelixdir() must run before readconfig(), which
 * builds the file's path from st.telixdir. Both keys are sought in one forward pass over one open
 * file, so the second search resumes where the first stopped. Failures return as an Outcome; an
 * illegal script directory is replaced instead.
 */
#include "deploy/config.h"

#include <cerrno>
#include <memory>

#include "deploy/splitpath.h"
#include "dos/console.h"
#include "dos/file.h"
#include "shared/text.h"

namespace deploy {

namespace {

const size_t kLineMost = 159;
const size_t kEditorOffset = 8;      // just past editor="
const size_t kScriptdirOffset = 11;  // just past scriptdir="

// Reads on until a line holds |key|; gives its value at |offset|. False
// when the file ends first.
bool findvalue(dos::File& f, const std::string& key, size_t offset, std::string& value) {
  std::string line;
  while (f.readline(line, kLineMost)) {
    text::cutzero(line);
    if (text::strpos(line, key) >= 0) {
      value = valueat(line, offset);
      return true;
    }
  }
  return false;
}

// |missing|, or the failure of a read of |f| when one failed: a read that
// fails is no end of the file.
Outcome notfound(const dos::File& f, Failure missing) {
  return f.status().ok() ? Outcome(missing) : Outcome::fromhost(f.status());
}

Outcome readeditor(State& st, dos::File& f) {
  if (!findvalue(f, "editor=", kEditorOffset, st.editor)) return notfound(f, Failure::noeditor);
  if (st.editor.size() > kValueMost) return {Failure::editorlong};
  return Outcome();
}

Outcome readscriptdir(State& st, dos::File& f) {
  std::string value;
  if (!findvalue(f, "scriptdir=", kScriptdirOffset, value))
    return notfound(f, Failure::noscriptdir);
  if (value.size() > kValueMost) return {Failure::scriptdirlong};
  // The check also cuts a trailing separator, so "C:\TELIX\" is stored as "C:\TELIX".
  if (legalscriptdir(value)) {
    st.scriptdir = value;
    return Outcome();
  }
  st.scriptdir = inside(st.telixdir, "SCRIPT");
  dos::print("Illegal script directory '" + value + "' in the TELIX.CNF file!\n");
  dos::print("I will use the subdirectory " + st.scriptdir +
             ".\nYou must define this in your Telix configuration.\n");
  return Outcome();
}

}  // namespace

std::string telixdirfrom(const std::string& arg, const std::string& owndrive) {
  Parts parts = splitpath(arg);
  if (parts.drive.empty()) parts.drive = owndrive;
  std::string dir = joinpath(parts);
  if (!dir.empty() && isseparator(dir.back())) dir.pop_back();
  // A drive root lost its separator in the cut above: "C:\" became "C:", which DOS reads as the
  // drive's current directory, so it is put back.
  if (isbaredrive(dir)) dir += '\\';
  return dir;
}

Outcome settelixdir(State& st, const std::string& arg, const std::string& owndrive) {
  st.telixdir = telixdirfrom(arg, owndrive);
  if (st.telixdir.size() <= kTelixdirMost) return Outcome();
  return {Failure::telixlong, st.telixdir};
}

std::string valueat(const std::string& line, size_t offset) {
  std::string c = text::beforezero(line);
  // substr() throws when the offset lies beyond the end, hence the test for a short line.
  std::string value = offset < c.size() ? c.substr(offset) : "";
  text::strip(value);
  return value;
}

// The length is taken before the cut: "C:\" has 3 characters and fails, yet comes back as "C:";
// "C:\S" has 4 and passes.
bool legalscriptdir(std::string& value) {
  size_t n = value.size();
  if (n > 0 && isseparator(value.back())) value.pop_back();
  return n >= 4;
}

Outcome readconfig(State& st) {
  std::string confile = inside(st.telixdir, "TELIX.CNF");
  std::unique_ptr<dos::File> f;
  dos::Status opened = dos::File::open(confile, dos::Mode::read, true, &f);
  if (!f) {
    // A missing file, or a folder in its place, goes back with a default Status; other open
    // failures pass theirs on for report() to print.
    bool missing = opened.notfound() || opened.errnum() == EISDIR;
    return {Failure::noconfig, confile, "", missing ? dos::Status() : opened};
  }
  Outcome o = readeditor(st, *f);
  return o.ok() ? readscriptdir(st, *f) : o;
}

}  // namespace deploy
