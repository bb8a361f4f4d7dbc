#pragma once
// The seven pages of the Vintrel screen.
#include "pages/gra/vintrel_gra.h"
#include "pages/index/vintrel_index.h"
#include "pages/offset/vintrel_offset.h"
#include "pages/par/vintrel_par.h"
#include "pages/pos/vintrel_pos.h"
#include "pages/prg/vintrel_prg.h"
#include "pages/set/vintrel_set.h"
