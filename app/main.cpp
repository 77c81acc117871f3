// Entry point of the game; the command line is parsed in app/command_line.cpp.
#include "app/app.h"

int main(int argc, char** argv) { return dressup::runApp(argc, argv); }
