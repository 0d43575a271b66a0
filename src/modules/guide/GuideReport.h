#pragma once
// Tells the server that the player went through a lesson: {mod 3, act 40, step}. Sent once, never
// awaited; no reply is read. Nothing is sent while there is no game link.
namespace modules::guide {

void report(int step);

}  // namespace modules::guide
