#include "app/commandline.h"

#include "core/textfile.h"
#include "core/userlist.h"
#include "exchange/exchangefiles.h"
#include "exchangehome.h"
#include "ftpserver.h"
#include "schedule/seasongames.h"
#include "tests/support/testsupport.h"

#include <algorithm>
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
        pool.setCurrentUser(user);
        test::editCurrentUser(pool, [&](UserSlot& own) { own.exchangeAddress = address; });
        EXPECT_TRUE(saveUserList(pool));
    }
    fs::path shared() const { return server.root() / "pool"; }
    std::string where() const {
        return "ftp://ann:***@127.0.0.1:" + std::to_string(server.port()) + "/pool";
    }

    int run(const std::string& user, const std::string& command) {
        out.str("");
        err.str("");
        return runCommandLine(
            {"--home", home.path().string(), "--user", user, command}, [](Pool&) { return 99; },
            out, err);
    }

    test::TempDir home;
    Pool pool;
    test::FtpServer server;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ExchangeCommands, PlayerUploadsHisPickFilesAndDownloadsTheOthers) {
    writeBytes(pool.folders().program / "Al2010.dat", test::pickFileBytes({1}));
    EXPECT_EQ(run("Al", "exchange-upload"), 0) << err.str();
    EXPECT_EQ(out.str(), "Sent Al2010.dat to " + where() + "\nOperation Complete.\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(folderEntries(shared()), Names{"Al2010.dat"});

    writeBytes(shared() / "PC2010.dat", test::crlf(Names(17 + 256, test::weekLine())));
    writeBytes(shared() / "Bob2010.dat", test::pickFileBytes({2}));
    EXPECT_EQ(run("Al", "exchange-download"), 0) << err.str();
    // In the order of the server's listing; his own file stays as it is.
    Names printed = splitLines(out.str());
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed,
              (Names{"Fetched Bob2010.dat from " + where(), "Fetched PC2010.dat from " + where(),
                     "Installed Bob2010.dat in " + pool.folders().program.string(),
                     "Installed PC2010.dat in " + pool.folders().program.string()}));
}

TEST_F(ExchangeCommands, AdministratorUploadsTheMasterFilesWithoutPasswords) {
    EXPECT_EQ(run("admin", "exchange-upload-admin"), 0) << err.str();
    EXPECT_EQ(folderEntries(shared()), (Names{"UserList.db", "scoresheet97.mdb"}));
    EXPECT_EQ(readBytes(shared() / "UserList.db"),
              userListWithoutPasswords(readBytes(userListPath(pool.folders()))));
    EXPECT_EQ(out.str(), "Sent scoresheet97.mdb to " + where() + "\nSent UserList.db to " +
                             where() + "\nOperation Complete.\n");
}

TEST_F(ExchangeCommands, PlayerCannotUploadTheMasterFiles) {
    EXPECT_EQ(run("Al", "exchange-upload-admin"), 1);
    EXPECT_EQ(err.str(), "gridslate: You do not have administrator control\n");
    EXPECT_TRUE(folderEntries(shared()).empty());
}

TEST_F(ExchangeCommands, FailuresExitNonZeroWithTheReasonAndNoPassword) {
    storeAddress("Al", "ftp://ann:secret@/pool");
    EXPECT_EQ(run("Al", "exchange-download"), 1);
    EXPECT_EQ(err.str(), "gridslate: Bad URL ***@/pool\n");

    // A download that took some files but not all is no success.
    storeAddress("Al", "ftp://" + server.address("pool"));
    writeBytes(shared() / "Bob2010.dat", test::pickFileBytes({1}).substr(0, 100));
    writeBytes(shared() / "PC2010.dat", test::crlf(Names(17 + 256, test::weekLine())));
    EXPECT_EQ(run("Al", "exchange-download"), 1);
    EXPECT_EQ(err.str(),
              "gridslate: The received file Bob2010.dat is empty or cut short; the local "
              "copy was kept.\n");
    EXPECT_NE(out.str().find("Installed PC2010.dat"), std::string::npos) << out.str();

    server.stop();
    writeBytes(pool.folders().program / "Al2010.dat", test::pickFileBytes({1}));
    EXPECT_EQ(run("Al", "exchange-upload"), 1);
    EXPECT_TRUE(err.str().starts_with("gridslate: Sending Al2010.dat to " + where() +
                                      " failed after 10 tries: "))
        << err.str();
    EXPECT_EQ(err.str().find(test::FtpServer::kPassword), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

TEST_F(ExchangeCommands, TakeNoArguments) {
    out.str("");
    EXPECT_EQ(runCommandLine(
                  {"--home", home.path().string(), "exchange-download", "extra"},
                  [](Pool&) { return 99; }, out, err),
              2);
    EXPECT_EQ(err.str(), "gridslate: exchange-download takes no arguments\n");
}

} // namespace
} // namespace gs
