/*
 * Turns the argument list into a RunOptions, or into a message and an exit code when the run
 * should not go on. Each option is bound to a field of one local RunOptions, so parsing fills that
 * struct directly, and validators refuse bad values as they are read. Rules that involve two
 * options, or whether an option was given at all, are checked after the parse. The options are
 * handed to the caller only once all of these checks have passed.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"

namespace {

// NaN passes every range check (each comparison with it is false) and infinities slip through
// the open ends, so a number must first be finite. What is no number at all is left to the
// option's own conversion to reject.
template <class T> CLI::Validator FiniteRange(T lo, T hi) {
    // The lambda below holds its own copy of this range, so the validator stays usable after this
    // function returns.
    const CLI::Range range(lo, hi);
    return CLI::Validator(
        [range](std::string& text) -> std::string {
            const char* begin = text.c_str();
            char* end = nullptr;
            const double v = std::strtod(begin, &end);
            // Applies only when the whole text was read as a number: "nan", "inf" and "1e999",
            // which overflows to infinity, stop here, while "12abc" or an empty text goes on to
            // the range check.
            if (end != begin && *end == '\0' && !std::isfinite(v))
                return "the value must be a finite number, not " + text;
            return range(text);
        },
        range.get_description());
}

} // namespace

// Expects the arguments without the program name, since every element is parsed as an argument.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args) {
    RunOptions o;
    CLI::App app{"Blockvale: a block world to build in and survive", "blockvale"};
    app.add_flag("--headless", o.headless, "Run without a window or GPU, 1/60 s per frame");
    // The 1 is cast before the shift because 1 << 40 would overflow a 32-bit int.
    app.add_option("--frames", o.frames, "Quit after this many frames")
        ->check(FiniteRange(int64_t(1), int64_t(1) << 40));
    app.add_option("--seconds", o.seconds, "Quit after this much game time, in seconds")
        ->check(FiniteRange(0.001, 1e7));
    // The option is kept because an empty dataDir alone cannot tell "not given" from "given as
    // empty"; its count can.
    CLI::Option* dataDir = app.add_option("--data-dir", o.dataDir,
                                          "Folder for the save file and preferences (default "
                                          "$XDG_DATA_HOME/blockvale)");
    app.add_option("--scene", o.scene, "Start in this scene (splash, title or main)");
    app.add_flag("--survival", o.survival, "Play the game scene in survival mode");
    app.add_option("--seed", o.seed, "World seed for a new world, 0 to 99999")
        ->check(FiniteRange(0, 99999));
    app.add_option("--world-width", o.worldWidth, "World width and depth in chunks, 1 to 64")
        ->check(FiniteRange(1, 64));
    app.add_option("--world-height", o.worldHeight, "World height in chunks, 1 to 16")
        ->check(FiniteRange(1, 16));
    app.add_option("--view-distance", o.viewDistance, "Streaming radius in chunks, 1 to 32")
        ->check(FiniteRange(1.0f, 32.0f));
    // Checked during the parse, so a relative path is looked up from the folder the program was
    // started in, before RunGame moves to the data folder.
    app.add_option("--script", o.script, "Input script to replay (see README)")
        ->check(CLI::ExistingFile);
    app.add_option("--report", o.report, "Write a JSON report of the run to this file");
    app.add_option("--width", o.width, "Window width in pixels (default 1280)")
        ->check(FiniteRange(64, 16384));
    app.add_option("--height", o.height, "Window height in pixels (default 720)")
        ->check(FiniteRange(64, 16384));
    app.add_option("--screenshot", o.screenshot,
                   "Write the last frame to this PNG file when the game quits");
    std::string graphics;
    app.add_option("--graphics", graphics, "Graphics mode for this run: Fast, Fancy or Insane")
        ->check(CLI::IsMember({"Fast", "Fancy", "Insane"}, CLI::ignore_case));
    app.add_option("--ads", o.ads,
                   "How the ad network answers: fill (always an ad), fail (every load fails) "
                   "or off")
        ->check(CLI::IsMember({"fill", "fail", "off"}));

    app.add_option("--render-scale", o.renderScale,
                   "Draw the scene at this share of the screen's size, 0.5 to 1 (default: "
                   "chosen for the screen)")
        ->check(CLI::Range(0.5f, 1.0f));

    // CLI11 takes a vector of arguments last one first and uses it up while parsing, hence a
    // reversed copy.
    std::vector<std::string> rev(args.rbegin(), args.rend());
    ParseOutcome out;
    try {
        app.parse(rev);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it must be caught first or --help would end with
        // exit code 2.
        out.message = app.help();
        out.exitCode = 0;
        return out;
    } catch (const CLI::ParseError& e) {
        // The message quotes what was given, which may hold anything.
        out.message =
            "blockvale: " + engine::Log::Escape(e.what()) + "\nRun with --help for the options.";
        out.exitCode = 2;
        return out;
    }
    // An empty folder name would quietly mean the default folder, and with it the player's own
    // save, which is not what a script that lost its variable meant.
    if (dataDir->count() > 0 && o.dataDir.empty()) {
        out.message = "blockvale: --data-dir: the folder name is empty\nRun with --help for the "
                      "options.";
        out.exitCode = 2;
        return out;
    }
    // Both are optionals, so this asks whether they were given, not what they hold.
    if (o.frames && o.seconds) {
        out.message = "blockvale: give --frames or --seconds, not both";
        out.exitCode = 2;
        return out;
    }
    if (o.headless && !o.screenshot.empty()) {
        out.message = "blockvale: --screenshot needs a picture, which --headless does not draw "
                      "(SDL_VIDEODRIVER=offscreen renders without a display)";
        out.exitCode = 2;
        return out;
    }
    // A range check lets NaN through.
    if (o.renderScale && !std::isfinite(*o.renderScale)) {
        out.message = "blockvale: --render-scale: not a number\nRun with --help for the options.";
        out.exitCode = 2;
        return out;
    }
    if (!graphics.empty()) {
        std::string g = graphics;
        // tolower is undefined for negative values, which a plain char may have, hence the cast.
        for (char& ch : g) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // "FANCY" becomes "fancy" and gives 1; the last case can only be Insane, as IsMember let
        // nothing else through. Without --graphics the field stays empty.
        o.graphicsMode = g == "fast" ? 0 : g == "fancy" ? 1 : 2;
    }
    out.options = o;
    return out;
}
