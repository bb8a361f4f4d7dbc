/*
 * Runs the workpiece dialog modally and, after OK, writes its values through all seven pointers
 * and returns 1; any other ending returns 0 and leaves the outputs untouched.
 */
#include <options/options.h>

#include "workpiece/workpiece_option.h"

int OpenSetWPDlg(float* length, float* width, float* height, float* diameter, float* innerRadius, char* cylinder,
                 float* quality)
{
    CWorkpieceOption dialog;
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const options::WorkpieceValues& v = dialog.values();
    *length = v.length;
    *width = v.width;
    *height = v.height;
    *diameter = v.outerRadius;
    *innerRadius = v.innerRadius;
    *cylinder = static_cast<char>(dialog.shape() & 0xFF);
    *quality = dialog.qualityValue();
    return 1;
}
