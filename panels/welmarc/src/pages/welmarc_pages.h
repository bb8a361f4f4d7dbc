#pragma once
// The eight page dialogs of the Welmarc screen, each on its own template
// and in its own header; the system window creates, places and shows them.
#include "pages/auto_coordinate_page.h"
#include "pages/pos_right_page.h"
#include "pages/coordinate_page.h"
#include "pages/pos_all_page.h"
#include "pages/mdi_page.h"
#include "pages/ofs_page.h"
#include "pages/edit_page.h"
#include "pages/file_dialog.h"
