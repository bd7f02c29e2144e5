#include "JpegColorSums.h"

#include "ColorStatistics.h"
#include "VectorState.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {
// A progressive file may hold many scans, each a pass over the whole picture: more than the
// one-call decode accepts is refused as it does.
constexpr int MostScans = 500;
constexpr int BandRows = 16;

struct TErrorManager {
    jpeg_error_mgr Standard;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    bool TooManyScans;
};

[[noreturn]] void ExitOnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<TErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// Warnings (a damaged or truncated file) are not written to the terminal; the rows go on.
void IgnoreMessage(j_common_ptr, int) {}

void CountScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MostScans) {
        auto* errors = reinterpret_cast<TErrorManager*>(info->err);
        errors->TooManyScans = true;
        std::longjmp(errors->Jump, 1);
    }
}

// Everything the decode touches between setjmp and a longjmp lives outside this function's
// frame, with no destructor to skip.
struct TDecode {
    jpeg_decompress_struct Info;
    TErrorManager Errors;
    jpeg_progress_mgr Progress;
    std::vector<uchar> Band;
};

bool Run(TDecode& d, const uchar* data, qsizetype size, TColorSums& sums) {
    jpeg_decompress_struct& info = d.Info;
    if (setjmp(d.Errors.Jump)) // NOLINT(cert-err52-cpp): libjpeg reports errors by longjmp only
        return false;
    jpeg_create_decompress(&info);
    info.progress = &d.Progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Blue, green, red and a fourth byte, the layout the sums read; the library's defaults
    // otherwise (accurate DCT, smooth chroma upsampling), as in the one-call decode.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const qsizetype stride = qsizetype(info.output_width) * 4;
    d.Band.resize(size_t(stride) * BandRows);
    JSAMPROW rows[BandRows];
    for (int r = 0; r < BandRows; ++r)
        rows[r] = d.Band.data() + stride * r;
    while (info.output_scanline < info.output_height) {
        const JDIMENSION want =
            std::min<JDIMENSION>(BandRows, info.output_height - info.output_scanline);
        JDIMENSION got = 0;
        while (got < want) {
            const JDIMENSION read = jpeg_read_scanlines(&info, rows + got, want - got);
            if (read == 0)
                break;
            got += read;
        }
        if (got == 0)
            break;
        ClearUpperVectorState();
        sums.Add({d.Band.data(), int(info.output_width), int(got), stride});
    }
    jpeg_finish_decompress(&info);
    return true;
}
} // namespace

bool AddJpegColorSums(const uchar* data, qsizetype size, TColorSums& sums, QString& error) {
    auto d = std::make_unique<TDecode>();
    d->Info.err = jpeg_std_error(&d->Errors.Standard);
    d->Errors.Standard.error_exit = ExitOnError;
    d->Errors.Standard.emit_message = IgnoreMessage;
    d->Errors.TooManyScans = false;
    d->Errors.Message[0] = '\0';
    d->Progress.progress_monitor = CountScans;
    const bool done = Run(*d, data, size, sums);
    jpeg_destroy_decompress(&d->Info);
    if (!done)
        error = d->Errors.TooManyScans
                    ? QStringLiteral("Progressive JPEG image has more than %1 scans").arg(MostScans)
                    : QString::fromLocal8Bit(d->Errors.Message);
    return done;
}
