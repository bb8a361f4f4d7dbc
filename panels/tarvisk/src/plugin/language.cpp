/*
 * Reads the controller's language code afresh at each call.
 */
#include "plugin/language.h"

#include <controllor/con.h>

namespace tarvisk {

bool EnglishTexts()
{
    const unsigned char* code = conSysGetLanguageCode();
    return code != nullptr && *code != 0;
}

}  // namespace tarvisk
