// What vantor-backend answers to bad requests on the wire: an error envelope each, nothing stored, and the
// server goes on serving.
#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/backend/BackendServer.h"
#include "tests/platform/backend/BackendTestSupport.h"

using namespace Platform::Backend;

namespace {

// Parsing runs with exceptions off, so a body that is not JSON gives a discarded value, and a
// request with no response gives null. Neither is an object, so the is_object check in the loop
// fails for that case instead of an exception ending the test.
Engine::Json::Value Envelope(const httplib::Result& result) {
    return result ? Engine::Json::Value::parse(result->body, nullptr, false) : Engine::Json::Value();
}

TEST(BackendWire, BadRequestsGetAnErrorEnvelopeAndChangeNothing) {
    auto service = BackendTest::MakeService();
    BackendServer server(service, 2);
    // Port 0 lets the system pick a free port, so Port() is only meaningful after Start has
    // succeeded.
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    httplib::Client http("127.0.0.1", server.Port());

    // This login creates the one player the test needs. Its ticket authorises the later calls, and
    // its id is the key for looking into the store at the end.
    auto login = http.Post("/Client/LoginWithCustomID", R"({"CustomId":"wire","CreateAccount":true})", "application/json");
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, 200);
    std::string ticket = Envelope(login)["data"]["SessionTicket"].get<std::string>();
    std::string playerId = Envelope(login)["data"]["PlayFabId"].get<std::string>();
    httplib::Headers auth = {{BackendServer::TICKET_HEADER, ticket}};

    struct Case {
        const char* Name;
        std::string Path;
        std::string Body;
        bool WithTicket;
        int Status;
        const char* Error;
    };
    // Each row is meant to fail for one reason, so the ticket is left out only where it is the
    // point or the method is a login. The statistic value 99999999999 is above 2147483647, the
    // largest signed 32-bit number. The row after the oversize body also shows that the server
    // still answers once it has refused one.
    const Case cases[] = {
        {"not JSON", "/Client/UpdateUserData", "{\"Data\":", true, 400, "InvalidRequest"},
        {"JSON but no object", "/Client/UpdateUserData", "[1,2]", true, 400, "InvalidRequest"},
        {"value of the wrong type", "/Client/UpdateUserData", R"({"Data":{"GOLD":5}})", true, 400, "InvalidParams"},
        {"permission unknown", "/Client/UpdateUserData", R"({"Data":{"GOLD":"5"},"Permission":"Everyone"})", true, 400,
         "InvalidParams"},
        {"missing field", "/Client/LoginWithCustomID", R"({"CreateAccount":true})", false, 400, "InvalidParams"},
        {"number out of range", "/Client/UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"TOTAL_GOLD","Value":99999999999}]})", true, 400, "InvalidParams"},
        {"date past what a time can hold", "/Client/WritePlayerEvent",
         R"({"EventName":"E","Body":{},"Timestamp":"2620-01-01T00:00:00Z"})", true, 400, "InvalidParams"},
        {"unknown method", "/Client/DeleteEverything", "{}", true, 404, "APINotFound"},
        {"no ticket", "/Client/UpdateUserData", R"({"Data":{"GOLD":"5"}})", false, 401, "NotAuthenticated"},
        {"oversize body", "/Client/UpdateUserData", std::string(70000, ' '), true, 413, "InvalidRequest"},
        {"not a client path", "/Admin/SetTitleData", "{}", true, 404, "APINotFound"},
    };
    for (const Case& c : cases) {
        auto result = c.WithTicket ? http.Post(c.Path.c_str(), auth, c.Body, "application/json")
                                   : http.Post(c.Path.c_str(), c.Body, "application/json");
        // Stops the test when no response came back, because the lines below dereference the
        // result.
        ASSERT_TRUE(result) << c.Name;
        EXPECT_EQ(result->status, c.Status) << c.Name;
        Engine::Json::Value envelope = Envelope(result);
        ASSERT_TRUE(envelope.is_object()) << c.Name << ": " << result->body;
        EXPECT_EQ(envelope["error"], c.Error) << c.Name;
        // The envelope repeats the HTTP status as a number, so the two must agree.
        EXPECT_EQ(envelope["code"], c.Status) << c.Name;
        EXPECT_TRUE(envelope["errorMessage"].is_string()) << c.Name;
        EXPECT_TRUE(envelope["errorDetails"].is_object()) << c.Name;
    }
    // A known client path asked for with GET instead of POST is answered like an unknown method.
    auto get = http.Get("/Client/GetUserData");
    ASSERT_TRUE(get);
    EXPECT_EQ(Envelope(get)["error"], "APINotFound");

    // Still serving, and nothing of the bad calls was stored.
    auto good = http.Post("/Client/UpdateUserData", auth, R"({"Data":{"GOLD":"5"},"Permission":"Public"})", "application/json");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 200);
    auto records = service->Store().GetUserData(playerId, {}, false);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.at("GOLD").Value, "5");
    // Each count belongs to a refused call: the statistic out of range, the event with the bad
    // date, and the login without a CustomId, which must not have created a second player.
    EXPECT_TRUE(service->Store().GetStatistics(playerId).empty());
    EXPECT_EQ(service->Store().CountEvents(playerId), 0);
    EXPECT_EQ(service->Store().PlayerIds().size(), 1u);
}

}  // namespace
