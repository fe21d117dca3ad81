#include "utils/common/aes_util.h"

#include <memory>

#include <openssl/evp.h>

#include <QStringDecoder>

#include "config/build_config.h"

namespace {
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray configuredKey() { return QByteArray(BuildConfig::kServiceListAesKey); }
QByteArray configuredIv() { return QByteArray(BuildConfig::kServiceListAesIv); }
}  // namespace

std::optional<QByteArray> AesUtil::decryptBytes(const QByteArray& cipher, const QByteArray& key, const QByteArray& iv)
{
    if (key.size() != 32 || iv.size() != 16 || cipher.isEmpty() || cipher.size() % 16 != 0)
        return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key.constData()),
                                   reinterpret_cast<const unsigned char*>(iv.constData())) != 1)
        return std::nullopt;
    QByteArray out(cipher.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                          reinterpret_cast<const unsigned char*>(cipher.constData()), static_cast<int>(cipher.size())) != 1)
        return std::nullopt;
    // Fails on bad PKCS#7 padding.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1)
        return std::nullopt;
    out.resize(written + last);
    return out;
}

QByteArray AesUtil::encryptBytes(const QByteArray& plain, const QByteArray& key, const QByteArray& iv)
{
    if (key.size() != 32 || iv.size() != 16)
        return {};
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key.constData()),
                                   reinterpret_cast<const unsigned char*>(iv.constData())) != 1)
        return {};
    QByteArray out(plain.size() + 32, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                          reinterpret_cast<const unsigned char*>(plain.constData()), static_cast<int>(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1)
        return {};
    out.resize(written + last);
    return out;
}

std::optional<QString> AesUtil::decrypt(const QString& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const auto plain = decryptBytes(*decoded, configuredKey(), configuredIv());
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
    return QString::fromLatin1(encryptBytes(plain.toUtf8(), configuredKey(), configuredIv()).toBase64());
}
