/*
 * Keeps the process-wide table of dialog templates, keyed by the low 16 bits of the id.
 * Registering an id again replaces its template, and an unknown id yields null.
 */
#include <panelframe/dialog_template.h>

#include <map>

namespace panelframe {
namespace {

std::map<int, DialogTemplate>& Templates()
{
    static std::map<int, DialogTemplate> templates;
    return templates;
}

}  // namespace

void RegisterDialogTemplate(DialogTemplate dialogTemplate)
{
    const int id = dialogTemplate.id & 0xFFFF;
    Templates().insert_or_assign(id, std::move(dialogTemplate));
}

const DialogTemplate* FindDialogTemplate(int id)
{
    const auto found = Templates().find(id & 0xFFFF);
    return found == Templates().end() ? nullptr : &found->second;
}

}  // namespace panelframe
