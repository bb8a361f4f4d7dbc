#pragma once
// The text format of canned-cycle scripts: items key={value}, where a value
// holds nested items and/or comma-separated entries name=value. Line feeds
// carry no meaning and are removed before parsing.
#include <functional>
#include <map>
#include <string>

namespace lomdrak {

// The entries of one braced item, name -> value; a later entry of the same
// name replaces an earlier one.
using ScriptEntries = std::map<std::wstring, std::wstring>;

// Called twice for every braced item: first with no entries (null), when the
// item opens, then with the entries of its braces. Answering false refuses
// the text.
using ScriptItemHandler = std::function<bool(const std::wstring& key, const ScriptEntries* entries)>;

// Feeds every item of the text to the handler. False, with the reason in
// fault, when the braces do not balance or the handler refuses an item; the
// handler may then have seen part of the text.
bool ParseScriptText(std::wstring text, const ScriptItemHandler& handler, std::wstring& fault);

}  // namespace lomdrak
