#pragma once
// The addresses the status bar's contact panes open. Both come from
// config.ini, which anyone may edit, so a value opens only what it claims to
// be: the host only as a web address, the e-mail only as one plain address.
// Anything else gives no address (the caller logs it and opens nothing), so a
// configured value can never start a program or open a local file.
#include <QUrl>

#include <optional>
#include <string>

// "www.example.org" -> "http://www.example.org"; http(s) addresses as they
// are; any other scheme, a local path or a value without a host: none.
std::optional<QUrl> ContactHostUrl(const std::wstring& host);
// "a@b.example" -> "mailto:a@b.example"; several addresses, spaces or
// header fields ("?"): none.
std::optional<QUrl> ContactMailUrl(const std::wstring& email);
