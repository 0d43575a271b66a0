#pragma once
// The one way a test waits: pump I/O and frames until a condition holds. While a stand-in runs in
// this process, virtual time moves only when nothing is in flight between it and the client, so a
// reply is never "late" on a loaded machine and every run is the same; real time only bounds a
// wait that never ends (kWallSafetyMs).
#include <functional>
#include <string>

#include "support/runtime/WallSafety.h"

namespace standin {
class StandinServer;
}

namespace testsupport {

struct WaitOptions {
  // Virtual milliseconds per frame between checks; 0 holds the clock and runs no frames.
  double frameMs = 1000.0 / 60.0;
  int safetyMs = kWallSafetyMs;  // never less than kWallSafetyMs
};

// True once pred holds with the line quiet; false when the safety net ran out.
bool waitUntil(const std::function<bool()>& pred, const WaitOptions& o = {});
// Pumps I/O with the clock held until the line is quiet; a line that never goes quiet is a test
// failure that names what stayed in flight.
bool settleLine();
// Whether nothing is in flight between this process's client sockets and HTTP transfers and the
// stand-ins it watches (always true when none is watched); why says what is, when something is.
bool lineQuiet(std::string* why = nullptr);

// While a stand-in is watched, every step of the virtual clock settles the line first.
void watchStandin(const standin::StandinServer* s);
void unwatchStandin(const standin::StandinServer* s);

}  // namespace testsupport
