#include "JpegRows.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {
// A progressive file may hold many scans, each a pass over the whole picture: more than the
// one-call decode accepts is refused as it does.
constexpr int MostScans = 500;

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
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MostScans) {
        auto* errors = reinterpret_cast<TErrorManager*>(info->err);
        errors->TooManyScans = true;
        std::longjmp(errors->Jump, 1);
    }
}
} // namespace

// libjpeg reports errors by longjmp: everything the decode touches lives here, outside the
// frames it jumps over, with no destructor to skip.
struct TJpegRows::TState {
    jpeg_decompress_struct Info{};
    TErrorManager Errors{};
    jpeg_progress_mgr Progress{};
    std::vector<uchar> Band;
    const uchar* Data = nullptr;
    qsizetype Size = 0;
    bool Created = false;

    QString Error() const {
        return Errors.TooManyScans
                   ? QStringLiteral("Progressive JPEG image has more than %1 scans").arg(MostScans)
                   : QString::fromLocal8Bit(Errors.Message);
    }
};

TJpegRows::TJpegRows(const uchar* data, qsizetype size) : m_state(std::make_unique<TState>()) {
    m_state->Data = data;
    m_state->Size = size;
    m_state->Info.err = jpeg_std_error(&m_state->Errors.Standard);
    m_state->Errors.Standard.error_exit = ExitOnError;
    m_state->Errors.Standard.emit_message = IgnoreMessage;
    m_state->Progress.progress_monitor = CountScans;
}

TJpegRows::~TJpegRows() {
    if (m_state->Created)
        jpeg_destroy_decompress(&m_state->Info);
}

bool TJpegRows::Start(int numerator, int denominator) {
    TState& s = *m_state;
    if (s.Created)
        return false;
    jpeg_decompress_struct& info = s.Info;
    // NOLINTNEXTLINE(cert-err52-cpp): the library's only way to report an error
    if (setjmp(s.Errors.Jump)) {
        m_failed = true;
        m_error = s.Error();
        return false;
    }
    jpeg_create_decompress(&info);
    s.Created = true;
    info.progress = &s.Progress;
    jpeg_mem_src(&info, s.Data, static_cast<unsigned long>(s.Size));
    jpeg_read_header(&info, TRUE);
    // The library's defaults otherwise (accurate DCT, smooth chroma upsampling), as in the
    // one-call decode.
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = unsigned(numerator);
    info.scale_denom = unsigned(denominator);
    jpeg_start_decompress(&info);
    m_size = QSize(int(info.output_width), int(info.output_height));
    s.Band.resize(size_t(BytesPerLine()) * BandRows);
    return true;
}

bool TJpegRows::ReadBand() {
    TState& s = *m_state;
    jpeg_decompress_struct& info = s.Info;
    m_bandRows = m_bandNext = 0;
    if (!s.Created || m_failed || info.output_scanline >= info.output_height)
        return false;
    // NOLINTNEXTLINE(cert-err52-cpp): the library's only way to report an error
    if (setjmp(s.Errors.Jump)) {
        m_failed = true;
        m_bandRows = 0;
        m_error = s.Error();
        return false;
    }
    const JDIMENSION want =
        std::min<JDIMENSION>(BandRows, info.output_height - info.output_scanline);
    JSAMPROW rows[BandRows];
    for (int r = 0; r < BandRows; ++r)
        rows[r] = s.Band.data() + BytesPerLine() * r;
    while (JDIMENSION(m_bandRows) < want) {
        const JDIMENSION read =
            jpeg_read_scanlines(&info, rows + m_bandRows, want - JDIMENSION(m_bandRows));
        if (read == 0)
            break;
        m_bandRows += int(read);
    }
    return m_bandRows > 0;
}

int TJpegRows::NextBand(const uchar** first) {
    if (m_bandNext >= m_bandRows && !ReadBand())
        return 0;
    *first = m_state->Band.data() + BytesPerLine() * m_bandNext;
    const int rows = m_bandRows - m_bandNext;
    m_bandNext = m_bandRows;
    return rows;
}

const uchar* TJpegRows::NextRow() {
    if (m_bandNext >= m_bandRows && !ReadBand())
        return nullptr;
    return m_state->Band.data() + BytesPerLine() * m_bandNext++;
}
