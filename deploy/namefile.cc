#include "deploy/namefile.h"

#include <string>

#include "deploy/enter.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/path.h"
#include "dos/process.h"

namespace deploy {

namespace {

// NAME.NEW becomes NAME.DAT, keeping the user's NAME.DAT as NAME.OLD.
void rotate() {
  dos::remove("NAME.OLD");
  if (dos::exists("NAME.DAT") && dos::rename("NAME.DAT", "NAME.OLD").ok())
    dos::print("Your previous NAME.DAT file is renamed to NAME.OLD.\n");
  dos::rename("NAME.NEW", "NAME.DAT");
}

void edit(const std::string& editor) {
  int status;
  dos::Status started =
      dos::run(editor, {editor, "NAME.DAT"}, &status, dos::Use::interactive);
  if (started.ok() && status == 0) return;
  dos::print("\rError when editing NAME.DAT.\n");
  if (started.notfound())
    dos::print("(the editor specified in the Telix.CNF file was not found in your PATH.\n"
               "Editing must be done manually.)\n");
}

}  // namespace

void editnamefile(const State& st) {
  dos::chdir(st.start);
  if (!enterdir(st.telixdir)) {
    dos::print("Attempt to switch to the \"" + st.telixdir + "\" directory failed!\n"
               "You must edit the NAME.DAT file manually!\n");
    return;
  }
  if (dos::exists("myprogs.log")) dos::rename("MYPROGS.LOG", "DOWNLOAD");
  dos::print("\n\nWe'll now proceed to editing your \"NAME.DAT\" file.\n");
  rotate();
  dos::print("Press ENTER to continue: ");
  dos::readchar();
  dos::print("\r\033[K");
  edit(st.editor);
}

}  // namespace deploy
