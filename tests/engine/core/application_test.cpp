#include <gtest/gtest.h>

#include "engine/core/Application.h"

using engine::Application;

TEST(ApplicationTest, OnlyWebAndStoreLinksReachTheOpener) {
    std::vector<std::string> opened;
    Application::SetURLOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool ok;
    };
    for (Case c :
         {Case{"https://example.org/privacy", true}, Case{"http://example.org", true},
          Case{"market://details?id=com.blockvale.game", true},
          Case{"mailto:team@example.org", true}, Case{"HTTPS://EXAMPLE.ORG", true},
          Case{"--help", false}, Case{"-https://x", false}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"example.org", false},
          Case{"https://x\n--y", false}, Case{"", false}, Case{":nothing", false}}) {
        opened.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
        EXPECT_EQ(opened.size(), c.ok ? 1u : 0u) << c.url;
    }
    Application::SetURLOpener({});
}

TEST(ApplicationTest, SystemFacts) {
    EXPECT_GT(Application::SystemMemorySizeMB(), 0);
    EXPECT_FALSE(Application::identifier.empty());
}
