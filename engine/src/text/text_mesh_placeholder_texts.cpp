/*
 * Answers each mesh request with E_NOTIMPL and leaves the out pointer untouched.
 */
#include "text/text_mesh.h"

HRESULT CreateTextMesh(RenderDevice*, const QFont&, std::wstring_view, float, float, Mesh**) { return E_NOTIMPL; }
