/*
 * Checks which web addresses the engine agrees to open and how an accepted one reaches the
 * launcher program. The first test runs a table of addresses through both the predicate and the
 * opener and expects the same verdict from the two. The second replaces the launcher with a shell
 * script that writes its arguments to a file, then polls for that file, since the launcher may
 * still be running when the opener returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/services/WebAddress.h"
#include "tests/support/TempFolder.h"

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesAreOpened) {
    // Shell characters such as $ ; & and | are refused raw but pass percent-encoded, as in the
    // third row. The row with an explicit length of 15 counts 13 characters of address, the NUL
    // and the x; without the length the string would end before the NUL.
    const std::pair<std::string, bool> cases[] = {
        {"https://prism-relay.example/privacy", true},
        {"http://a.b", true},
        {"HTTPS://Example.com/x?q=1%26r=%24%28id%29", true},
        {"https://a.example/?q=$(touch${IFS}x)", false},
        {"https://a.example/x;rm", false},
        {"https://a.example/`id`", false},
        {"https://a.example/x|y", false},
        {"https://a.example/?a=1&b=2", false},
        {"https://a.example/'x'", false},
        {"https://a.example/\"x\"", false},
        {"https://a.example/x>y", false},
        {"http://host:8080/#frag", true},
        {"", false},
        {"ftp://host/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"http//host", false},
        {"https:/host", false},
        {"httpx://host", false},
        {" https://host", false},
        {"https://host name", false},
        {"https://host\n", false},
        {"https://host/\tx", false},
        {std::string("https://host/\0x", 15), false},
        {"https://host/\x7f", false},
        {"https://пример.рф", false},
    };
    for (const auto& [address, openable] : cases) {
        EXPECT_EQ(engine::IsOpenableWebAddress(address), openable) << address;
        // `true` stands in for the browser launcher, so nothing is opened.
        EXPECT_EQ(engine::OpenWebAddress(address, "true"), openable) << address;
    }
}

TEST(WebAddress, TheAddressReachesTheLauncherAsOneUntouchedArgument) {
    TempFolder folder;
    const auto launcher = folder / "launcher";
    const auto record = folder / "argv";
    // The script writes to a .part file and renames it, so the record never exists half written
    // while the loop below polls for it.
    WriteBytes(launcher, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record.string() + ".part' && mv '" +
                             record.string() + ".part' '" + record.string() + "'\n");
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    const std::string address = "https://a.example/privacy?lang=ru%20RU#top";

    ASSERT_TRUE(engine::OpenWebAddress(address, launcher.c_str()));
    // Waits at most 500 times 10 ms, about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ReadBytes(record), "1\n" + address + "\n");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::OpenWebAddress(address, (folder / "no-such-launcher").c_str()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such-launcher"), std::string::npos);
}
