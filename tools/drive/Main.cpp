/*
 * Passes the command line to Verb::Main and returns its result.
 */
#include "drive/Verb.h"

int main(int argumentCount, char** arguments) {
    return pelrook::Verb::Main(argumentCount, arguments);
}
