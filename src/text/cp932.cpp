/*
 * Converts between QString and CP932 bytes with iconv, going through UTF-16 in the host's byte
 * order so QString's storage is handed over as it is. Each thread has one encoder and one decoder
 * Converter, and each is reset before every call. A conversion failure becomes an EncodingError or
 * DecodingError that carries the offending character or bytes and their position. The test for
 * characters CP932 cannot hold, the replacing with "?" and the two-byte test all run the encoder,
 * on the whole text or on a single character, and look at whether it failed or how many bytes came
 * out.
 */
#include "text/cp932.h"

#include "text/text_error.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace text {

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// The native order lets QString::utf16() go to iconv without swapping and lets the output be read
// back as char16_t.
constexpr const char *kUtf16 = "UTF-16LE";
#else
constexpr const char *kUtf16 = "UTF-16BE";
#endif

// One iconv conversion, opened once per thread and reset before each use.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
        // iconv_open reports an unsupported pair by returning (iconv_t)-1, not a null handle.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts all of [in, in + size) into out. On failure returns the
    // number of input bytes converted before the failing sequence and sets
    // *error to errno; on success returns size.
    size_t convert(const char *in, size_t size, QByteArray &out, int *error)
    {
        // Clears any shift state left by an earlier call on this thread's descriptor, including a
        // failed one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        *error = 0;
        // Twice the input plus slack: decoding yields at most one UTF-16 unit (two bytes) per
        // CP932 byte and encoding shrinks, so growth on E2BIG is rare.
        out.resize(qsizetype(size * 2 + 16));
        char *inPtr = const_cast<char *>(in);
        size_t inLeft = size;
        char *outPtr = out.data();
        size_t outLeft = size_t(out.size());
        while (inLeft > 0) {
            if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)) continue;
            // E2BIG means the output filled up; inPtr and inLeft already record the progress, so
            // after doubling the buffer the conversion goes on from there.
            if (errno == E2BIG) {
                const qsizetype used = outPtr - out.data();
                out.resize(out.size() * 2);
                // resize may move the buffer, so the write pointer is rebuilt from the count of
                // bytes already written.
                outPtr = out.data() + used;
                outLeft = size_t(out.size() - used);
                continue;
            }
            *error = errno;
            break;
        }
        // Trims to the bytes actually written, on failure as well.
        out.resize(outPtr - out.data());
        return size - inLeft;
    }

private:
    iconv_t m_cd;
};

Converter &encoder()
{
    // thread_local gives each thread its own descriptor, opened on first use in that thread,
    // because an iconv descriptor carries conversion state.
    thread_local Converter c("CP932", kUtf16);
    return c;
}

Converter &decoder()
{
    thread_local Converter c(kUtf16, "CP932");
    return c;
}

bool isLeadByte(unsigned char b)
{
    // Lead bytes of two-byte CP932 sequences: a decode error at such a byte reports it together
    // with its trail byte.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

QByteArray encodeCp932(const QString &text)
{
    QByteArray out;
    int error = 0;
    // Input length in bytes, two per UTF-16 unit, so a surrogate pair counts as four.
    const size_t bytes = size_t(text.size()) * 2;
    const size_t done = encoder().convert(reinterpret_cast<const char *>(text.utf16()), bytes, out, &error);
    if (error != 0) {
        // done is in bytes; halving it gives the QString index of the failing unit, e.g. 6 bytes
        // converted gives index 3.
        const qsizetype pos = qsizetype(done / 2);
        const bool pair
            = text.at(pos).isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate();
        throw EncodingError(text.mid(pos, pair ? 2 : 1), pos);
    }
    return out;
}

QString decodeCp932(const QByteArray &bytes, int line)
{
    QByteArray out;
    int error = 0;
    const size_t done = decoder().convert(bytes.constData(), size_t(bytes.size()), out, &error);
    if (error != 0) {
        const qsizetype pos = qsizetype(done);
        // bytes.mid clamps, so a lead byte that ends the input is reported alone.
        const qsizetype len = isLeadByte(static_cast<unsigned char>(bytes.at(pos))) ? 2 : 1;
        throw DecodingError(bytes.mid(pos, len), pos, line);
    }
    // Two output bytes make one UTF-16 unit.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(out.constData()), out.size() / 2);
}

QString firstUnheldCp932(const QString &text)
{
    try {
        // Only whether encoding throws matters; the bytes are discarded.
        encodeCp932(text);
        return {};
    } catch (const EncodingError &e) {
        return e.character();
    }
}

QString heldCp932(const QString &text, bool *replaced)
{
    if (replaced) *replaced = false;
    // When the whole text encodes it is returned unchanged, so the per-character pass below runs
    // only when something must be replaced.
    if (firstUnheldCp932(text).isEmpty()) return text;
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate is taken together with the next unit, so a pair becomes one "?" and not
        // two.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        if (firstUnheldCp932(ch).isEmpty()) {
            out += ch;
        } else {
            out += u'?';
            if (replaced) *replaced = true;
        }
        i += n;
    }
    return out;
}

bool isTwoByteCp932(QChar ch)
{
    // Surrogate halves cannot be encoded alone and count as two-byte.
    if (ch.isSurrogate()) return true;
    QByteArray out;
    int error = 0;
    const char16_t c = ch.unicode();
    encoder().convert(reinterpret_cast<const char *>(&c), 2, out, &error);
    // Exactly one output byte (ASCII or half-width katakana) means single-byte; a failure or two
    // bytes means two-byte.
    return error != 0 || out.size() != 1;
}

bool isTwoByteCp932(const QString &ch)
{
    return !ch.isEmpty() && isTwoByteCp932(ch.at(0));
}

} // namespace text
