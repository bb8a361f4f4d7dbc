#include "pages/gra/vintrel_gra.h"

#include "system/vintrel_ids.h"

CVintrelGra::CVintrelGra() : CVintrelPage(vintrel::kGraTemplate) {}

void CVintrelGra::ShowEntry() {}
