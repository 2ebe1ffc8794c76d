// The things that pelrook-drive can be asked to do.
#pragma once

#include "drive/Driver.h"

namespace CLI {
class App;
}

namespace pelrook {

// A constant of this type in any source file adds a verb; RunVerb.cpp shows how.
class Verb {
public:
    // Does the work and returns the exit status. An exception ends the program with its message and status 1.
    using Work = std::function<int(const DriverOptions&)>;

    // Adds the verb's own arguments to its part of the command line.
    using Declare = Work (*)(CLI::App&);

    Verb(std::string name, std::string summary, Declare declare);

    // Reads the command line, runs the verb that it names and returns the exit status.
    static int Main(int argumentCount, char** arguments);

    // The command line that Main was given, without the program's name: for a verb that runs the driver again.
    static const std::vector<std::string>& CommandLine();
};

// The options that every verb takes, such as --seed and --profile, which fill the driver's options.
void DeclareDriverOptions(CLI::App& app, DriverOptions& options);

}  // namespace pelrook
