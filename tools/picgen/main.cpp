// picgen OUTPUT_FOLDER [engine|options|sprites|machining|tips|panel|keys|operator|operator2|skins|vintrel|vintrel-icons|welmarc|tarvisk|tarvisk-keys]:
// writes one set of pictures (the engine's by default), one file per picture.
#include "engine_pictures.h"
#include "key_face_pictures.h"
#include "key_skin_pictures.h"
#include "machining_pictures.h"
#include "operator_panel_pictures.h"
#include "options_pictures.h"
#include "panel_pictures.h"
#include "sprite_pictures.h"
#include "tarvisk_pictures.h"
#include "vintrel_pictures.h"
#include "welmarc_pictures.h"

#include <platform/paths.h>

#include <cstdio>
#include <filesystem>
#include <string>

// Checks the arguments, draws the chosen set in memory and then writes it out. Returns 2 for wrong
// arguments, 1 when a picture could not be written and 0 otherwise. A new set needs its name in
// the check, in the usage text and in the chain of choices: a name known only to the check would
// fall through to the engine's pictures.
int main(int argc, char** argv) {
    // The second argument is read only when there are exactly two, so picgen with just a folder
    // gets "engine".
    const std::string set = argc == 3 ? argv[2] : "engine";
    if (argc < 2 || argc > 3 ||
        (set != "engine" && set != "options" && set != "sprites" && set != "machining" && set != "tips" &&
         set != "panel" && set != "keys" && set != "operator" && set != "operator2" && set != "skins" && set != "vintrel" &&
         set != "vintrel-icons" && set != "welmarc" &&
         set != "tarvisk" && set != "tarvisk-keys")) {
        std::fprintf(stderr, "usage: picgen OUTPUT_FOLDER "
                             "[engine|options|sprites|machining|tips|panel|keys|operator|operator2|skins|vintrel|vintrel-icons|welmarc|tarvisk|tarvisk-keys]\n");
        return 2;
    }
    const char* target = argv[1];
    const std::filesystem::path folder(target);
    std::error_code error;
    // The overload with an error code does not throw; the results of the writes below decide the
    // exit code.
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    // Only the chosen generator runs. The last branch serves "engine" alone, as the check above
    // has turned away unknown names.
    const auto pictures = set == "options"     ? picgen::OptionsPictures()
                          : set == "sprites"   ? picgen::SpritePictures()
                          : set == "machining" ? picgen::MachiningPictures()
                          : set == "tips"      ? picgen::MachiningTipPictures()
                          : set == "panel"     ? picgen::PanelPictures()
                          : set == "keys"      ? picgen::KeyFacePictures()
                          : set == "operator"  ? picgen::OperatorPanelPictures()
                          : set == "operator2" ? picgen::SecondOperatorPanelPictures()
                          : set == "skins"     ? picgen::KeySkinPictures()
                          : set == "vintrel"   ? picgen::VintrelPictures()
                          : set == "vintrel-icons" ? picgen::VintrelIcons()
                          : set == "welmarc"   ? picgen::WelmarcPictures()
                          : set == "tarvisk"   ? picgen::TarviskPictures()
                          : set == "tarvisk-keys" ? picgen::TarviskKeyPictures()
                                               : picgen::EnginePictures();
    for (const picgen::Picture& picture : pictures) {
        // The write stands left of && so that it still runs after an earlier failure; the other
        // way round, the first failure would skip the remaining pictures.
        ok = platform::replaceFileAtomically(folder / picture.fileName, picture.png) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "picgen: cannot write into %s\n", target);
        return 1;
    }
    return 0;
}
