#include <csignal>

#include <gtest/gtest.h>

#include "engine/core/Application.h"

using engine::Application;

// A closed terminal (SIGHUP) ends the game as SIGINT and SIGTERM do: through a quit, whose
// handlers save, not by the default action that kills the process on the spot.
TEST(QuitSignalsTest, HangUpInterruptAndTerminateRequestAQuit) {
    Application::QuitOnSignals();
    for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
        Application::ResetQuit();
        ASSERT_FALSE(Application::quitRequested());
        ASSERT_EQ(raise(sig), 0);
        EXPECT_TRUE(Application::quitRequested()) << sig;
    }
    Application::ResetQuit();
    EXPECT_FALSE(Application::quitRequested());
}

TEST(QuitSignalsTest, TheHighestExitCodeAskedForWins) {
    Application::ResetQuit();
    EXPECT_EQ(Application::exitCode(), 0);
    Application::SetExitCode(1);
    Application::SetExitCode(0);
    EXPECT_EQ(Application::exitCode(), 1);
    Application::ResetQuit();
    EXPECT_EQ(Application::exitCode(), 0);
}
