/*
 * Turns the command line into a filled RunOptions and tests a folder for the files start-up needs.
 * Both functions stop at the first problem and return its text. parse writes into the caller's
 * struct as it goes, so options read before a bad one stay set, and a repeated option overwrites
 * the earlier value.
 */
#include "shell/RunOptions.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

namespace shell {

const char* RunOptions::usage() {
  return "usage: jianghu [--edition default|store] [--app-dir DIR] [--png-dir DIR] [--offscreen]\n"
         "               [--quit-after-ms N] [--exit-after-startup]\n"
         "  --edition     default (passport accounts) or store (the app store's edition)\n"
         "  --app-dir     the resource pack (default: res beside the program)\n"
         "  --png-dir     where offscreen runs write their pictures (default: frames beside the program)\n"
         "  --offscreen   draw offscreen even when a display exists\n"
         "  --quit-after-ms  end the run after that many milliseconds\n"
         "  --exit-after-startup  end the run once start-up is over and its pictures are written";
}

std::string RunOptions::parse(const std::vector<std::string>& args, RunOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i onto it, so the loop's own ++i then passes
    // it by. With nothing left it returns false and changes neither out nor i.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--edition") {
      if (!value(o.edition)) return "option --edition needs a value (default or store)";
      if (o.edition != "default" && o.edition != "store")
        return "option --edition: \"" + o.edition + "\" is neither default nor store";
    } else if (a == "--app-dir") {
      if (!value(o.appDir) || o.appDir.empty()) return "option --app-dir needs a folder";
    } else if (a == "--png-dir") {
      if (!value(o.pngDir) || o.pngDir.empty()) return "option --png-dir needs a folder";
    } else if (a == "--exit-after-startup") {
      o.exitAfterStartup = true;
    } else if (a == "--offscreen") {
      o.forceOffscreen = true;
    } else if (a == "--quit-after-ms") {
      if (!value(v)) return "option --quit-after-ms needs a number of milliseconds";
      char* end = nullptr;
      const double ms = std::strtod(v.c_str(), &end);
      // strtod stops at the first character it cannot use: "250ms" leaves end at the m and is
      // refused, "250" reaches the terminator. Empty text also ends at the terminator, so it needs
      // its own test, and isfinite refuses "inf" and "nan", which strtod accepts.
      if (v.empty() || *end || !std::isfinite(ms) || ms < 0)
        return "option --quit-after-ms: \"" + v + "\" is not a number of milliseconds";
      o.quitAfterMs = ms;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a later bad option still gives an error.
      o.help = true;
    } else {
      return "unknown option " + a;
    }
  }
  return {};
}

std::string checkResourcePack(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  // Passing ec selects the overloads that do not throw, so a path that cannot be queried ends in
  // one of the messages below.
  std::error_code ec;
  const std::string head = "no resource pack at " + dir.string() + ": ";
  if (!fs::exists(dir, ec)) return head + "the folder does not exist";
  if (!fs::is_directory(dir, ec)) return head + "it is not a folder";
  // The group file and the spinner are what start-up cannot do without.
  for (const char* need : {"Data/ResPath.xml", "Resource/loading/loading.png"})
    if (!fs::is_regular_file(dir / need, ec)) return head + need + " is missing (build the respack target)";
  return {};
}

}  // namespace shell
