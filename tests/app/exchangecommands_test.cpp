#include "app/commandline.h"

#include "core/userlist.h"
#include "exchangehome.h"
#include "ftpserver.h"
#include "schedule/seasongames.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>
#include <sstream>

namespace gs {
namespace {

namespace fs = std::filesystem;
using test::folderEntries;
using test::readBytes;
using test::writeBytes;
using Names = std::vector<std::string>;

// A home whose admin and Al both exchange through the test server.
class ExchangeCommands : public testing::Test {
protected:
    ExchangeCommands() : pool(home.path()) {
        fs::create_directory(shared());
        EXPECT_TRUE(ensureGamesTable(pool));
        test::addPoolPlayers(pool);
        storeAddress("admin", "ftp://" + server.address("pool"));
        storeAddress("Al", "ftp://" + server.address("pool"));
    }

    void storeAddress(const std::string& user, const std::string& address) {
        pool.currentUser = user;
        pool.currentSlot().exchangeAddress = address;
        EXPECT_TRUE(saveUserList(pool));
    }
    fs::path shared() const { return server.root() / "pool"; }
    std::string where() const {
        return "ftp://ann:***@127.0.0.1:" + std::to_string(server.port()) + "/pool";
    }

    int run(const std::string& user, const std::string& command, const std::string& extra = "") {
        out.str("");
        err.str("");
        std::vector<std::string> args = {"--home", home.path().string(), "--user", user, command};
        if (!extra.empty())
            args.push_back(extra);
        return runCommandLine(
            args, [](Pool&) { return 99; }, out, err);
    }

    test::TempDir home;
    Pool pool;
    test::FtpServer server;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ExchangeCommands, UploadAndDownloadReachTheServer) {
    writeBytes(pool.folders.program / "Al2010.dat", test::pickFileBytes({1}));
    EXPECT_EQ(run("Al", "exchange-upload"), 0) << err.str();
    EXPECT_EQ(out.str(), "Sent Al2010.dat to " + where() + "\nOperation Complete.\n");
    EXPECT_EQ(folderEntries(shared()), Names{"Al2010.dat"});

    writeBytes(shared() / "PC2010.dat", test::crlf(Names(17 + 256, test::weekLine())));
    writeBytes(shared() / "Bob2010.dat", test::pickFileBytes({2}));
    EXPECT_EQ(run("Al", "exchange-download"), 0) << err.str();
    EXPECT_EQ(readBytes(pool.folders.program / "Bob2010.dat"), test::pickFileBytes({2}));
}

TEST_F(ExchangeCommands, OnlyTheAdministratorUploadsTheMasterFiles) {
    EXPECT_EQ(run("Al", "exchange-upload-admin"), 1);
    EXPECT_TRUE(folderEntries(shared()).empty());
    EXPECT_EQ(run("admin", "exchange-upload-admin"), 0) << err.str();
    EXPECT_EQ(folderEntries(shared()), (Names{"UserList.db", "scoresheet97.mdb"}));
}

// A download that took some files but not all is no success.
TEST_F(ExchangeCommands, APartialDownloadFails) {
    writeBytes(shared() / "Bob2010.dat", test::pickFileBytes({1}).substr(0, 100));
    writeBytes(shared() / "PC2010.dat", test::crlf(Names(17 + 256, test::weekLine())));
    EXPECT_EQ(run("Al", "exchange-download"), 1);
    EXPECT_NE(out.str().find("Installed PC2010.dat"), std::string::npos) << out.str();
}

TEST_F(ExchangeCommands, TakeNoArguments) {
    EXPECT_EQ(run("Al", "exchange-download", "extra"), 2);
    EXPECT_EQ(err.str(), "gridslate: exchange-download takes no arguments\n");
}

} // namespace
} // namespace gs
