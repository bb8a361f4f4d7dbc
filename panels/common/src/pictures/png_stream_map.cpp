/*
 * Keeps loaded streams by id and lends them out; adding an id again frees its earlier stream, so
 * borrowed pointers end there.
 */
#include <panelframe/png_resource.h>
#include <panelframe/png_stream_map.h>

void CPngStreamMap::Add(UINT id) {
    std::unique_ptr<QIODevice> stream;
    if (LoadPngResourceStream(panelframe::ResourceRoot(), id, &stream) != 0) return;
    m_streams[id] = std::move(stream);
}

QIODevice* CPngStreamMap::GetStream(UINT id) const {
    const auto found = m_streams.find(id);
    return found == m_streams.end() ? nullptr : found->second.get();
}
