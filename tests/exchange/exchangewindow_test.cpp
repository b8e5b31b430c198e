#include "exchange/exchangewindow.h"

#include "core/poolmachine.h"
#include "core/userlist.h"
#include "exchangehome.h"
#include "tests/support/testsupport.h"

namespace gs {
namespace {

using Names = std::vector<std::string>;

// A logged-in user of a home with the pool's players, and his window.
class WindowTest : public testing::Test {
protected:
    void logIn(const std::string& user, const std::string& storedAddress) {
        window.reset();
        home = std::make_unique<test::ExchangeHome>(user, ExchangeMode::Lan, storedAddress);
        window = std::make_unique<ExchangeWindow>(home->pool, home->dialogs, makeTransport,
                                                  home->requests, home->wait);
        window->open();
    }
    std::string storedPreferences() {
        return readBytes(preferencePath(home->pool.folders(), home->pool.currentUser()));
    }
    const ExchangeState& exchange() const { return window->model().exchange; }
    // The place in use, what the address box shows of it, and the heading
    // of its files.
    std::string place() const {
        const ExchangeWindowModel& m = window->model();
        return std::string(modeName(exchange().place.mode)) + " " + exchange().place.address +
               " [" + m.addressBox.caption + "] " + m.remoteHeading.caption;
    }

    std::unique_ptr<test::ExchangeHome> home;
    std::unique_ptr<ExchangeWindow> window;
};

// Only the scheme as it is stored makes an FTP address. A greyed-out button
// says why.
TEST_F(WindowTest, OpensOnTheStoredPlaceWithTheButtonsOfTheUsersRights) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"admin", "ftp://host/dir", "FTP host/dir [host/dir] On the server"},
        {"Al", "FTP://host", "LAN FTP://host [FTP://host] In the shared folder"},
        {"Al", "/mnt/a:b@c", "LAN /mnt/a:b@c [/mnt/a:b@c] In the shared folder"},
        {"Al", "", "LAN  [] In the shared folder"},
    };
    for (const auto& [user, stored, shown] : cases) {
        SCOPED_TRACE(stored);
        logIn(user, stored);
        EXPECT_EQ(place(), shown);
        const ExchangeWindowModel& m = window->model();
        bool rights = user == "admin";
        for (const ControlModel* c :
             {&m.remoteDirectoryButton, &m.deleteRemoteFileButton, &m.uploadAdminFilesButton}) {
            EXPECT_EQ(c->enabled, rights) << c->caption;
            EXPECT_EQ(c->toolTip, rights ? "" : kExchangeNeedsAdminTip) << c->caption;
        }
        for (const ControlModel* c : {&m.downloadAllButton, &m.uploadUserFilesButton,
                                      &m.localDirectoryButton, &m.exitButton})
            EXPECT_TRUE(c->enabled) << c->caption;
    }
    // On Al's machine its admin sends neither the admin files nor picks.
    logIn("admin", "");
    ASSERT_TRUE(markPlayersMachine(home->pool, "Al"));
    window->open();
    const ExchangeWindowModel& m = window->model();
    EXPECT_EQ(std::tuple(m.uploadAdminFilesButton.enabled, m.uploadAdminFilesButton.toolTip,
                         m.uploadUserFilesButton.enabled, m.uploadUserFilesButton.toolTip),
              std::tuple(false, std::string(kPlayersMachineMessage), false,
                         mayUploadPickFiles(home->pool).error().message));
}

TEST_F(WindowTest, ChangeStoresTheTypedAddressWithTheUser) {
    // What is typed, after choosing the mode of the place it then shows;
    // the window opens on a place of the other mode.
    const std::pair<std::string, std::string> cases[] = {
        {"host/dir/", "FTP ftp://host/dir [host/dir] On the server"},
        {"FTP://Host/x", "FTP ftp://Host/x [Host/x] On the server"},
        {"ftp.example.org/pool",
         "FTP ftp://ftp.example.org/pool [ftp.example.org/pool] On the server"},
        {"/srv/share", "LAN /srv/share [/srv/share] In the shared folder"},
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        bool ftp = shown.starts_with("FTP");
        logIn("Al", ftp ? "/mnt/pool" : "ftp://host/dir");
        ftp ? window->chooseFtpMode() : window->chooseLanMode();
        EXPECT_EQ(window->model().addressBox.caption, "");
        window->typeAddress(typed);
        window->changeAddress();
        EXPECT_EQ(place(), shown);
        EXPECT_EQ(storedPreferences(),
                  encodePassword(test::kAlPassword) + "," + exchange().place.address + "\r\n");
        EXPECT_TRUE(home->dialogs.shown.empty());
    }
}

TEST_F(WindowTest, AnEmptyOrMaskedBoxKeepsTheAddressInUse) {
    logIn("Al", "ftp://ann:secret@host/pool");
    std::string before = storedPreferences();
    // An empty box stores nothing.
    window->chooseLanMode();
    window->changeAddress();
    EXPECT_EQ(exchange().place, (ExchangePlace{ExchangeMode::Lan, "ann:secret@host/pool"}));
    window->chooseFtpMode();
    window->changeAddress();
    EXPECT_EQ(window->model().addressBox.caption, "ann:***@host/pool");
    EXPECT_EQ(storedPreferences(), before);
    // The masked box unchanged keeps the password; one typed over it is taken.
    window->changeAddress();
    EXPECT_EQ(exchange().place.address, "ftp://ann:secret@host/pool");
    window->typeAddress("ann:other@host/pool");
    window->changeAddress();
    EXPECT_EQ(exchange().place.address, "ftp://ann:other@host/pool");
}

TEST_F(WindowTest, AUserOnNoSlotIsToldAndStoresNothing) {
    logIn("Al", "");
    const std::string list = readBytes(userListPath(home->pool.folders()));
    home->pool.setCurrentUser("Nobody");
    window->open();
    window->typeAddress("/srv/other");
    window->changeAddress();
    EXPECT_EQ(home->dialogs.messages(), Names{"Error: You are not on the user list."});
    EXPECT_EQ(readBytes(userListPath(home->pool.folders())), list);
}

TEST_F(WindowTest, LocalDirectoryListsTheUsersPickFiles) {
    logIn("Al", "/mnt/pool");
    fs::path folder = home->fixture.home.path() / "al";
    test::editCurrentUser(home->pool, [&](UserSlot& own) { own.folder = folder.string(); });
    for (const char* name : {"Al2010.dat", "Bob2009.DAT", "notes.txt", "Al2010.dat.bak"})
        writeBytes(folder / name, "x");
    fs::create_directories(folder / "old.dat");
    ASSERT_TRUE(markPickFolder(home->pool, folder)); // chosen in this home
    window->listLocalFiles();
    EXPECT_EQ(window->model().localFiles.entries, (Names{"Al2010.dat", "Bob2009.DAT"}));
}

TEST_F(WindowTest, ABadAddressClosesTheWindowAndLeavesTheStoredOne) {
    logIn("admin", "ftp://ann:secret@/pool");
    std::string before = storedPreferences();
    window->downloadAllUserFiles();
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(home->wait.waits, 0); // not tried again
    // The password stays hidden, however the address is read.
    EXPECT_EQ(home->dialogs.messages(), Names{"Error: Bad URL ***@/pool"});
    EXPECT_EQ(storedPreferences(), before);
}

class WindowOnFtp : public WindowTest {
protected:
    WindowOnFtp() { fs::create_directory(shared()); }
    fs::path shared() const { return server.root() / "pool"; }
    test::FtpServer server;
};

TEST_F(WindowOnFtp, ExitWhileWaitingCancelsAndCloses) {
    logIn("admin", "ftp://" + server.address("pool"));
    server.stop();
    std::vector<bool> enabledWhileWaiting;
    home->wait.onWait = [&](int) {
        const ExchangeWindowModel& m = window->model();
        enabledWhileWaiting = {m.changeButton.enabled, m.downloadAllButton.enabled,
                               m.remoteDirectoryButton.enabled, m.exitButton.enabled};
        EXPECT_TRUE(window->isBusy());
        window->exit();
        EXPECT_TRUE(window->isOpen());
    };
    window->listRemoteFiles();
    EXPECT_EQ(enabledWhileWaiting, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(home->wait.waits, 1);
    EXPECT_FALSE(window->isBusy());
    EXPECT_FALSE(window->isOpen());
    // Neither the failed tries nor the cancel make a message.
    EXPECT_EQ(home->dialogs.messages(), Names{});
}

TEST_F(WindowOnFtp, AFailingServerEndsInOneMessageSayingWhatWasSentAndWhatFailed) {
    logIn("Al", "ftp://" + server.address("pool"));
    writeBytes(home->pool.folders().program / "Al2009.dat", test::pickFileBytes());
    writeBytes(home->pool.folders().program / "Al2010.dat", test::pickFileBytes());
    // The first file goes; then the server stops answering.
    window->onChanged = [&] {
        if (exchange().status.starts_with("Sending Al2010.dat"))
            server.stop();
    };
    window->uploadUserFiles();
    ASSERT_EQ(home->dialogs.messages().size(), 1u);
    const std::string said = home->dialogs.messages()[0];
    EXPECT_TRUE(said.starts_with("Error: The operation failed.\n\nDone:\n  Sent Al2009.dat to "))
        << said;
    EXPECT_NE(said.find("\n\nFailed:\n  Sending Al2010.dat to "), std::string::npos) << said;
    EXPECT_EQ(exchange().status, ""); // the progress line is done with
}

TEST_F(WindowOnFtp, DeleteRemoteFileAsksFirst) {
    logIn("admin", "ftp://" + server.address("pool"));
    writeBytes(shared() / "a.dat", "a");
    writeBytes(shared() / "b.dat", "b");
    window->deleteRemoteFile();
    window->listRemoteFiles();
    window->selectRemoteFile(window->model().remoteFiles.entries[0] == "a.dat" ? 0 : 1);
    home->dialogs.confirmAnswers = {false, true};
    window->deleteRemoteFile();
    window->deleteRemoteFile();
    // Nothing chosen, then asked twice: the first answer kept the file.
    const test::FakeDialogs::Shown asked = {"confirm", "Delete a.dat from the shared place?",
                                            "Delete Remote File"};
    EXPECT_EQ(home->dialogs.shown,
              (std::vector<test::FakeDialogs::Shown>{
                  {"message", "Select the remote file to delete in the file list.", "Gridslate"},
                  asked,
                  asked}));
    EXPECT_EQ(window->model().remoteFiles.entries, Names{"b.dat"});
    // What an upload sent shows in the list at once.
    window->uploadAdminFiles();
    EXPECT_THAT(window->model().remoteFiles.entries, testing::Contains("scoresheet97.mdb"));
    // Nothing chosen to send is said so, rather than done.
    home->dialogs.clear();
    window->uploadUserFiles();
    EXPECT_EQ(home->dialogs.messages(),
              Names{"Gridslate: Nothing was sent: choose the file to send in the list \"On this "
                    "computer\" first."});
    window->exit();
    EXPECT_FALSE(window->isOpen());
}

} // namespace
} // namespace gs
