/*
 * Runs upsift::run under dos::guard(), whose result becomes the exit status.
 */
#include "dos/console.h"
#include "upsift/run.h"

int main(int argc, char** argv) { return dos::guard(argc, argv, upsift::run); }
