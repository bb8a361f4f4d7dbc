#pragma once
// Quillon: carries the machine and pendant models and writes them out as
// files for the scene, which loads the library by file name, binds these two
// functions by name, calls each once and frees the library again.
//
// Each call writes its model into "NCSimData/adm" of the user's application
// data folder (created when missing), replacing any earlier copy whole: a
// write that fails or falls short leaves the old file as it was. No state
// is kept between calls; the calls may come from any one thread at a time.
#define QUILLON_API __attribute__((visibility("default")))

extern "C" {

// name: the file name to give the model inside the output folder, one plain
// name with at most one leading separator ("\\nm.x"); any other separator,
// "." or ".." or an empty name is refused. pathBuf: 1024 wide characters
// that receive the full name of the file (cut to 1023 characters), empty
// when no file name could be formed. True when the file was written whole.
QUILLON_API unsigned char x_data_main(const wchar_t* name, wchar_t* pathBuf);  // the machine
QUILLON_API unsigned char x_data_rjh(const wchar_t* name, wchar_t* pathBuf);   // the pendant

}
