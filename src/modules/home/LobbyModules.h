#pragma once
// Registers the factories of the settings and plot-dialogue modules (the home module is
// registered with the login chain's modules).
namespace modules::home {

void registerLobbyModules();

}  // namespace modules::home
