#include "system/ostrel_system.h"

#include <utility>

OstrelSystem::OstrelSystem(std::wstring systemFolder, int variantId, int)
    : CSystemBase(kTemplateId), m_systemFolder(std::move(systemFolder)), m_variantId(variantId)
{
    setObjectName(QStringLiteral("OstrelSystem"));
}

void OstrelSystem::LoadProgramTable(ProgramWordTable*) {}
