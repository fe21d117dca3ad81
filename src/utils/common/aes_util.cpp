#include "utils/common/aes_util.h"

#include <cstring>

// The block functions are used directly: OpenSSL's cipher API loads its providers and its
// configuration on first use, which would cost the start about 2 MiB of resident memory for the
// one short text it deciphers.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>

#include <QStringDecoder>

#include "config/build_config.h"

namespace {
namespace aes_util {

constexpr int kBlock = AES_BLOCK_SIZE;

QByteArray configuredKey() { return QByteArray(BuildConfig::kServiceListAesKey); }
QByteArray configuredIv() { return QByteArray(BuildConfig::kServiceListAesIv); }

const unsigned char* bytes(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }
unsigned char* bytes(QByteArray& a) { return reinterpret_cast<unsigned char*>(a.data()); }

// CBC over whole blocks of `in` into `out` (same size); the key schedule is wiped afterwards.
bool runCbc(const QByteArray& in, QByteArray& out, const QByteArray& key, const QByteArray& iv, int direction)
{
    AES_KEY schedule;
    const int made = direction == AES_DECRYPT ? AES_set_decrypt_key(bytes(key), 256, &schedule)
                                              : AES_set_encrypt_key(bytes(key), 256, &schedule);
    if (made != 0)
        return false;
    unsigned char chain[kBlock];
    std::memcpy(chain, iv.constData(), kBlock);
    AES_cbc_encrypt(bytes(in), bytes(out), static_cast<size_t>(in.size()), &schedule, chain, direction);
    OPENSSL_cleanse(&schedule, sizeof schedule);
    return true;
}

}  // namespace aes_util
}  // namespace

std::optional<QByteArray> AesUtil::decryptBytes(const QByteArray& cipher, const QByteArray& key, const QByteArray& iv)
{
    if (key.size() != 32 || iv.size() != aes_util::kBlock || cipher.isEmpty() || cipher.size() % aes_util::kBlock != 0)
        return std::nullopt;
    QByteArray out(cipher.size(), Qt::Uninitialized);
    if (!aes_util::runCbc(cipher, out, key, iv, AES_DECRYPT))
        return std::nullopt;
    // PKCS#7: the last byte gives the padding's length (1 to a block), and every padding byte holds it.
    const int pad = static_cast<unsigned char>(out.back());
    if (pad < 1 || pad > aes_util::kBlock)
        return std::nullopt;
    unsigned char differ = 0;
    for (qsizetype i = out.size() - pad; i < out.size(); ++i)
        differ |= static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(pad);
    if (differ != 0)
        return std::nullopt;
    out.truncate(out.size() - pad);
    return out;
}

QByteArray AesUtil::encryptBytes(const QByteArray& plain, const QByteArray& key, const QByteArray& iv)
{
    if (key.size() != 32 || iv.size() != aes_util::kBlock)
        return {};
    const int pad = aes_util::kBlock - static_cast<int>(plain.size() % aes_util::kBlock);
    QByteArray padded = plain;
    padded.append(pad, static_cast<char>(pad));
    QByteArray out(padded.size(), Qt::Uninitialized);
    if (!aes_util::runCbc(padded, out, key, iv, AES_ENCRYPT))
        return {};
    return out;
}

std::optional<QString> AesUtil::decrypt(const QString& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const auto plain = decryptBytes(*decoded, aes_util::configuredKey(), aes_util::configuredIv());
    if (!plain)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(*plain);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString AesUtil::encrypt(const QString& plain)
{
    return QString::fromLatin1(encryptBytes(plain.toUtf8(), aes_util::configuredKey(), aes_util::configuredIv()).toBase64());
}
