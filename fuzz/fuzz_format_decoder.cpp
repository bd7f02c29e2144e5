// libFuzzer target: one picture format's decoder (chosen at build time) on any bytes, through
// the header, a reduced decode with colour sums and a whole one, as the loader uses it.
#include "ColorStatistics.h"
#include "PictureMemory.h"

#include FUZZ_DECODER_HEADER

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A picture may take 64 MB here: more is refused, as the loader refuses it.
    SetPictureMemoryLimit(qint64(64) << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const bool reduced : {true, false}) {
        FUZZ_DECODER decoder;
        if (!decoder.Open(data, qsizetype(size)) ||
            !PictureTooLargeText(decoder.Size()).isEmpty())
            return 0;
        TColorSums sums;
        decoder.Decode(reduced ? 4 : 1, reduced ? &sums : nullptr);
    }
    return 0;
}
