// The driver's page has no server of its own to answer the game's requests, so a run that needs one says so.
#include "drive/SheetServer.h"

#include "drive/Driver.h"

namespace pelrook {

struct SheetServer::Members {};

SheetServer::SheetServer(std::string) {
    throw DriveError("A page cannot serve a sheet of promo codes to the game: play this script with pelrook-drive");
}

SheetServer::~SheetServer() = default;

}  // namespace pelrook
