#pragma once
#include "resimulation.h"
#include "store.h"

#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace vesk::server {

// Everything the HTTP side needs.
struct HostSetup {
    Store* store = nullptr;
    std::string uploads; // where the FTP server puts the replays
    GameInstall game;
};

// Installs the game's requests and the publishing form on the server, with
// bounded sizes and a log that never holds a query or a body.
void InstallRoutes(httplib::Server& server, HostSetup& setup);

} // namespace vesk::server
