/*
 * Passes the magazine's requests on to the tool library the controller holds at that moment;
 * without a library a lookup gives null and station changes are dropped.
 */
#include "controller/services/magazine_links.h"

#include "controller/language_text.h"

CTool* ToolMagLibrary::FindTool(std::int32_t toolNumber)
{
    return library_ ? library_->FindTool(toolNumber) : nullptr;
}

void ToolMagLibrary::SetStation(std::int32_t toolNumber, unsigned char station)
{
    if (library_)
        library_->SetStation(toolNumber, station);
}

void ToolMagLibrary::ClearStation(std::int32_t toolNumber)
{
    if (library_)
        library_->ClearStation(toolNumber);
}

std::wstring LanguageTextLookup::Text(std::wstring_view key) const { return LoadLanString(key); }
