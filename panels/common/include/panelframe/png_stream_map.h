#pragma once
// CPngStreamMap: PNG streams of the plug-in's resources cached by id, so
// that many buttons load one picture. The map owns every stream in it.
#include <platform/wintypes.h>

#include <QIODevice>

#include <map>
#include <memory>

class CPngStreamMap {
public:
    // Loads the resource; an entry already under id is replaced. A missing
    // resource stores nothing.
    void Add(UINT id);
    // The cached stream (still the map's), or null.
    QIODevice* GetStream(UINT id) const;

private:
    std::map<UINT, std::unique_ptr<QIODevice>> m_streams;
};
