#include "exchangehome.h"

#include "core/userlist.h"
#include "schedule/seasongames.h"

namespace gs::test {

void addPoolPlayers(Pool& pool) {
    const char* names[] = {"admin", "PC", "Al", "Alice", "Bob"};
    const char* passwords[] = {"adm1n", "P", kAlPassword, "wonder", "b0b"};
    for (int slot = 1; slot <= 5; ++slot) {
        addUser(pool, slot, names[slot - 1], slot == 1);
        editUser(pool, slot, [&](UserSlot& user) {
            user.password = passwords[slot - 1];
            user.active = slot <= 3;
        });
    }
    refreshPoolOrder(pool);
}

std::string pickFileBytes(const std::vector<int>& weekOnePicks) {
    std::vector<std::string> lines = {weekLine(weekOnePicks)};
    lines.resize(kWeeks, weekLine());
    lines.push_back("admin");
    lines.push_back("Al");
    return crlf(lines);
}

SharedPlace::SharedPlace(ExchangeMode mode) : mode(mode) {
    std::filesystem::create_directory(folder());
}

std::string SharedPlace::address() const {
    return mode == ExchangeMode::Ftp ? server.address("pool") : folder().string();
}

std::string SharedPlace::where() const {
    if (mode == ExchangeMode::Lan)
        return folder().string();
    return "ftp://ann:***@127.0.0.1:" + std::to_string(server.port()) + "/pool";
}

ExchangeHome::ExchangeHome(const std::string& user, ExchangeMode mode, const std::string& address) {
    EXPECT_TRUE(ensureGamesTable(pool));
    addPoolPlayers(pool);
    pool.setCurrentUser(user);
    editCurrentUser(pool, [&](UserSlot& own) { own.exchangeAddress = address; });
    EXPECT_TRUE(saveUserList(pool));
    state.place = {mode, address};
    operations =
        std::make_unique<ExchangeOperations>(pool, dialogs, state, makeTransport, requests, wait);
    operations->onFileMoved = [this](const std::string& line) { moved.push_back(line); };
    // The 2010 season still to come: every pick file is taken as sent.
    pool.setDayOverride("9/1/2010");
}

} // namespace gs::test
