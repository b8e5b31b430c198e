#include "update/gamesupdate.h"

#include "core/poolsettings.h"
#include "httpserver.h"
#include "schedule/seasongames.h"
#include "update/updatewindow.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

namespace fs = std::filesystem;

// The real file; corrected, with another score for its first game.
std::string realFile(bool corrected = false) {
    std::string text = test::readBytes(test::communityCsv());
    if (corrected)
        text.replace(text.find(",CAR,20,DEN,21,"), 15, ",CAR,20,DEN,22,");
    return text;
}

class GamesUpdate : public testing::Test {
protected:
    GamesUpdate() {
        ensureGamesTable(pool());
        options.limits.retryPause = std::chrono::milliseconds(0);
    }
    const Pool& pool() const { return fixture.pool; }
    void serve(const std::string& bytes) { test::writeBytes(server.root() / "games.csv", bytes); }
    GamesUpdateResult update(const std::string& path, bool overwrite = false) {
        options.url = server.url(path);
        return updateGames(pool(), options, overwrite);
    }
    // How an update of the served file went, and whether its request asked
    // for the whole file or only for a changed one.
    std::string updateServed(bool overwrite = false) {
        last = update("files/games.csv", overwrite);
        return std::string(last.ok ? "ok" : "refused") + ", " +
               std::to_string(last.conflicts.size()) + " conflicts, " +
               (last.changed ? "changed" : "unchanged") +
               (server.requests().back().ends_with("\t") ? ", whole file" : ", if changed");
    }
    std::string tableBytes() { return test::readBytes(pool().gamesDatabasePath()); }
    std::string downloads() {
        return test::readBytes(pool().folders().program / kGamesDownloadsFileName);
    }
    test::PoolFixture fixture;
    test::HttpServer server;
    GamesUpdateOptions options;
    GamesUpdateResult last;
};

// What the file's import says is checked by the schedule import's tests.
// A refused file leaves the table and the stored validators byte for byte.
TEST_F(GamesUpdate, FillsTheSeasonsThenFollowsTheFile) {
    serve(realFile());
    EXPECT_EQ(updateServed(), "ok, 0 conflicts, changed, whole file") << last.summary;
    // Unchanged: the server says so and nothing is read or written.
    std::string before = tableBytes();
    EXPECT_EQ(updateServed(), "ok, 0 conflicts, unchanged, if changed");
    EXPECT_EQ(last.summary, "Already up to date: the games file at " +
                                server.url("files/games.csv") +
                                " has not changed since it was last applied.");
    EXPECT_EQ(tableBytes(), before);
    // Forced, the whole file comes again and changes nothing.
    options.force = true;
    EXPECT_EQ(updateServed(), "ok, 0 conflicts, unchanged, whole file");
    options.force = false;

    // A corrected score is refused, then taken when overwritten.
    serve(realFile(true));
    std::string kept = downloads();
    EXPECT_EQ(updateServed(), "refused, 1 conflicts, unchanged, if changed");
    EXPECT_EQ(tableBytes(), before);
    EXPECT_EQ(downloads(), kept);
    // Nor is a file that cannot be fetched or is no games file: cut inside a
    // row, without the server saying so, or a web page.
    std::string real = realFile();
    test::writeBytes(server.root() / "cut.csv", real.substr(0, real.size() / 2));
    const std::pair<std::string, std::string> refusals[] = {
        {"status/404", "The games file could not be fetched: the server answered {url} with "
                       "HTTP code 404. The games table was left as it is."},
        {"nolength/cut.csv",
         "The games file was refused: the file from {url} was cut short: its last line is not "
         "complete. The games table was left as it is."},
        {"html", "The games file was refused: what {url} sent is not the community games file: "
                 "its first line is not the file's header. The games table was left as it is."},
    };
    for (auto [path, summary] : refusals) {
        SCOPED_TRACE(path);
        summary.replace(summary.find("{url}"), 5, server.url(path));
        GamesUpdateResult result = update(path);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.summary, summary);
        EXPECT_EQ(tableBytes(), before);
        EXPECT_EQ(downloads(), kept);
    }
    EXPECT_EQ(updateServed(true), "ok, 0 conflicts, changed, if changed");

    // A table changed since (a score typed in) is never taken as up to date.
    std::vector<GameRecord> records = test::tableRecords(pool());
    records.back().homeScore = " 99";
    test::storeRecords(pool(), records);
    EXPECT_EQ(updateServed(), "refused, 1 conflicts, unchanged, whole file");

    // No password stands in the file, not even an older line's, and the
    // address with one is still asked only for a changed file.
    test::writeBytes(pool().folders().program / kGamesDownloadsFileName,
                     downloads() + "http://bob:hunter2@127.0.0.1:1/g.csv\t\"e\"\t\t1:0\r\n");
    options.url = "http://ann:secret@" + server.url("files/games.csv").substr(7);
    EXPECT_TRUE(updateGames(pool(), options, true).ok);
    EXPECT_TRUE(updateGames(pool(), options, false).summary.starts_with("Already up to date"));
    for (const char* password : {"secret", "hunter2"})
        EXPECT_EQ(downloads().find(password), std::string::npos) << password;
}

TEST(GamesFileUrl, DefaultIsWrittenBesideTheSettingsAnotherCopyKeeps) {
    test::PoolFixture fixture;
    fs::path settings = poolSettingsPath(fixture.pool.folders());
    test::writeBytes(settings, "# the pool's settings\r\nday=3\r\n");
    Result<std::string> url = gamesFileUrl(fixture.pool, std::nullopt);
    ASSERT_TRUE(url) << url.error().message;
    EXPECT_EQ(*url, kDefaultGamesUrl);
    EXPECT_EQ(test::readBytes(settings), "# the pool's settings\r\nday=3\r\ngamesUrl=" +
                                             std::string(kDefaultGamesUrl) + "\r\n");
    test::writeBytes(settings, "gamesUrl = file:///srv/games.csv \r\nday=3\r\n");
    EXPECT_EQ(gamesFileUrl(fixture.pool, std::nullopt).value(), "file:///srv/games.csv");
}

class UpdateWindowFlow : public GamesUpdate {
protected:
    // One run of the window as the window layer drives it, on one thread,
    // on a file of one game: the status it ends with, then every dialog.
    std::string run(const std::string& homeScore, bool cancelFirst = false) {
        const std::string file = "season,game_type,week,gameday,gametime,away_team,home_team,"
                                 "away_score,home_score\n2016,REG,1,2016-09-08,20:30,CAR,DEN,20," +
                                 homeScore + "\n";
        serve(file);
        fixture.dialogs.clear();
        options.url = server.url("files/games.csv");
        GamesUpdateWindow window(pool(), fixture.dialogs, options);
        EXPECT_TRUE(window.start());
        EXPECT_TRUE(window.model().cancelButton.enabled);
        EXPECT_FALSE(window.model().closeButton.enabled);
        if (cancelFirst)
            window.cancel();
        window.finish(window.fetch());
        EXPECT_FALSE(window.isRunning());
        EXPECT_TRUE(window.model().closeButton.enabled);
        bar = window.model().progress;
        bytes = static_cast<int>(file.size());
        std::string shown = window.model().status.caption;
        for (const test::FakeDialogs::Shown& dialog : fixture.dialogs.shown)
            shown += "\n" + dialog.kind + " " + dialog.title;
        return shown;
    }
    ProgressModel bar;
    int bytes = 0;
};

TEST_F(UpdateWindowFlow, CancelChangesNothingAndAnOverwriteIsAskedFirst) {
    std::string before = tableBytes();
    EXPECT_EQ(run("21", true), "Nothing was changed.\nmessage Error");
    EXPECT_EQ(fixture.dialogs.messages(),
              std::vector<std::string>{
                  "Error: The download was cancelled. The games table was left as it is."});
    EXPECT_EQ(bar.maximum, 1); // a bar that stopped, empty, not one still busy
    EXPECT_EQ(bar.value, 0);
    EXPECT_TRUE(tableBytes() == before);
    EXPECT_EQ(run("21"), "The games table was updated.\nmessage Update Schedule and Scores");
    EXPECT_EQ(bar.maximum, bytes);
    EXPECT_EQ(bar.value, bytes);
    before = tableBytes();
    fixture.dialogs.confirmAnswers = {false};
    EXPECT_EQ(run("24"), "Nothing was changed.\nconfirm Update Schedule and Scores\nmessage Error");
    EXPECT_TRUE(tableBytes() == before);
    // Asked again, the person agrees.
    EXPECT_EQ(run("24"), "The games table was updated.\nconfirm Update Schedule and Scores\n"
                         "message Update Schedule and Scores");
    EXPECT_EQ(test::tableRecords(fixture.pool).back().homeScore, "24");
}

// A failed fetch leaves the address to mend: "Change" refuses what cannot be
// fetched, and stores the pool's new address and fetches from it.
TEST_F(UpdateWindowFlow, ChangeStoresTheAddressAndFetchesFromIt) {
    serve(realFile());
    const fs::path settings = poolSettingsPath(pool().folders());
    test::writeBytes(settings, "day=3\r\ngamesUrl=" + server.url("status/404") + "\r\n");
    GamesUpdateWindow window(pool(), fixture.dialogs);
    ASSERT_TRUE(window.start());
    window.finish(window.fetch());
    window.typeAddress("ftp://127.0.0.1/games.csv");
    EXPECT_FALSE(window.changeAddress());
    window.typeAddress(" " + server.url("files/games.csv"));
    ASSERT_TRUE(window.changeAddress());
    EXPECT_EQ(test::readBytes(settings),
              "day=3\r\ngamesUrl=" + server.url("files/games.csv") + "\r\n");
    window.finish(window.fetch());
    EXPECT_EQ(window.model().status.caption, "The games table was updated.");
}

} // namespace
} // namespace gs
