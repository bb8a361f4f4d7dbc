// The library's two exports: each writes one carried model.
#include <quillon/quillon.h>

#include "embedded_models.h"
#include "model_file_writer.h"

extern "C" {

QUILLON_API unsigned char x_data_main(const wchar_t* name, wchar_t* pathBuf) {
    return quillon::WriteModelFile(quillon::MachineModelBytes(), name, pathBuf) ? 1 : 0;
}

QUILLON_API unsigned char x_data_rjh(const wchar_t* name, wchar_t* pathBuf) {
    return quillon::WriteModelFile(quillon::PendantModelBytes(), name, pathBuf) ? 1 : 0;
}

}
