/*
 * Gives main one call whose result is the exit code.
 */
#pragma once
namespace dressup {
int runApp(int argc, char** argv);
}
