#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// AES-256-CBC with PKCS#7 padding under the service list's key and IV (build settings).
class AesUtil final {
public:
    // Base64 text in, deciphered UTF-8 text out; nothing when the text is not Base64, does not
    // decipher with valid padding, or is not UTF-8.
    static std::optional<QString> decrypt(const QString& base64);
    // The reverse, for the devserver and tests.
    static QString encrypt(const QString& plain);

    // With an explicit key (32 bytes) and IV (16 bytes).
    static std::optional<QByteArray> decryptBytes(const QByteArray& cipher, const QByteArray& key, const QByteArray& iv);
    static QByteArray encryptBytes(const QByteArray& plain, const QByteArray& key, const QByteArray& iv);
};
