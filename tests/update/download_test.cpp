#include "update/download.h"

#include "httpserver.h"

#include <gtest/gtest.h>
#include <ostream>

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
        limits.retryPause = std::chrono::milliseconds(0);
        limits.connect = std::chrono::milliseconds(5000);
    }
    DownloadResult fetch(const std::string& url, Validators conditional = {}) {
        DownloadRequest request;
        request.url = url;
        request.limits = limits;
        request.conditional = conditional;
        return downloadToFile(request, target());
    }
    fs::path target() const { return folder.path() / "body"; }
    test::HttpServer server;
    test::TempDir folder;
    DownloadLimits limits;
};

constexpr std::chrono::milliseconds kNoStall{30000};

struct FetchCase {
    const char* name;
    std::string path; // on the server
    std::chrono::milliseconds stall;
    std::uint64_t maxBytes = 50 * 1024 * 1024;
    DownloadStatus status;
    std::string reason; // "{url}" stands for the address
    int tries;
    size_t requests;
};

void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

class Fetch : public Download, public testing::WithParamInterface<FetchCase> {};

TEST_P(Fetch, EndsAsTheServerAnswers) {
    const FetchCase& c = GetParam();
    limits.stall = c.stall;
    limits.maxBytes = c.maxBytes;
    std::string url = server.url(c.path);
    DownloadResult result = fetch(url);
    std::string reason = c.reason;
    if (size_t at = reason.find("{url}"); at != std::string::npos)
        reason.replace(at, 5, url);
    EXPECT_EQ(result.status, c.status);
    if (c.reason.ends_with("...")) {
        EXPECT_TRUE(result.reason.starts_with(reason.substr(0, reason.size() - 3)))
            << result.reason;
    } else {
        EXPECT_EQ(result.reason, reason);
    }
    EXPECT_EQ(result.tries, c.tries);
    EXPECT_EQ(server.requests().size(), c.requests);
    if (c.status == DownloadStatus::Fetched) {
        EXPECT_EQ(test::readBytes(target()), sampleFile());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Fetch,
    testing::Values(
        FetchCase{"WholeFile", "files/games.csv", kNoStall, 50 << 20, DownloadStatus::Fetched, "",
                  1, 1},
        FetchCase{"RedirectsFollowed", "redirect/3/games.csv", kNoStall, 50 << 20,
                  DownloadStatus::Fetched, "", 1, 4},
        FetchCase{"NotFoundIsNotTriedAgain", "status/404", kNoStall, 50 << 20,
                  DownloadStatus::Failed, "the server answered {url} with HTTP code 404", 1, 1},
        FetchCase{"ServerErrorTriedThreeTimes", "status/503", kNoStall, 50 << 20,
                  DownloadStatus::Failed, "the server answered {url} with HTTP code 503", 3, 3},
        FetchCase{"RedirectLoopEnds", "loop", kNoStall, 50 << 20, DownloadStatus::Failed,
                  "{url} could not be fetched: ...", 1, 6},
        FetchCase{"StallEndedByTheLimit", "stall/games.csv", std::chrono::milliseconds(100),
                  50 << 20, DownloadStatus::Failed, "no data came from {url} for 100 milliseconds",
                  3, 3},
        FetchCase{"BodyCutShort", "short/games.csv", kNoStall, 50 << 20, DownloadStatus::Failed,
                  "the file at {url} arrived cut short: ...", 3, 3},
        FetchCase{
            "AnnouncedSizeOverTheCap", "files/games.csv", kNoStall, 1000, DownloadStatus::Failed,
            "the file at {url} is larger than 1000 bytes, more than a games file holds", 1, 1},
        FetchCase{"UnannouncedSizeOverTheCap", "nolength/games.csv", kNoStall, 1000,
                  DownloadStatus::Failed,
                  "the file at {url} is larger than 1000 bytes, more than a games file holds", 1,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Download, AnUnchangedFileIsNotSentAgain) {
    DownloadResult first = fetch(server.url("files/games.csv"));
    ASSERT_EQ(first.status, DownloadStatus::Fetched);
    EXPECT_FALSE(first.validators.etag.empty());
    EXPECT_FALSE(first.validators.lastModified.empty());
    DownloadResult second = fetch(server.url("files/games.csv"), first.validators);
    EXPECT_EQ(second.status, DownloadStatus::NotModified);
    EXPECT_EQ(second.httpStatus, 304);
    EXPECT_EQ(server.requests().back(), "/files/games.csv\t" + first.validators.etag);
    test::writeBytes(server.root() / "games.csv", sampleFile() + "more\n");
    EXPECT_EQ(fetch(server.url("files/games.csv"), first.validators).status,
              DownloadStatus::Fetched);
}

TEST_F(Download, CancelEndsTheTransferAndItsRetries) {
    std::atomic<bool> cancel = false;
    DownloadRequest request;
    request.url = server.url("stall/games.csv");
    request.limits = limits;
    std::uint64_t seen = 0;
    request.progress = [&](std::uint64_t received, std::uint64_t total) {
        if (received == 0)
            return;
        seen = received;
        EXPECT_EQ(total, sampleFile().size());
        cancel = true;
    };
    request.cancel = &cancel;
    DownloadResult result = downloadToFile(request, target());
    EXPECT_EQ(result.status, DownloadStatus::Cancelled);
    EXPECT_EQ(result.tries, 1);
    EXPECT_GT(seen, 0u);
}

TEST_F(Download, AddressesOutsideTheWebAndTheDiskAreRefused) {
    DownloadResult result = fetch("ftp://ann:secret@127.0.0.1/games.csv");
    EXPECT_EQ(result.status, DownloadStatus::Failed);
    EXPECT_EQ(result.reason, "only https://, http:// and file:// addresses can be used, not "
                             "ftp://ann:***@127.0.0.1/games.csv");
    EXPECT_EQ(result.tries, 0);
}

TEST_F(Download, PasswordOfTheAddressIsMasked) {
    std::string url = server.url("status/404");
    url.insert(url.find("//") + 2, "ann:secret@");
    DownloadResult result = fetch(url);
    EXPECT_EQ(result.reason, "the server answered " +
                                 server.url("status/404").insert(7, "ann:***@") +
                                 " with HTTP code 404");
}

TEST_F(Download, AServerThatIsDownIsTriedThreeTimes) {
    std::string url = server.url("files/games.csv");
    server.stop();
    DownloadResult result = fetch(url);
    EXPECT_EQ(result.status, DownloadStatus::Failed);
    EXPECT_TRUE(result.reason.starts_with(url + " could not be fetched: ")) << result.reason;
    EXPECT_EQ(result.tries, 3);
}

TEST_F(Download, FileAddressReadsALocalFile) {
    DownloadResult result = fetch("file://" + (server.root() / "games.csv").string());
    EXPECT_EQ(result.status, DownloadStatus::Fetched);
    EXPECT_EQ(test::readBytes(target()), sampleFile());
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
