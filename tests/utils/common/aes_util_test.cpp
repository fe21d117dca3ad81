/*
 * Holds the program's AES helper to OpenSSL's AES-256-CBC in both directions, then checks which
 * input it refuses. Both tests share one key and IV, and referenceEncrypt() gives the independent
 * cipher text. Cipher text with bad padding is made with the helper itself, by cutting off its
 * last block.
 */
#include <memory>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "utils/common/aes_util.h"

namespace {
namespace aes_util_test {

const QByteArray kKey = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const QByteArray kIv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

// OpenSSL's cipher API, padding included: the reference the block functions are held to.
QByteArray referenceEncrypt(const QByteArray& plain)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one block of spare room is enough for every length.
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    const auto* key = reinterpret_cast<const unsigned char*>(kKey.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(kIv.constData());
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv);
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                      reinterpret_cast<const unsigned char*>(plain.constData()), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    // The update writes whole blocks and the final call the padded rest: 20 bytes of plain text
    // give 16 and 16, so 32 of the 36 bytes stay.
    out.resize(written + last);
    return out;
}

}  // namespace aes_util_test
}  // namespace

TEST(AesUtil, MatchesTheReferenceCipherAtEveryPaddingLength)
{
    // The first block of the published CBC-AES256 example.
    const QByteArray block = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a");
    // The helper adds a padding block after this full one, so only the first 16 bytes are compared
    // with the example.
    EXPECT_EQ(AesUtil::encryptBytes(block, aes_util_test::kKey, aes_util_test::kIv).left(16).toHex(), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");

    // Goes through every remainder of the block size; at 0, 16, 32 and 48 a whole block of padding
    // is added.
    for (int length = 0; length <= 48; ++length) {
        QByteArray plain(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            plain[i] = static_cast<char>(i * 37 + length);
        const QByteArray cipher = AesUtil::encryptBytes(plain, aes_util_test::kKey, aes_util_test::kIv);
        EXPECT_EQ(cipher, aes_util_test::referenceEncrypt(plain)) << length;
        EXPECT_EQ(AesUtil::decryptBytes(aes_util_test::referenceEncrypt(plain), aes_util_test::kKey, aes_util_test::kIv), std::optional<QByteArray>(plain)) << length;
    }
    EXPECT_EQ(AesUtil::decrypt(AesUtil::encrypt(QStringLiteral("服务列表 list"))), QStringLiteral("服务列表 list"));
}

TEST(AesUtil, RefusesBadPaddingSizesAndKeys)
{
    const QByteArray block = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    struct Case {
        const char* name;
        QByteArray lastBlock;  // plain text of the last block, enciphered as it stands
    };
    // In the last case the final byte claims four bytes of padding, but the first of those four is
    // 3.
    const std::vector<Case> cases = {
        {"a padding byte of 0", QByteArray(15, 'x') + QByteArray(1, '\0')},
        {"a padding length over a block", QByteArray(15, 'x') + QByteArray(1, char(17))},
        {"padding bytes that differ", QByteArray(12, 'x') + QByteArray::fromHex("03040404")},
    };
    for (const Case& c : cases) {
        // A whole block of padding enciphered after `lastBlock`, then cut off: the cipher text
        // ends in `lastBlock` exactly.
        const QByteArray cipher = AesUtil::encryptBytes(block + c.lastBlock, aes_util_test::kKey, aes_util_test::kIv).left(32);
        // The 32 bytes of plain text encipher to 48, of which the first 32 are kept.
        EXPECT_FALSE(AesUtil::decryptBytes(cipher, aes_util_test::kKey, aes_util_test::kIv)) << c.name;
    }
    const QByteArray good = AesUtil::encryptBytes(block, aes_util_test::kKey, aes_util_test::kIv);
    // Shows that the unchanged input decrypts, so each refusal below comes from the one argument
    // that was altered.
    EXPECT_TRUE(AesUtil::decryptBytes(good, aes_util_test::kKey, aes_util_test::kIv));
    EXPECT_FALSE(AesUtil::decryptBytes(good.left(good.size() - 1), aes_util_test::kKey, aes_util_test::kIv)) << "not whole blocks";
    EXPECT_FALSE(AesUtil::decryptBytes({}, aes_util_test::kKey, aes_util_test::kIv)) << "empty";
    EXPECT_FALSE(AesUtil::decryptBytes(good, aes_util_test::kKey.left(16), aes_util_test::kIv)) << "a short key";
    EXPECT_FALSE(AesUtil::decryptBytes(good, aes_util_test::kKey, aes_util_test::kIv.left(8))) << "a short IV";
    // An empty result can stand for failure, because even an empty plain text enciphers to one
    // block of padding.
    EXPECT_TRUE(AesUtil::encryptBytes(block, aes_util_test::kKey.left(31), aes_util_test::kIv).isEmpty());
}
