// Splitting the fuzzer's bytes into files and operations, and joining them again for the seeds.
#include "fuzz/fuzzinput.h"

namespace karvo::fuzz {

namespace {

// Reads one length-prefixed block and moves p past it, so successive calls walk through the input.
QByteArray takeSized(const uint8_t *&p, const uint8_t *end)
{
    // Without both length bytes there is no block; a single byte left over is dropped, and later
    // reads find nothing.
    if (end - p < 2) {
        p = end;
        return {};
    }
    // Bytes 05 01 give 5 + 256 = 261.
    const size_t n = size_t(p[0]) | size_t(p[1]) << 8;
    p += 2;
    // A length beyond the remaining input is cut to what is there.
    const size_t take = std::min<size_t>(n, size_t(end - p));
    QByteArray out(reinterpret_cast<const char *>(p), qsizetype(take));
    p += take;
    return out;
}

void putSized(QByteArray &out, const QByteArray &bytes)
{
    out.append(static_cast<char>(bytes.size() & 0xFF));
    out.append(static_cast<char>((bytes.size() >> 8) & 0xFF));
    out.append(bytes.left(0xFFFF));
}

} // namespace

FuzzInput FuzzInput::parse(const uint8_t *data, size_t size)
{
    FuzzInput in;
    const uint8_t *p = data;
    const uint8_t *end = data + size;
    if (p == end)
        return in;
    in.hasMemo = (*p++ & 1) != 0;
    in.table = takeSized(p, end);
    // Read even when the flag says there is no memo, so the operations start at the same place
    // either way.
    in.memo = takeSized(p, end);
    in.ops = QByteArray(reinterpret_cast<const char *>(p), qsizetype(end - p));
    return in;
}

QByteArray FuzzInput::pack() const
{
    QByteArray out(1, hasMemo ? '\1' : '\0');
    putSized(out, table);
    putSized(out, memo);
    out.append(ops);
    return out;
}

} // namespace karvo::fuzz
