#pragma once
#include <string>

// The web addresses behind the title screen's link buttons: settings of the build, not of the
// code that opens them. Each is opened with the platform's link opener, which refuses anything
// that is not a web or store address.
struct TitleLinks {
    std::string moreGames = "https://blockvale.example.org/games";
    std::string website = "https://blockvale.example.org/";

    static TitleLinks& Get() {
        static TitleLinks links;
        return links;
    }
};
