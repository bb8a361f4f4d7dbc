#pragma once
// Editing an interpreter program buffer from a panel. A word that starts
// with N changes the sequence number the panels show, so the system window
// is told (sent, so it shows the number before the edit lands): insert
// sends the number twice (wParam and lParam), replace the number and 0,
// deleting an N word sends 0 and 0. A "%" line ends the program: nothing is
// inserted after the "%", words typed on the end of block before it form new
// blocks in front of it (the position on the first word when the text held
// no ";"), and that end of block is not deleted.
#include <lomdrak/Lomdrak.h>

ProgramWordTable* InsertEditNotifying(int* buffer, const wchar_t* word, int* line, int* column);
ProgramWordTable* ReplaceEditNotifying(int* buffer, const wchar_t* word, int* line, int* column);
ProgramWordTable* DeleteEditNotifying(int* buffer, int* line, int* column);
