/*
 * Decodes a JPEG band by band at full size and adds each band to the colour sums.
 */
#include "JpegColorSums.h"

#include "ColorStatistics.h"
#include "JpegRows.h"
#include "VectorState.h"

bool AddJpegColorSums(const uchar* data, qsizetype size, TColorSums& sums, QString& error) {
    TJpegRows rows(data, size);
    if (!rows.Start(1, 1)) {
        error = rows.ErrorText();
        return false;
    }
    const uchar* first = nullptr;
    int count = 0;
    int done = 0;
    while ((count = rows.NextBand(&first)) > 0) {
        // The decoder's vector code may leave the wide registers in use.
        ClearUpperVectorState();
        sums.Add({const_cast<uchar*>(first), rows.Size().width(), count, rows.BytesPerLine()});
        done += count;
    }
    // NextBand returns 0 at the end and on failure alike, so only the row count tells them apart.
    if (done < rows.Size().height()) {
        error = rows.ErrorText();
        return false;
    }
    return true;
}
