/*
 * Parses the arguments after the program name, then either runs the game or prints the parser's
 * message and returns its code.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
        return parsed.exitCode;
    }
    return RunGame(*parsed.options);
}
