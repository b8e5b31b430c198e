#pragma once

// Joining a pool: a new player's machine set up in one step, from the
// shared place where the pool's administrator uploads his files. The
// first-start window's "Join a Pool" and the join command run it alike.

#include "core/dialogs.h"
#include "core/pool.h"
#include "exchange/exchangeoperations.h"

#include <functional>
#include <optional>
#include <string>

namespace gs {

// What the first start offers on a machine without a user list.
struct PoolStartModel {
    std::string caption = "Welcome to Gridslate";
    std::string text =
        "This computer holds no pool yet.\n\n"
        "Start a new pool, and you are its administrator: you add the players and enter the "
        "scores.\n\n"
        "Or join a pool that its administrator runs on another machine: you need your name in "
        "the pool and the shared place (a folder or an ftp:// address) where he puts its files.";
    ControlModel newPoolButton{"Start a &New Pool", true};
    ControlModel joinButton{"&Join a Pool...", true};
    ControlModel closeButton{"&Close", true};
};

// The join form: what the player types.
struct JoinRequest {
    std::string player;
    std::string place; // a shared folder or an ftp:// address (with its password)
    std::string password;
};

struct PoolJoinModel {
    std::string caption = "Join a Pool";
    std::string text = "Your name as the pool's administrator added you, the shared place of "
                       "the pool, and a password for you on this computer.";
    ControlModel playerLabel{"Your &name in the pool:", true};
    ControlModel placeLabel{"Shared &place (folder or ftp://user:password@host/folder):", true};
    ControlModel passwordLabel{"Pass&word for this computer:", true};
    ControlModel repeatLabel{"&Repeat the password:", true};
    ControlModel joinButton{"&Join", true};
    ControlModel cancelButton{"Cancel", true};
    JoinRequest request;
    std::string repeatedPassword;
};

// Makes this home, which holds no user list yet, a player's machine of the
// pool at the place: the pool's user list, games table and pick files are
// fetched as a player's download fetches them, the player's password
// becomes his and the local admin's, and the place his exchange address.
// Every refusal and failure is told through the dialogs ("Ann is not a
// player of this pool: ask its administrator to add you"), and leaves the
// data folder as it was. On success, the line that says so: the pool's
// season and its number of players.
std::optional<std::string>
joinPool(Pool& pool, Dialogs& dialogs, const JoinRequest& request,
         const TransportFactory& makeTransport, RequestRunner& requests, RetryWait& wait,
         const ExchangeLimits& limits = ExchangeLimits{},
         const std::function<void(const std::string&)>& onFileMoved = {});

} // namespace gs
