/*
 * Hands the command line to fonpick::run by way of dos::guard.
 */
#include "dos/console.h"
#include "fonpick/run.h"

int main(int argc, char** argv) { return dos::guard(argc, argv, fonpick::run); }
