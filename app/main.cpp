/*
 * Parses the options, then prints the usage or runs a session; unusable arguments exit with 2 and
 * help with 0.
 */
#include <cstdio>

#include "app/GameSession.h"
#include "app/ParkOptions.h"

int main(int argc, char** argv) {
    ParkOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "park: %s\n%s", error.c_str(), ParkOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", ParkOptions::Usage().c_str());
        return 0;
    }
    return GameSession(options).Run();
}
