/*
 * Draws insert meshes; drill and boring inserts turn culling off so both sides show, then set it
 * back to counter-clockwise for later draws.
 */
#include <controllor/tool_insert.h>
#include <engine/draw_sink.h>

void CToolInsert::Render(DrawSink& sink) const { builder_.Render(sink, true); }

void CToolInsert::RenderTwoSided(DrawSink& sink) const {
    sink.setCull(D3DCULL_NONE);
    builder_.Render(sink, true);
    sink.setCull(D3DCULL_CCW);
}

void CToolInsertDrill::Render(DrawSink& sink) const { RenderTwoSided(sink); }

void CToolInsertBoring::Render(DrawSink& sink) const { RenderTwoSided(sink); }
