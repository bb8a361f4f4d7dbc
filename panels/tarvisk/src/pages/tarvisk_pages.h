#pragma once
// The four pages: position (MONITOR), offset (TOOL PARAM), program (EDIT
// MDI) and diagnosis (DIAGN IN/OUT), each in its own header.
#include "pages/page_pos.h"
#include "pages/page_ofs.h"
#include "pages/page_prg.h"
#include "pages/page_dgn.h"
