#include "update/download.h"

#include "httpserver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace gs {
namespace {

namespace fs = std::filesystem;

// A file big enough that half of it is something: 40 lines of 60 bytes.
std::string sampleFile() {
    std::string text;
    for (int line = 0; line < 40; ++line)
        text += std::string(59, static_cast<char>('a' + line % 26)) + "\n";
    return text;
}

class Download : public testing::Test {
protected:
    Download() {
        test::writeBytes(server.root() / "games.csv", sampleFile());
        request.limits.retryPause = std::chrono::milliseconds(0);
        request.limits.connect = std::chrono::milliseconds(5000);
    }
    DownloadResult fetch(const std::string& url, Validators conditional = {}) {
        request.url = url;
        request.conditional = conditional;
        return downloadToFile(request, target());
    }
    fs::path target() const { return folder.path() / "body"; }
    test::HttpServer server;
    test::TempDir folder;
    DownloadRequest request;
};

// How a download ended: its status, its tries, the requests the server saw
// and its reason, with "{url}" for the address and "..." for libcurl's words.
TEST_F(Download, EndsAsTheServerAnswers) {
    using ms = std::chrono::milliseconds;
    constexpr std::uint64_t kCap = 50 << 20;
    struct Case {
        const char* name;
        std::string path; // on the server, or a whole address
        std::uint64_t maxBytes;
        std::string ended;
        ms stall{30000}, total{45000}, pause{0};
    };
    const fs::path pipe = server.root() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string tooLarge = "Failed, 1 tries, 1 requests: the file at {url} is larger than "
                                 "1000 bytes, more than a games file holds";
    const Case cases[] = {
        {"WholeFile", "files/games.csv", kCap, "Fetched, 1 tries, 1 requests"},
        {"RedirectsFollowed", "redirect/3/games.csv", kCap, "Fetched, 1 tries, 4 requests"},
        {"FileAddress", "file://" + (server.root() / "games.csv").string(), kCap,
         "Fetched, 1 tries, 0 requests"},
        {"NotFoundIsNotTriedAgain", "status/404", kCap,
         "Failed, 1 tries, 1 requests: the server answered {url} with HTTP code 404"},
        {"ServerErrorTriedThreeTimes", "status/503", kCap,
         "Failed, 3 tries, 3 requests: the server answered {url} with HTTP code 503"},
        {"RedirectLoopEnds", "loop", kCap,
         "Failed, 1 tries, 6 requests: {url} could not be fetched: ..."},
        {"StallEndedByTheLimit", "stall/games.csv", kCap,
         "Failed, 3 tries, 3 requests: no data came from {url} for 100 milliseconds", ms(100)},
        {"NoTryPastTheDeadline", "stall/games.csv", kCap,
         "Failed, 1 tries, 1 requests: no data came from {url} for 100 milliseconds; no time "
         "was left to try again, and a download may take 1 second in all",
         ms(100), ms(1000), ms(2000)},
        {"AByteASecondEndedByTheDeadline", "slow/games.csv", kCap,
         "Failed, 1 tries, 1 requests: the download of {url} did not end within 300 "
         "milliseconds, tries included",
         ms(30000), ms(300)},
        {"RetryAfterPastTheDeadline", "busy/120", kCap,
         "Failed, 1 tries, 1 requests: the server answered {url} with HTTP code 503; it asked "
         "to be tried again in 120 seconds, and a download may take 45 seconds in all"},
        {"NotImplementedIsNotTriedAgain", "status/501", kCap,
         "Failed, 1 tries, 1 requests: the server answered {url} with HTTP code 501"},
        {"TooManyRequestsTriedAgain", "status/429", kCap,
         "Failed, 3 tries, 3 requests: the server answered {url} with HTTP code 429"},
        {"NotModifiedUnasked", "status/304", kCap,
         "Failed, 1 tries, 1 requests: the server answered {url} with HTTP code 304 (not "
         "modified) to a request for the whole file"},
        {"PartOfTheFileUnasked", "status/206", kCap,
         "Failed, 1 tries, 1 requests: the server answered {url} with HTTP code 206, which does "
         "not answer a request for the whole file"},
        {"BodyThatCannotBeDecoded", "gzip", kCap,
         "Failed, 1 tries, 1 requests: what {url} sent could not be decoded: ..."},
        {"TlsWithAPlainServer", "https" + server.url("files/games.csv").substr(4), kCap,
         "Failed, 1 tries, 0 requests: no secure connection to {url} could be made: ..."},
        {"AddressWithoutAServer", "http:///games.csv", kCap,
         "Failed, 0 tries, 0 requests: {url} is not a well-formed address: ..."},
        {"FileAddressOfAPipe", "file://" + pipe.string(), kCap,
         "Failed, 0 tries, 0 requests: {url} names a named pipe, not a file"},
        {"BodyCutShort", "short/games.csv", kCap,
         "Failed, 3 tries, 3 requests: the file at {url} arrived cut short: ..."},
        {"AnnouncedSizeOverTheCap", "files/games.csv", 1000, tooLarge},
        {"UnannouncedSizeOverTheCap", "nolength/games.csv", 1000, tooLarge},
        // Nothing listens on port 1.
        {"ServerDownTriedThreeTimes", "http://127.0.0.1:1/games.csv", kCap,
         "Failed, 3 tries, 0 requests: {url} could not be fetched: ..."},
        {"AddressOutsideTheWebAndTheDisk", "ftp://ann:secret@127.0.0.1/games.csv", kCap,
         "Failed, 0 tries, 0 requests: only https://, http:// and file:// addresses can be used, "
         "not ftp://ann:***@127.0.0.1/games.csv"},
    };
    const char* statuses[] = {"Fetched", "NotModified", "Failed", "Cancelled"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request.limits.stall = c.stall;
        request.limits.total = c.total;
        request.limits.retryPause = c.pause;
        request.limits.maxBytes = c.maxBytes;
        size_t before = server.requests().size();
        std::string url = c.path.contains("://") ? c.path : server.url(c.path);
        DownloadResult result = fetch(url);
        std::string reason = result.reason;
        if (size_t at = reason.find(url); at != std::string::npos)
            reason.replace(at, url.size(), "{url}");
        if (size_t words = reason.find(": "); words != std::string::npos)
            reason.replace(words + 2, std::string::npos, "...");
        EXPECT_EQ(std::string(statuses[static_cast<int>(result.status)]) + ", " +
                      std::to_string(result.tries) + " tries, " +
                      std::to_string(server.requests().size() - before) + " requests" +
                      (reason.empty() ? "" : ": " + reason),
                  c.ended);
        if (result.status == DownloadStatus::Fetched) {
            EXPECT_EQ(test::readBytes(target()), sampleFile());
        }
    }
}

// The If-None-Match request, and a changed file fetched again, are
// GamesUpdate.FillsTheSeasonsThenFollowsTheFile's.
TEST_F(Download, AnUnchangedFileIsNotSentAgain) {
    DownloadResult first = fetch(server.url("files/games.csv"));
    ASSERT_EQ(first.status, DownloadStatus::Fetched);
    EXPECT_FALSE(first.validators.lastModified.empty());
    DownloadResult second = fetch(server.url("files/games.csv"), first.validators);
    EXPECT_EQ(second.status, DownloadStatus::NotModified);
    EXPECT_EQ(second.httpStatus, 304);
}

TEST_F(Download, CancelEndsTheTransferAndItsRetries) {
    std::atomic<bool> cancel = false;
    std::uint64_t seen = 0;
    request.progress = [&](std::uint64_t received, std::uint64_t total) {
        if (received == 0)
            return;
        seen = received;
        EXPECT_EQ(total, sampleFile().size());
        cancel = true;
    };
    request.cancel = &cancel;
    DownloadResult result = fetch(server.url("stall/games.csv"));
    EXPECT_EQ(result.status, DownloadStatus::Cancelled);
    EXPECT_EQ(result.tries, 1);
    EXPECT_GT(seen, 0u);
}

TEST(DownloadOverTls, CertificateThatDoesNotVerifyIsNotTriedAgain) {
    test::HttpServer server(true);
    test::TempDir folder;
    test::writeBytes(server.root() / "games.csv", "x\n");
    DownloadRequest request;
    request.url = server.url("files/games.csv");
    request.limits.retryPause = std::chrono::milliseconds(0);
    DownloadResult result = downloadToFile(request, folder.path() / "body");
    EXPECT_EQ(result.status, DownloadStatus::Failed);
    EXPECT_TRUE(
        result.reason.starts_with("the certificate of " + request.url + " could not be verified: "))
        << result.reason;
    EXPECT_EQ(result.tries, 1);
    EXPECT_EQ(server.requests().size(), 0u);
}

} // namespace
} // namespace gs
