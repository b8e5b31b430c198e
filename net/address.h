#pragma once

// Exchange addresses: how they are read, and how they are shown and printed.

#include <string>
#include <string_view>

namespace gs {

// The fields of an exchange address as the FTP transport reads them:
// [scheme "://"] [user [":" password] "@"] host [":" port] ["/" path].
// The user part ends at the last "@" before the first "/" after the scheme,
// so a password may hold "@" (but not "/"); the user name ends at its first
// ":". Nothing is %-decoded.
struct AddressFields {
    std::string scheme; // as typed, "" without "://"
    bool hasUser = false;
    bool hasPassword = false;
    std::string user;
    std::string password;
    std::string host; // with its port, if any
    std::string path; // from the first "/" on, "" without one
};

AddressFields splitAddress(std::string_view address);

// The address as it may be shown, its password replaced by "***":
// "ftp://ann:secret@host/dir" -> "ftp://ann:***@host/dir". The address must
// read alike by libcurl's URL parser and by the transport; otherwise (no
// host, a password holding "@", "#" or "/", ...) everything between "://"
// (or the start) and the last "@" is replaced: "ann:p@ss@/dir" ->
// "***@/dir". An address without "@" holds no password and shows as it is.
std::string maskedAddress(std::string_view address);

// The text with every occurrence of the address's password replaced by
// "***", for texts that quote a server or a library. A password of one or two
// characters is left alone: replacing it would garble every number in the
// text and tell nobody anything.
std::string withoutPassword(std::string_view text, std::string_view address);

} // namespace gs
