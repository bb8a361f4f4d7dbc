#include "pages/index/vintrel_index.h"

#include "system/vintrel_ids.h"

CVintrelIndex::CVintrelIndex() : CVintrelPage(vintrel::kIndexTemplate) {}

void CVintrelIndex::SetSoftKeyLabels() {}
