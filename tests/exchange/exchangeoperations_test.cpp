#include "exchange/exchangeoperations.h"

#include "core/startup.h"

#include "core/textfile.h"
#include "core/userlist.h"
#include "exchangehome.h"
#include "ftpserver.h"
#include "tests/support/testsupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace gs {
namespace {

namespace fs = std::filesystem;
using test::ExchangeHome;
using test::folderEntries;
using test::pickFileBytes;
using test::readBytes;
using test::writeBytes;
using Names = std::vector<std::string>;

Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Every file below the folder, as paths relative to it.
Names filesBelow(const fs::path& folder) {
    Names names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != kLockFileName &&
            entry.path().filename() != kDataFolderMarker)
            names.push_back(fs::relative(entry.path(), folder).string());
    return sorted(names);
}

std::string computerFileBytes() {
    std::vector<std::string> lines(kWeeks, test::weekLine({2}));
    lines.resize(kWeeks + 256, "3");
    return test::crlf(lines);
}

std::string oldScoresBytes() {
    return test::crlf(std::vector<std::string>(32, " 1, 2, 0, 20, 10"));
}

class FtpExchange : public testing::Test {
protected:
    FtpExchange() { fs::create_directory(shared()); }

    fs::path shared() const { return server.root() / "pool"; }
    std::string where() const {
        return "ftp://ann:***@127.0.0.1:" + std::to_string(server.port()) + "/pool";
    }
    std::unique_ptr<ExchangeHome> home(const std::string& user) {
        return std::make_unique<ExchangeHome>(user, ExchangeMode::Ftp, server.address("pool"));
    }
    // What the shared directory holds for a week: every kind of file.
    void fillSharedPlace() {
        writeBytes(shared() / "Al2010.dat", pickFileBytes({1}));
        writeBytes(shared() / "Alice2010.dat", pickFileBytes({2}));
        writeBytes(shared() / "Bob2010.dat", pickFileBytes({3}));
        writeBytes(shared() / "admin2010.dat", pickFileBytes({4}));
        writeBytes(shared() / "PC2010.dat", computerFileBytes());
        writeBytes(shared() / "oldscores2010.dat", oldScoresBytes());
        writeBytes(shared() / "UserList.db", "2010\r\n");
        test::writeGamesTable(shared() / "scoresheet97.mdb", 2010);
    }

    test::FtpServer server;
};

TEST_F(FtpExchange, PlayerUploadSendsOnlyHisOwnPickFiles) {
    auto al = home("Al");
    writeBytes(al->program() / "Al2010.dat", pickFileBytes({1}));
    writeBytes(al->program() / "Al2009.dat", pickFileBytes({2}));
    // Alice's name begins with Al's; the others are no pick files of his.
    writeBytes(al->program() / "Alice2010.dat", pickFileBytes({3}));
    writeBytes(al->program() / "Bob2010.dat", pickFileBytes({4}));
    writeBytes(al->program() / "Al2010x.dat", pickFileBytes({5}));
    writeBytes(al->program() / "Al20100.dat", pickFileBytes({5}));
    writeBytes(shared() / "Al2010.dat", "last week's picks");

    EXPECT_EQ(al->operations->uploadUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(folderEntries(shared()), (Names{"Al2009.dat", "Al2010.dat"}));
    for (const char* name : {"Al2009.dat", "Al2010.dat"})
        EXPECT_EQ(readBytes(shared() / name), readBytes(al->program() / name)) << name;
    EXPECT_EQ(al->moved, (Names{"Sent Al2009.dat to " + where(), "Sent Al2010.dat to " + where()}));
    EXPECT_EQ(al->messages(), Names{"Gridslate: Operation Complete."});
    EXPECT_TRUE(al->state.fileList.entries.empty());
    EXPECT_FALSE(al->state.progress.visible);
    EXPECT_FALSE(fs::exists(al->pool.folders.staging));
}

TEST_F(FtpExchange, AdministratorUploadsOnlyTheSelectedFile) {
    auto admin = home("admin");
    EXPECT_EQ(admin->operations->uploadUserFiles(), OperationEnd::NothingDone);
    EXPECT_TRUE(admin->messages().empty());

    writeBytes(admin->program() / "Al2010.dat", pickFileBytes({1}));
    writeBytes(admin->program() / "Bob2010.dat", pickFileBytes({2}));
    admin->state.fileList = {{"Al2010.dat", "Bob2010.dat"}, 1};
    EXPECT_EQ(admin->operations->uploadUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(folderEntries(shared()), Names{"Bob2010.dat"});
    EXPECT_EQ(readBytes(shared() / "Bob2010.dat"), pickFileBytes({2}));
    EXPECT_EQ(admin->messages(), Names{"Gridslate: Operation Complete."});
}

TEST_F(FtpExchange, PlayerDownloadTakesTheListedPlayersFilesAndInstallsTheGamesTable) {
    fillSharedPlace();
    writeBytes(shared() / "Carl2010.dat", pickFileBytes({5}));
    auto al = home("Al");
    writeBytes(al->program() / "Al2010.dat", pickFileBytes({9}));
    std::string ownList = readBytes(userListPath(al->pool.folders));

    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Completed);
    // His own file stays as his machine holds it; Carl is on no list.
    Names fetched = {"Alice2010.dat", "Bob2010.dat", "PC2010.dat", "admin2010.dat",
                     "scoresheet97.mdb"};
    EXPECT_EQ(sorted(al->state.fileList.entries), fetched);
    EXPECT_FALSE(al->state.listing.empty());
    for (const char* name : {"Alice2010.dat", "Bob2010.dat", "PC2010.dat", "admin2010.dat"})
        EXPECT_EQ(readBytes(al->program() / name), readBytes(shared() / name)) << name;
    EXPECT_EQ(readBytes(al->program() / "Al2010.dat"), pickFileBytes({9}));
    EXPECT_FALSE(fs::exists(al->program() / "Carl2010.dat"));
    EXPECT_FALSE(fs::exists(al->program() / "oldscores2010.dat"));
    EXPECT_EQ(readBytes(userListPath(al->pool.folders)), ownList);
    EXPECT_EQ(test::dumpRecords(test::tableRecords(al->pool)),
              test::dumpRecords(test::seasonRecords(2010)));
    EXPECT_NE(std::find(al->moved.begin(), al->moved.end(),
                        "Installed scoresheet97.mdb as the games table"),
              al->moved.end());
    EXPECT_TRUE(al->messages().empty());
    EXPECT_FALSE(fs::exists(al->pool.folders.staging));
}

TEST_F(FtpExchange, AdministratorDownloadSkipsHisOwnAndTheComputerPlayersFiles) {
    fillSharedPlace();
    auto admin = home("admin");
    writeBytes(admin->program() / "PC2010.dat", "the master copy");
    std::string table = readBytes(admin->pool.gamesDatabasePath());
    std::string list = readBytes(userListPath(admin->pool.folders));

    EXPECT_EQ(admin->operations->downloadAllUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(sorted(admin->state.fileList.entries),
              (Names{"Al2010.dat", "Alice2010.dat", "Bob2010.dat"}));
    for (const char* name : {"Al2010.dat", "Alice2010.dat", "Bob2010.dat"})
        EXPECT_EQ(readBytes(admin->program() / name), readBytes(shared() / name)) << name;
    EXPECT_EQ(readBytes(admin->program() / "PC2010.dat"), "the master copy");
    EXPECT_FALSE(fs::exists(admin->program() / "admin2010.dat"));
    EXPECT_EQ(readBytes(admin->pool.gamesDatabasePath()), table);
    EXPECT_EQ(readBytes(userListPath(admin->pool.folders)), list);
}

TEST_F(FtpExchange, AUserWithRightsKeepsHisGamesTable) {
    fillSharedPlace();
    auto al = home("Al");
    al->pool.users[3].admin = 1;
    std::string table = readBytes(al->pool.gamesDatabasePath());
    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(readBytes(al->pool.gamesDatabasePath()), table);
}

TEST_F(FtpExchange, ABrokenGamesTableIsReportedAndChangesNothing) {
    writeBytes(shared() / "scoresheet97.mdb", "half a database");
    writeBytes(shared() / "Bob2010.dat", pickFileBytes({1}));
    auto al = home("Al");
    std::string table = readBytes(al->pool.gamesDatabasePath());

    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Failed);
    EXPECT_EQ(readBytes(al->pool.gamesDatabasePath()), table);
    EXPECT_EQ(al->messages(), Names{"Error: The received games table scoresheet97.mdb cannot be "
                                    "used: it is not a SQLite database"});
    EXPECT_EQ(readBytes(al->program() / "Bob2010.dat"), pickFileBytes({1}));
}

TEST_F(FtpExchange, ACutShortPickFileKeepsTheLocalOneAndFailsTheDownload) {
    writeBytes(shared() / "Bob2010.dat", pickFileBytes({1}).substr(0, 100));
    writeBytes(shared() / "PC2010.dat", "");
    writeBytes(shared() / "Alice2010.dat", pickFileBytes({2}));
    auto al = home("Al");
    writeBytes(al->program() / "Bob2010.dat", pickFileBytes({5}));

    // The whole files are installed, but the operation did not do all it
    // should, so a script sees a failure.
    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Failed);
    EXPECT_EQ(readBytes(al->program() / "Bob2010.dat"), pickFileBytes({5}));
    EXPECT_EQ(readBytes(al->program() / "Alice2010.dat"), pickFileBytes({2}));
    EXPECT_FALSE(fs::exists(al->program() / "PC2010.dat"));
    EXPECT_EQ(sorted(al->messages()),
              (Names{"Gridslate: The received file Bob2010.dat is empty or cut short; the local "
                     "copy was kept.",
                     "Gridslate: The received file PC2010.dat is empty or cut short; the local "
                     "copy was kept."}));
}

TEST_F(FtpExchange, ANameThatIsNoPlainFileNameIsNeverFetched) {
    // A legal name on the server that would lead out of the staging folder.
    writeBytes(shared() / "Bob\\..\\..\\evil2010.dat", pickFileBytes());
    writeBytes(shared() / "Bob2010.dat", pickFileBytes({1}));
    auto al = home("Al");
    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(al->state.fileList.entries, Names{"Bob2010.dat"});
    for (const std::string& file : filesBelow(al->fixture.home.path()))
        EXPECT_EQ(file.find("evil"), std::string::npos) << file;
}

TEST(HostileListing, OnlyPlainNamesAreFetched) {
    ExchangeHome al("Bob", ExchangeMode::Ftp, "host/pool");
    test::Script script;
    script.listing = "../Al.dat\r\n/etc/Al.dat\r\nAl\\x.dat\r\nAl\x01.dat\r\n..\r\nAl..dat\r\n"
                     "Al2010.dat\r\nAlso2010.dat";
    script.files["Al2010.dat"] = pickFileBytes({1});
    al.useTransports(test::scriptedTransports(script));

    EXPECT_EQ(al.operations->downloadAllUserFiles(), OperationEnd::Completed);
    // The last line has no line end, so it is not offered.
    EXPECT_EQ(script.fetched, Names{"Al2010.dat"});
    EXPECT_EQ(readBytes(al.program() / "Al2010.dat"), pickFileBytes({1}));
    EXPECT_EQ(filesBelow(al.fixture.home.path()),
              (Names{"data/Al2010.dat", "data/Bob_UserPref.dbu", "data/UserList.db",
                     "data/scoresheet97.mdb"}));
}

TEST(LanDownload, AFetchThatFailsInstallsNothing) {
    ExchangeHome al("Al", ExchangeMode::Lan, "/shared");
    test::Script script;
    script.listing = "Bob2010.dat\r\nAlice2010.dat\r\n";
    script.files["Bob2010.dat"] = pickFileBytes({1});
    script.failingFetches = {"Alice2010.dat"};
    al.useTransports(test::scriptedTransports(script));

    EXPECT_EQ(al.operations->downloadAllUserFiles(), OperationEnd::Failed);
    EXPECT_FALSE(fs::exists(al.program() / "Bob2010.dat"));
    EXPECT_EQ(al.messages(), Names{"Error: Fetching Alice2010.dat from /shared failed: The "
                                   "scripted fetch of Alice2010.dat fails"});
    EXPECT_FALSE(fs::exists(al.pool.folders.staging));
}

TEST_F(FtpExchange, MissingRemoteFilesAreNoFailureWhenRemoved) {
    auto admin = home("admin");
    EXPECT_EQ(admin->operations->deleteRemoteFile("Nobody2010.dat"), OperationEnd::Completed);
    writeBytes(shared() / "a.dat", "a");
    writeBytes(shared() / "b.dat", "b");
    EXPECT_EQ(admin->operations->deleteRemoteFile("a.dat"), OperationEnd::Completed);
    EXPECT_EQ(folderEntries(shared()), Names{"b.dat"});
    EXPECT_EQ(admin->state.fileList.entries, Names{"b.dat"});
    EXPECT_EQ(admin->state.listing, "b.dat\r\n");
    EXPECT_TRUE(admin->messages().empty());
}

TEST_F(FtpExchange, MalformedAddressShowsBadUrlWithoutItsPassword) {
    for (auto [address, shown] : std::vector<std::pair<std::string, std::string>>{
             {"ann:secret@/pool", "***@/pool"},
             {"http://ann:secret@127.0.0.1/pool", "http://ann:***@127.0.0.1/pool"}}) {
        SCOPED_TRACE(address);
        auto admin = home("admin");
        admin->moveTo(ExchangeMode::Ftp, address);
        EXPECT_EQ(admin->operations->downloadAllUserFiles(), OperationEnd::MalformedAddress);
        EXPECT_EQ(admin->messages(), Names{"Error: Bad URL " + shown});
        EXPECT_EQ(admin->wait.waits, 0);
    }
}

TEST_F(FtpExchange, ServerThatIsDownEndsAfterTenTriesNamingTheStep) {
    auto al = home("Al");
    server.stop();
    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Failed);
    EXPECT_EQ(al->wait.waits, ExchangeLimits{}.tries - 1);
    ASSERT_EQ(al->messages().size(), 1u);
    std::string message = al->messages().front();
    EXPECT_TRUE(message.starts_with("Error: Listing " + where() + " failed after 10 tries: "))
        << message;
    EXPECT_TRUE(message.ends_with("(error 7)")) << message;
    EXPECT_FALSE(fs::exists(al->pool.folders.staging));
}

TEST_F(FtpExchange, EachFailedTryShowsOnTheProgressLineNotInAMessage) {
    auto admin = home("admin");
    server.stop();
    std::vector<std::string> lines;
    admin->wait.onWait = [&](int) { lines.push_back(admin->state.status); };
    EXPECT_EQ(admin->operations->listRemoteDirectory(), OperationEnd::Failed);
    ASSERT_EQ(lines.size(), static_cast<size_t>(ExchangeLimits{}.tries - 1));
    EXPECT_TRUE(lines[0].starts_with("Listing " + where() + ": try 1 of 10 failed (")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(", error 7); trying again.")) << lines[0];
    EXPECT_TRUE(lines[8].starts_with("Listing " + where() + ": try 9 of 10 failed")) << lines[8];
    // The one message is the operation's end.
    Names shown = admin->messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("Error: Listing " + where() + " failed after 10 tries"))
        << shown[0];

    admin->dialogs.clear();
    EXPECT_EQ(admin->operations->uploadAdminFiles(), OperationEnd::Failed);
    shown = admin->messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown.back().starts_with("Error: Sending scoresheet97.mdb to " + where() +
                                         " failed after 10 tries"))
        << shown.back();
}

TEST_F(FtpExchange, DownloadAndUserUploadRetrySilently) {
    auto al = home("Al");
    writeBytes(al->program() / "Al2010.dat", pickFileBytes());
    server.stop();
    EXPECT_EQ(al->operations->uploadUserFiles(), OperationEnd::Failed);
    EXPECT_EQ(al->messages().size(), 1u);
}

TEST_F(FtpExchange, CancelEndsAWaitingOperation) {
    auto admin = home("admin");
    server.stop();
    admin->wait.onWait = [&](int) { admin->operations->cancel(); };
    EXPECT_EQ(admin->operations->uploadAdminFiles(), OperationEnd::Cancelled);
    EXPECT_EQ(admin->wait.waits, 1);
    // Nothing is said of a cancelled wait.
    EXPECT_EQ(admin->messages(), Names{});
    EXPECT_FALSE(fs::exists(admin->pool.folders.staging));
    // The next operation starts afresh.
    admin->wait.onWait = nullptr;
    EXPECT_EQ(admin->operations->listRemoteDirectory(), OperationEnd::Failed);
    EXPECT_EQ(admin->wait.waits, ExchangeLimits{}.tries);
}

TEST_F(FtpExchange, ARefusedLoginIsTriedOnceAndItsPasswordNeverShown) {
    auto admin = home("admin");
    admin->moveTo(ExchangeMode::Ftp, "ann:guess@" + server.anonymousAddress("pool"));
    EXPECT_EQ(admin->operations->listRemoteDirectory(), OperationEnd::Failed);
    EXPECT_EQ(server.passwordsFrom("ann"), 1);
    EXPECT_EQ(admin->wait.waits, 0);
    EXPECT_EQ(admin->messages(),
              Names{"Error: Listing ftp://ann:***@127.0.0.1:" + std::to_string(server.port()) +
                    "/pool failed: The server refused the login of ann (server reply 530) (error "
                    "67)"});
}

// Passwords that a split into words would cut, in an address whose
// server is down, or that names no host.
struct PasswordCase {
    const char* name;
    std::string password;
};

void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << c.name;
}

class PasswordInMessages : public testing::TestWithParam<PasswordCase> {
protected:
    PasswordInMessages() { server.stop(); }
    test::FtpServer server;
};

TEST_P(PasswordInMessages, NeverShows) {
    const std::string& password = GetParam().password;
    for (std::string place : {"ann:" + password + "@" + server.anonymousAddress("pool"),
                              "ftp://ann:" + password + "@" + server.anonymousAddress("pool"),
                              "ann:" + password + "@/pool"}) {
        SCOPED_TRACE(place);
        ExchangeHome admin("admin", ExchangeMode::Ftp, place);
        writeBytes(admin.program() / "PC2010.dat", computerFileBytes());
        EXPECT_NE(admin.operations->listRemoteDirectory(), OperationEnd::Completed);
        EXPECT_NE(admin.operations->downloadAllUserFiles(), OperationEnd::Completed);
        EXPECT_NE(admin.operations->uploadAdminFiles(), OperationEnd::Completed);
        EXPECT_NE(admin.operations->deleteRemoteFile("Al2010.dat"), OperationEnd::Completed);
        ASSERT_FALSE(admin.messages().empty());
        for (const std::string& message : admin.messages())
            EXPECT_EQ(message.find(password), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordInMessages,
                         testing::Values(PasswordCase{"Space", "my secret"},
                                         PasswordCase{"Parentheses", "(secret)"},
                                         PasswordCase{"Quote", "se\"cret"},
                                         PasswordCase{"AllOfThem", "( \"my\" secret )"},
                                         PasswordCase{"At", "p@ss word"},
                                         PasswordCase{"Hash", "12#secret"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Accounts that refuse part of a send.
struct RefusingCase {
    const char* name;
    test::FtpAccount account;
    std::string reason; // how the error ends
};

void PrintTo(const RefusingCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedSend : public testing::TestWithParam<RefusingCase> {
protected:
    RefusedSend() { fs::create_directory(server.root() / "pool"); }
    test::FtpServer server;
};

TEST_P(RefusedSend, KeepsTheRemoteFileByteForByte) {
    fs::path shared = server.root() / "pool";
    writeBytes(shared / "Al2010.dat", test::binaryBytes());
    ExchangeHome al("Al", ExchangeMode::Ftp, server.address("pool", GetParam().account));
    writeBytes(al.program() / "Al2010.dat", pickFileBytes({1}));
    EXPECT_EQ(al.operations->uploadUserFiles(), OperationEnd::Failed);
    EXPECT_EQ(readBytes(shared / "Al2010.dat"), test::binaryBytes());
    EXPECT_EQ(folderEntries(shared), Names{"Al2010.dat"});
    ASSERT_EQ(al.messages().size(), 1u);
    EXPECT_TRUE(al.messages().front().starts_with("Error: Sending Al2010.dat to ftp://"))
        << al.messages().front();
    EXPECT_TRUE(al.messages().front().ends_with(GetParam().reason)) << al.messages().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSend,
    testing::Values(RefusingCase{"MayDeleteButNotStore", test::FtpAccount::NoStore,
                                 "failed after 10 tries: Failed FTP upload: 550 (error 25)"},
                    RefusingCase{"MayStoreButNotRename", test::FtpAccount::NoRename,
                                 "Al2010.dat cannot be replaced whole; the file there was left "
                                 "as it was (error 21)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FtpExchange, AFileTooLargeFailsTheDownloadAndKeepsTheLocalOne) {
    writeBytes(shared() / "Bob2010.dat", std::string(ExchangeLimits{}.fetchBytes + 1, '1'));
    auto al = home("Al");
    writeBytes(al->program() / "Bob2010.dat", pickFileBytes({5}));
    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Failed);
    EXPECT_EQ(readBytes(al->program() / "Bob2010.dat"), pickFileBytes({5}));
    EXPECT_EQ(al->wait.waits, 0);
    EXPECT_EQ(al->messages(),
              Names{"Error: Fetching Bob2010.dat from " + where() +
                    " failed: Bob2010.dat is larger than 4 MB, more than any file of the pool, so "
                    "it was not taken (error 63)"});
}

// "Upload Admin Files" by FTP and by LAN.
class AdminUpload : public testing::TestWithParam<ExchangeMode> {
protected:
    AdminUpload() {
        fs::create_directory(server.root() / "pool");
        bool ftp = GetParam() == ExchangeMode::Ftp;
        admin = std::make_unique<ExchangeHome>(
            "admin", GetParam(), ftp ? server.address("pool") : (server.root() / "pool").string());
        refreshComputerFile();
    }
    fs::path shared() const { return server.root() / "pool"; }
    void refreshComputerFile() { writeBytes(admin->program() / "PC2010.dat", computerFileBytes()); }

    test::FtpServer server;
    std::unique_ptr<ExchangeHome> admin;
};

std::string modeCaseName(const testing::TestParamInfo<ExchangeMode>& info) {
    return modeName(info.param);
}

TEST_P(AdminUpload, SendsTheMasterFilesAndTheUserListWithoutPasswords) {
    std::string local = readBytes(userListPath(admin->pool.folders));
    EXPECT_EQ(admin->operations->uploadAdminFiles(), OperationEnd::Completed);
    EXPECT_EQ(folderEntries(shared()), (Names{"PC2010.dat", "UserList.db", "scoresheet97.mdb"}));
    EXPECT_EQ(readBytes(shared() / "scoresheet97.mdb"), readBytes(admin->pool.gamesDatabasePath()));
    EXPECT_EQ(readBytes(shared() / "PC2010.dat"), computerFileBytes());

    // Line for line, field for field, the same bytes but the passwords.
    std::string sent = readBytes(shared() / "UserList.db");
    EXPECT_EQ(readBytes(userListPath(admin->pool.folders)), local);
    std::vector<std::string> localLines = splitLines(local);
    std::vector<std::string> sentLines = splitLines(sent);
    ASSERT_EQ(sentLines.size(), localLines.size());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\r'),
              std::count(local.begin(), local.end(), '\r'));
    EXPECT_EQ(sentLines[0], localLines[0]);
    int passwordsInLocal = 0;
    for (size_t i = 1; i < localLines.size(); ++i) {
        auto fields = [](const std::string& line) {
            Names out(1);
            for (char c : line) {
                if (c == ',')
                    out.emplace_back();
                else
                    out.back().push_back(c);
            }
            return out;
        };
        Names mine = fields(localLines[i]);
        Names theirs = fields(sentLines[i]);
        ASSERT_EQ(theirs.size(), 7u) << sentLines[i];
        EXPECT_EQ(theirs[4], "") << sentLines[i];
        passwordsInLocal += !mine[4].empty();
        mine[4].clear();
        EXPECT_EQ(theirs, mine);
    }
    EXPECT_EQ(passwordsInLocal, 5);
    for (const std::string& clear :
         {std::string(test::kAdminPassword), std::string(test::kAlPassword)})
        EXPECT_EQ(sent.find(encodePassword(clear)), std::string::npos);

    Names expectedMessages;
    if (GetParam() == ExchangeMode::Ftp)
        expectedMessages.push_back("Gridslate: Operation Complete.");
    EXPECT_EQ(admin->messages(), expectedMessages);
    EXPECT_EQ(admin->moved.size(), 3u);
    EXPECT_FALSE(fs::exists(admin->pool.folders.staging));
}

TEST_P(AdminUpload, SendsTheRatingPlayersFileAsPCs) {
    writeBytes(admin->program() / "ELO2010.dat", computerFileBytes());
    EXPECT_EQ(admin->operations->uploadAdminFiles(), OperationEnd::Completed);
    EXPECT_EQ(folderEntries(shared()),
              (Names{"ELO2010.dat", "PC2010.dat", "UserList.db", "scoresheet97.mdb"}));
    EXPECT_EQ(readBytes(shared() / "ELO2010.dat"), computerFileBytes());
}

TEST_P(AdminUpload, AMissingMasterFileIsReportedAndTheOthersAreSent) {
    fs::remove(admin->pool.gamesDatabasePath());
    fs::remove(admin->program() / "PC2010.dat");
    EXPECT_EQ(admin->operations->uploadAdminFiles(), OperationEnd::Completed);
    EXPECT_EQ(folderEntries(shared()), Names{"UserList.db"});
    Names expected = {"Gridslate: " + (admin->program() / "scoresheet97.mdb").string() +
                      " unavailable"};
    if (GetParam() == ExchangeMode::Ftp)
        expected.push_back("Gridslate: Operation Complete.");
    EXPECT_EQ(admin->messages(), expected);
    EXPECT_EQ(admin->operations->unavailableFiles(), Names{"scoresheet97.mdb"});
}

TEST_P(AdminUpload, RefusesAUserWithoutRights) {
    ExchangeHome al("Al", GetParam(), admin->state.place.address);
    EXPECT_EQ(al.operations->uploadAdminFiles(), OperationEnd::NothingDone);
    EXPECT_EQ(al.messages(), Names{"Error: You do not have administrator control"});
    EXPECT_TRUE(folderEntries(shared()).empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, AdminUpload, testing::Values(ExchangeMode::Ftp, ExchangeMode::Lan),
                         modeCaseName);

class LanExchange : public testing::Test {
protected:
    std::unique_ptr<ExchangeHome> home(const std::string& user) {
        return std::make_unique<ExchangeHome>(user, ExchangeMode::Lan, shared.path().string());
    }
    fs::path folder() const { return shared.path(); }
    test::TempDir shared;
};

TEST(ExchangePlaceCheck, RefusesThisPoolsOwnFoldersAndWritingIntoAnyPoolsData) {
    test::PoolFixture home;
    const Folders& own = home.pool.folders;
    fs::create_directories(own.program / "sub");
    test::TempDir marked, withPreferences, share;
    writeBytes(marked.path() / ".gridslate-data", "");
    writeBytes(withPreferences.path() / "Bob_UserPref.dbu", "");
    // A real shared folder holds the master files: no sign of a data folder.
    writeBytes(share.path() / "UserList.db", "2010\r\n");
    writeBytes(share.path() / "scoresheet97.mdb", "");

    const std::string inside = "lies inside it";
    const std::string data = "holds the data files of a pool";
    struct Case {
        const char* name;
        ExchangePlace place;
        std::string reading; // part of the refusal, or "" when allowed
        std::string writing;
    };
    const Case cases[] = {
        {"Empty", {ExchangeMode::Lan, ""}, kNoPlaceMessage, kNoPlaceMessage},
        {"EmptyFtp", {ExchangeMode::Ftp, ""}, kNoPlaceMessage, kNoPlaceMessage},
        {"DataFolder", {ExchangeMode::Lan, own.program.string()}, inside, inside},
        {"DataFolderWithSlash", {ExchangeMode::Lan, own.program.string() + "/"}, inside, inside},
        {"InsideDataFolder", {ExchangeMode::Lan, (own.program / "sub").string()}, inside, inside},
        {"ByAWayRound",
         {ExchangeMode::Lan, (own.program / "sub" / ".." / ".." / "data").string()},
         inside,
         inside},
        {"Staging", {ExchangeMode::Lan, own.staging.string()}, inside, inside},
        {"MarkedFolder", {ExchangeMode::Lan, marked.path().string()}, "", data},
        {"PreferenceFiles", {ExchangeMode::Lan, withPreferences.path().string()}, "", data},
        {"SharedFolder", {ExchangeMode::Lan, share.path().string()}, "", ""},
        {"Ftp", {ExchangeMode::Ftp, "host/pool"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [use, wanted] :
             {std::pair{PlaceUse::Reading, c.reading}, std::pair{PlaceUse::Writing, c.writing}}) {
            Status checked = checkExchangePlace(home.pool, c.place, use);
            if (wanted.empty()) {
                EXPECT_TRUE(checked) << checked.error().message;
                continue;
            }
            ASSERT_FALSE(checked);
            EXPECT_NE(checked.error().message.find(wanted), std::string::npos)
                << checked.error().message;
        }
    }
}

TEST_F(LanExchange, AdminFilesAreNeverSentOverTheDataFolder) {
    auto admin = home("admin");
    admin->moveTo(ExchangeMode::Lan, admin->program().string());
    fs::path list = userListPath(admin->pool.folders);
    std::string bytes = readBytes(list);
    EXPECT_EQ(admin->operations->uploadAdminFiles(), OperationEnd::Failed);
    EXPECT_EQ(readBytes(list), bytes);
    EXPECT_EQ(fs::status(list).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LanExchange, PlayerUploadSendsHisPickFileOfTheSeason) {
    auto al = home("Al");
    writeBytes(al->program() / "Al2010.dat", pickFileBytes({1}));
    writeBytes(al->program() / "Al2009.dat", pickFileBytes({2}));
    writeBytes(al->program() / "Alice2010.dat", pickFileBytes({3}));
    EXPECT_EQ(al->operations->uploadUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(folderEntries(folder()), Names{"Al2010.dat"});
    EXPECT_EQ(readBytes(folder() / "Al2010.dat"), pickFileBytes({1}));
    EXPECT_EQ(al->messages(), Names{"Gridslate: Operation Complete."});
    EXPECT_EQ(al->moved, Names{"Sent Al2010.dat to " + folder().string()});
}

TEST_F(LanExchange, ACopiedHomeSendsItsOwnPicksNotTheOriginals) {
    // The user list of the copy still names the original's data folder.
    test::TempDir original;
    writeBytes(original.path() / "Al2010.dat", pickFileBytes({7}));
    auto al = home("Al");
    for (int slot : {2, 3})
        al->pool.users[slot].folder = original.path().string();
    writeBytes(al->program() / "Al2010.dat", pickFileBytes({1}));
    EXPECT_EQ(al->operations->uploadUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(readBytes(folder() / "Al2010.dat"), pickFileBytes({1}));
}

TEST_F(LanExchange, AUserWithRightsUploadsTheSelectedFileFromHisFolder) {
    auto admin = home("admin");
    writeBytes(admin->program() / "Bob2010.dat", pickFileBytes({2}));
    admin->state.fileList = {{"Bob2010.dat"}, -1};
    EXPECT_EQ(admin->operations->uploadUserFiles(), OperationEnd::Completed);
    EXPECT_TRUE(folderEntries(folder()).empty());
    admin->state.fileList = {{"Bob2010.dat"}, 0};
    EXPECT_EQ(admin->operations->uploadUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(folderEntries(folder()), Names{"Bob2010.dat"});
}

TEST_F(LanExchange, AMissingPickFileIsReportedAndNothingIsSent) {
    auto al = home("Al");
    EXPECT_EQ(al->operations->uploadUserFiles(), OperationEnd::Failed);
    EXPECT_TRUE(folderEntries(folder()).empty());
    EXPECT_EQ(al->messages(), Names{"Error: The file " + (al->program() / "Al2010.dat").string() +
                                    " does not exist."});
}

TEST_F(LanExchange, AnUnreachableFolderIsReportedAndNothingIsCopied) {
    auto al = home("Al");
    std::string gone = (folder() / "gone").string();
    al->moveTo(ExchangeMode::Lan, gone);
    writeBytes(al->program() / "Al2010.dat", pickFileBytes({1}));
    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Failed);
    EXPECT_EQ(al->operations->uploadUserFiles(), OperationEnd::Failed);
    EXPECT_EQ(al->messages(),
              (Names{"Error: Listing " + gone + " failed: The shared folder " + gone +
                         " cannot be reached",
                     "Error: Sending Al2010.dat to " + gone + " failed: The shared folder " + gone +
                         " cannot be reached"}));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_FALSE(fs::exists(al->pool.folders.staging));
}

class LanDownloads : public LanExchange {
protected:
    LanDownloads() {
        writeBytes(folder() / "Al2010.dat", pickFileBytes({1}));
        writeBytes(folder() / "Bob2010.dat", pickFileBytes({3}));
        writeBytes(folder() / "PC2010.dat", computerFileBytes());
        writeBytes(folder() / "oldscores2010.dat", oldScoresBytes());
        writeBytes(folder() / "UserList.db", "2010\r\n");
        test::writeGamesTable(folder() / "scoresheet97.mdb", 2010);
    }
};

TEST_F(LanDownloads, PlayerGetsTheOthersPickFilesAndTheAdministratorsMasterFiles) {
    auto al = home("Al");
    writeBytes(al->program() / "Al2010.dat", pickFileBytes({9}));
    std::string list = readBytes(userListPath(al->pool.folders));

    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Completed);
    for (const char* name : {"Bob2010.dat", "oldscores2010.dat", "PC2010.dat"})
        EXPECT_EQ(readBytes(al->program() / name), readBytes(folder() / name)) << name;
    EXPECT_EQ(readBytes(al->program() / "Al2010.dat"), pickFileBytes({9}));
    EXPECT_EQ(readBytes(userListPath(al->pool.folders)), list);
    EXPECT_EQ(test::dumpRecords(test::tableRecords(al->pool)),
              test::dumpRecords(test::seasonRecords(2010)));
    EXPECT_EQ(al->messages(), Names{"Gridslate: Operation Complete."});
    EXPECT_TRUE(al->state.fileList.entries.empty());
    EXPECT_FALSE(fs::exists(al->pool.folders.staging));
}

TEST_F(LanDownloads, AdministratorKeepsHisComputerPlayersAndGamesTable) {
    auto admin = home("admin");
    writeBytes(admin->program() / "PC2010.dat", "the master copy");
    writeBytes(admin->program() / "ELO2010.dat", "the rating master copy");
    writeBytes(folder() / "ELO2010.dat", computerFileBytes());
    std::string table = readBytes(admin->pool.gamesDatabasePath());

    EXPECT_EQ(admin->operations->downloadAllUserFiles(), OperationEnd::Completed);
    for (const char* name : {"Al2010.dat", "Bob2010.dat", "oldscores2010.dat"})
        EXPECT_EQ(readBytes(admin->program() / name), readBytes(folder() / name)) << name;
    EXPECT_EQ(readBytes(admin->program() / "PC2010.dat"), "the master copy");
    EXPECT_EQ(readBytes(admin->program() / "ELO2010.dat"), "the rating master copy");
    EXPECT_EQ(readBytes(admin->pool.gamesDatabasePath()), table);
}

TEST_F(LanExchange, AnEmptyFolderAndAnEmptyStagingFolderAreNoFailure) {
    auto admin = home("admin");
    fs::create_directories(admin->pool.folders.staging);
    EXPECT_EQ(admin->operations->downloadAllUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(admin->operations->downloadAllUserFiles(), OperationEnd::Completed);
    EXPECT_EQ(admin->messages(),
              (Names{"Gridslate: Operation Complete.", "Gridslate: Operation Complete."}));
}

TEST_F(LanExchange, StaleStagedFilesAreNeverInstalled) {
    auto al = home("Al");
    writeBytes(al->pool.folders.staging / "Bob2010.dat", pickFileBytes({7}));
    EXPECT_EQ(al->operations->downloadAllUserFiles(), OperationEnd::Completed);
    EXPECT_FALSE(fs::exists(al->program() / "Bob2010.dat"));
}

TEST_F(LanExchange, RemoteDirectoryListsTheSharedFolder) {
    writeBytes(folder() / "b.dat", "b");
    writeBytes(folder() / "a.txt", "a");
    auto admin = home("admin");
    EXPECT_EQ(admin->operations->listRemoteDirectory(), OperationEnd::Completed);
    EXPECT_EQ(admin->state.fileList.entries, (Names{"a.txt", "b.dat"}));
    EXPECT_EQ(admin->state.listing, "");
}

} // namespace
} // namespace gs
