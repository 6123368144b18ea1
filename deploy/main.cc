/*
 * Runs deploy::run on the command line through dos::guard, whose result becomes the exit status.
 */
#include "deploy/deploy.h"
#include "dos/console.h"

int main(int argc, char** argv) { return dos::guard(argc, argv, deploy::run); }
