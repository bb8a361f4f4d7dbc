#pragma once
// The diagnosis and data in/out page (DIAGN IN/OUT).
#include "pages/tarvisk_page.h"

class CPageDgn : public CTarviskPage {};
