// The exchange and score import commands: arguments, rights, exit status,
// and that each reaches its operation.

#include "exchangehome.h"
#include "ftpserver.h"
#include "tests/support/commandrun.h"
#include "tests/support/poolbuilder.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

namespace fs = std::filesystem;
using test::folderEntries;
using test::readBytes;
using test::writeBytes;
using Names = std::vector<std::string>;

// A home whose admin and Al both exchange through the test server.
class ExchangeCommands : public test::PoolBuilder, public testing::Test {
protected:
    ExchangeCommands() {
        fs::create_directory(shared());
        season(2010).player("admin", test::kAdminRights).players({"PC", "Al"}).bundledGames();
        inactivePlayer("Bob");
        for (const char* user : {"admin", "Al"}) { // kept in each one's preferences
            loggedIn(user).pool.currentSlot().exchangeAddress = "ftp://" + server.address("pool");
            savedUserList();
        }
    }
    test::CommandRun run(const std::string& user, std::vector<std::string> args) {
        args.insert(args.begin(), {"--user", user});
        return test::runGridslateIn(home.path(), args);
    }
    fs::path shared() const { return server.root() / "pool"; }
    test::FtpServer server;
};

TEST_F(ExchangeCommands, UploadAndDownloadReachTheServer) {
    writeBytes(pool.folders.program / "Al2010.dat", test::pickFileBytes({1}));
    test::CommandRun upload = run("Al", {"exchange-upload"});
    EXPECT_EQ(upload.status, 0) << upload.err;
    EXPECT_EQ(upload.out, "Sent Al2010.dat to ftp://ann:***@127.0.0.1:" +
                              std::to_string(server.port()) + "/pool\nOperation Complete.\n");
    EXPECT_EQ(folderEntries(shared()), Names{"Al2010.dat"});

    writeBytes(shared() / "PC2010.dat", test::crlf(Names(17 + 256, test::weekLine())));
    writeBytes(shared() / "Bob2010.dat", test::pickFileBytes({2}));
    EXPECT_EQ(run("Al", {"exchange-download"}).status, 0);
    EXPECT_EQ(readBytes(pool.folders.program / "Bob2010.dat"), test::pickFileBytes({2}));
}

TEST_F(ExchangeCommands, OnlyTheAdministratorUploadsTheMasterFiles) {
    EXPECT_EQ(run("Al", {"exchange-upload-admin"}).status, 1);
    EXPECT_TRUE(folderEntries(shared()).empty());
    EXPECT_EQ(run("admin", {"exchange-upload-admin"}).status, 0);
    EXPECT_EQ(folderEntries(shared()), (Names{"UserList.db", "scoresheet97.mdb"}));
}

TEST_F(ExchangeCommands, TakeNoArguments) {
    EXPECT_EQ(run("Al", {"exchange-download", "extra"}).err,
              "gridslate: exchange-download takes no arguments\n");
}

// ------------------------------------------------------------ import-scores

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A game of 2010 the pool's day has not scored yet, one of 2011, and one
// whose score the table holds otherwise.
const std::string kFile = "season,game_type,gameday,away_team,home_team,away_score,home_score\n"
                          "2010,REG,2010-11-07,TB,ATL,21,27\n"
                          "2011,REG,2011-09-08,NO,GB,34,42\n"
                          "2010,REG,2010-09-09,MIN,NO,10,14\n";

struct ImportCase {
    const char* name;
    std::vector<std::string> args; // "FILE" stands for kFile's path, "HOME" for the home folder
    int status;
    std::string printed; // on standard output after a success, else on standard error
};

// The home of a first start (2009 scored, 2010 scored through 11/02/2010,
// 2011 on unscored) with an administrator and a player without rights.
class Cases : public test::PoolBuilder, public testing::TestWithParam<ImportCase> {};

TEST_P(Cases, ExitStatusOutputAndTheScoresEntered) {
    season(2010).player("admin", test::kAdminRights).player("ann").bundledGames().savedUserList();
    const std::string folder = home.path().string();
    test::writeBytes(home.path() / "games.csv", kFile);
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args)
        arg = arg == "FILE" ? folder + "/games.csv" : replaced(arg, "HOME", folder);
    const std::string before = readBytes(pool.gamesDatabasePath());
    test::CommandRun o = test::runGridslateIn(folder, args);
    EXPECT_EQ(o.status, GetParam().status);
    EXPECT_EQ(o.status == 0 ? o.out : o.err, replaced(GetParam().printed, "HOME", folder));
    EXPECT_EQ(o.status == 0 ? o.err : o.out, "");
    EXPECT_EQ(readBytes(pool.gamesDatabasePath()) == before, o.status != 0);
}

const std::string kUsage =
    "gridslate: import-scores takes one file: import-scores [--overwrite] FILE.csv\n";

INSTANTIATE_TEST_SUITE_P(
    ImportScoresCommand, Cases,
    testing::Values(
        ImportCase{"AScoreHeldOtherwiseRefusesTheFile",
                   {"import-scores", "FILE"},
                   1,
                   "gridslate: The file was refused and no score was entered because of 1 line: "
                   "line 4 (MIN at NO, 2010-09-09, 10-14): the game already holds 9-14.\n"},
        ImportCase{"OverwriteEntersEverySeason",
                   {"import-scores", "FILE", "--overwrite"},
                   0,
                   "Entered the scores of 3 games (1 of them replaces a different score); 0 games "
                   "already held their scores. No rows were skipped.\n"},
        ImportCase{"OnlyTheSeasonGiven",
                   {"--season", "2011", "import-scores", "FILE"},
                   0,
                   "Entered the scores of 1 game; 0 games already held their scores. Skipped 2 "
                   "rows: 0 playoff games, 2 rows of other seasons, 0 games not played yet.\n"},
        ImportCase{"UserWithoutRights",
                   {"--user", "ann", "import-scores", "FILE"},
                   1,
                   "gridslate: You do not have administrator control\n"},
        ImportCase{"MissingFile",
                   {"import-scores", "HOME/none.csv"},
                   1,
                   "gridslate: No score was entered: HOME/none.csv cannot be read: No such file "
                   "or directory\n"},
        ImportCase{"AFolder",
                   {"import-scores", "HOME"},
                   1,
                   "gridslate: No score was entered: HOME is a folder, not a file\n"},
        ImportCase{"NoFile", {"import-scores", "--overwrite"}, 2, kUsage},
        ImportCase{"TwoFiles", {"import-scores", "FILE", "FILE"}, 2, kUsage},
        ImportCase{"UnknownOption", {"import-scores", "--force", "FILE"}, 2, kUsage}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gs
