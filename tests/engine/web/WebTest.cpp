/*
 * Checks web addresses, requests, the download cache, picture decoding and the opening of links,
 * with a local fixture server standing in for the network. A request or cache operation does its
 * work across calls to Poll, so the tests drive it with Finish and read its body, path or error
 * only after that returned true. Parsing and decoding give their answer in the call itself and
 * need no server. The opener's handler is shared by the whole process, so the test that sets it
 * also clears it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/web/WebCache.h"
#include "engine/web/WebImage.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TestFiles.h"

using namespace Engine;

namespace {

// Polls as the main loop would, one "frame" a millisecond, for at most ten seconds.
template <typename Operation>
bool Finish(Operation& operation) {
    // Polling comes before sleeping, so a finished operation returns at once. The bound turns one
    // that never ends into a false result, which the callers' ASSERT reports, instead of a hung
    // run.
    for (int i = 0; i < 10000; ++i) {
        if (operation->Poll()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace

// An accepted address comes out normalised: the scheme in lower case, the default port written
// out, "/" for a missing path and the fragment dropped. In the third row "?q" follows the port
// directly, so the target becomes "/?q". Among the refused rows are a user name, an empty port, a
// port above 65535, a space and a line break.
TEST(WebUrl, OnlyHttpAndHttpsAddressesWithAHost) {
    struct Case {
        const char* Text;
        bool Ok;
        const char* Origin;
        const char* Target;
    };
    const Case cases[] = {
        {"http://example.com", true, "http://example.com:80", "/"},
        {"HTTPS://example.com/a/b?x=1#top", true, "https://example.com:443", "/a/b?x=1"},
        {"http://127.0.0.1:8080?q", true, "http://127.0.0.1:8080", "/?q"},
        {"http://[::1]:81/x", true, "http://[::1]:81", "/x"},
        {"file:///etc/passwd", false, "", ""},
        {"javascript:alert(1)", false, "", ""},
        {"ftp://example.com/x", false, "", ""},
        {"http://", false, "", ""},
        {"http://user@example.com/", false, "", ""},
        {"http://example.com:99999/", false, "", ""},
        {"http://example.com:/", false, "", ""},
        {"http://exa mple.com/", false, "", ""},
        {"https://example.com/;rm -rf ~", false, "", ""},
        {"http://example.com/\n", false, "", ""},
    };
    for (const Case& c : cases) {
        auto url = WebUrl::Parse(c.Text);
        // Leaves the test on a mismatch, so a row that gets past the next line was expected to
        // parse and has a value to look into.
        ASSERT_EQ(url.has_value(), c.Ok) << c.Text;
        if (!url) continue;
        EXPECT_EQ(url->Origin(), c.Origin) << c.Text;
        EXPECT_EQ(url->Target, c.Target) << c.Text;
    }
}

// A status outside success, a body over the limit, a refused address and a refused connection all
// end the same way: Poll returns true, Failed is true and Error says why. Finishing therefore does
// not mean success.
TEST(WebRequest, BodiesStatusesAndFailures) {
    FixtureServer server;
    server.Serve("/list.json", "[1,2,3]");
    server.Serve("/broken", "oops", 500);
    server.Serve("/big", std::string(5000, 'x'));

    auto ok = WebRequest::Get(server.Url("/list.json"));
    ASSERT_TRUE(Finish(ok));
    EXPECT_FALSE(ok->Failed()) << ok->Error();
    EXPECT_EQ(ok->Body(), "[1,2,3]");
    EXPECT_EQ(ok->Status(), 200);
    EXPECT_FLOAT_EQ(ok->Progress(), 1.0f);

    struct Case {
        std::string Url;
        WebRequestOptions Options;
        std::string Error;
    };
    WebRequestOptions small;
    // The body at /big has 5000 bytes, so a limit of 1000 refuses a reply the server itself sends
    // with success.
    small.MaxBytes = 1000;
    const Case failures[] = {
        {server.Url("/missing"), {}, "HTTP error 404"},
        {server.Url("/broken"), {}, "HTTP error 500"},
        {server.Url("/big"), small, "larger than 1000 bytes"},
        {"file:///etc/passwd", {}, "not an http or https address"},
    };
    for (const Case& c : failures) {
        auto request = WebRequest::Get(c.Url, c.Options);
        ASSERT_TRUE(Finish(request)) << c.Url;
        EXPECT_TRUE(request->Failed()) << c.Url;
        // Looks for a part of the message, so the wording around it may change without breaking
        // the table.
        EXPECT_NE(request->Error().find(c.Error), std::string::npos) << c.Url << ": " << request->Error();
    }

    // Nobody listening any more: a connection error, reported as a failure.
    std::string closed;
    {
        // The address is taken while the server is up, so it is well formed and names a port that
        // was in use. The end of the block destroys the server before the request starts.
        FixtureServer gone;
        closed = gone.Url("/x");
    }
    auto refused = WebRequest::Get(closed);
    ASSERT_TRUE(Finish(refused));
    EXPECT_TRUE(refused->Failed());
    EXPECT_FALSE(refused->Error().empty());
}

// The steps build on each other: each one works with the copy the earlier ones left in the folder,
// so their order matters.
TEST(WebCache, VersionsDecideBetweenTheFolderAndTheNetwork) {
    FixtureServer server;
    TempFolder folder;
    WebCache cache(folder.Path);
    const std::string url = server.Url("/bundles/forest");
    server.Serve("/bundles/forest", "forest v1");

    auto first = cache.Request(url, 1);
    ASSERT_TRUE(Finish(first));
    ASSERT_FALSE(first->Failed()) << first->Error();
    EXPECT_FALSE(first->FromCache());
    EXPECT_EQ(first->Path(), folder.Path / WebCache::FileNameFor(url));
    EXPECT_EQ(first->Path().filename().string().find("forest"), std::string::npos) << "named by a hash";

    // The content changes while the version asked for stays 1. The cache has to answer from its
    // folder without noticing, and the hit count of 1 proves that the server was not asked.
    server.Serve("/bundles/forest", "forest v2");
    auto again = cache.Request(url, 1);
    ASSERT_TRUE(Finish(again));
    EXPECT_TRUE(again->FromCache());
    EXPECT_EQ(server.Hits("/bundles/forest"), 1);

    auto raised = cache.Request(url, 2);
    ASSERT_TRUE(Finish(raised));
    EXPECT_FALSE(raised->FromCache());
    EXPECT_EQ(server.Hits("/bundles/forest"), 2);
    std::ifstream kept(raised->Path());
    // Stream buffer iterators copy each character, where reading with >> would stop at the space
    // in "forest v2".
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, "forest v2");

    // A wrong expected hash: refused, and the copy kept before is still served.
    auto tampered = cache.Request(url, 3, std::string(64, 'a'));
    ASSERT_TRUE(Finish(tampered));
    EXPECT_TRUE(tampered->Failed());
    EXPECT_NE(tampered->Error().find("hash mismatch"), std::string::npos);
    // Asks for version 2 together with its hash, so the hit shows that neither the content nor the
    // noted version was touched by the refused version 3.
    auto still = cache.Request(url, 2, WebCache::Sha256Hex("forest v2"));
    ASSERT_TRUE(Finish(still));
    EXPECT_TRUE(still->FromCache()) << still->Error();

    // A cached file changed on disk is fetched again rather than served.
    { std::ofstream(still->Path(), std::ios::trunc) << "garbage"; }
    auto repaired = cache.Request(url, 2);
    ASSERT_TRUE(Finish(repaired));
    EXPECT_FALSE(repaired->FromCache());

    // A failing server: the failure is reported.
    auto failed = cache.Request(server.Url("/bundles/none"), 1);
    ASSERT_TRUE(Finish(failed));
    EXPECT_TRUE(failed->Failed());
    EXPECT_EQ(WebCache::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(WebImage, SizeIsCheckedBeforeDecoding) {
    WebImageLimits limits;
    limits.MaxWidth = 8;
    limits.MaxHeight = 8;
    std::string error;
    // The texture is the result and error carries the reason for a refusal, so error is read only
    // where no texture came back.
    auto texture = WebImage::Decode(PngBytes(4, 2), limits, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);

    // The width of 16 breaks the limit of 8 while the height of 2 is within it; one side too large
    // is enough.
    EXPECT_FALSE(WebImage::Decode(PngBytes(16, 2), limits, error));
    EXPECT_NE(error.find("16x2"), std::string::npos) << error;
    // The signature and header of a PNG already take 33 bytes, so a limit of 10 refuses a picture
    // whose 4x2 size is allowed.
    limits.MaxBytes = 10;
    EXPECT_FALSE(WebImage::Decode(PngBytes(4, 2), limits, error));
    // Raised again so that the 22 characters of HTML pass the byte limit and are refused for their
    // content.
    limits.MaxBytes = 1000;
    EXPECT_FALSE(WebImage::Decode("<html>not found</html>", limits, error));
    EXPECT_EQ(error, "not a picture");
}

TEST(UrlOpener, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    // Records the addresses that got through, so the test opens nothing on the machine and can see
    // that refused ones never reach the handler.
    UrlOpener::SetHandler([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;
    EXPECT_TRUE(UrlOpener::Open("https://store.example/app?id=1"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_FALSE(UrlOpener::Open("$(reboot)"));
    // The handler holds a reference to the local vector, so it must go before the test returns.
    UrlOpener::SetHandler(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app?id=1"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "only http and https addresses are opened"));
}
