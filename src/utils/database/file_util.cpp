/*
 * Keeps one cached text in the application data folder, with a small file beside it holding the
 * SHA-256 digests of the reply and of the cached text. Reads build on mapBytes, which readBytes
 * copies and getResultFromCache decodes. Both ways of writing go through writeBytes, which removes
 * the digest file before replacing the text; writeUniverse adds a new one only once the text is in
 * place. An interruption between these steps therefore leaves a text without a digest, not one
 * paired with an older digest.
 */
#include "utils/database/file_util.h"

#include <openssl/evp.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "utils/common/console.h"
#include "utils/common/private_files.h"

QString FileUtil::cacheFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/cache");
}

// The outcome goes only to the console, so a caller that must know whether the write worked needs
// writeBytes or writeUniverse.
void FileUtil::writeToFile(const QString& text)
{
    if (writeBytes(text.toUtf8()))
        Console::print(QStringLiteral("写入成功"));
    else
        Console::print(QStringLiteral("cache: cannot write ") + cacheFilePath());
}

std::optional<QString> FileUtil::getResultFromCache(bool* readable)
{
    const std::optional<QByteArray> bytes = readBytes(readable);
    return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
}

bool FileUtil::writeBytes(const QByteArray& utf8)
{
    const QString path = cacheFilePath();
    if (!PrivateFiles::makeFolder(QFileInfo(path).absolutePath()))
        return false;
    // Written to a temporary file and renamed, so a crash mid-write never leaves half a universe.
    // The new file is the owner's alone before a byte goes in, as the database beside it is.
    // The digest of an earlier text goes first: a text not written with its reply's digest has none.
    QFile::remove(digestFilePath());
    QSaveFile file(path);
    // Returning before commit discards the temporary file and leaves the earlier text in place,
    // though its digest is already gone. A short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(utf8) != utf8.size())
        return false;
    return file.commit() && QFile::exists(path);
}

std::optional<QByteArray> FileUtil::readBytes(bool* readable)
{
    const std::optional<Mapped> mapped = mapBytes(readable);
    if (!mapped)
        return std::nullopt;
    // A copy of its own, the mapping going with the file.
    return QByteArray(mapped->text.constData(), mapped->text.size());
}

// Returns no value both for a missing file and for one that cannot be opened; `readable` tells
// them apart, staying true for the first and turning false for the second. The pointer may be null
// when the caller does not care.
std::optional<FileUtil::Mapped> FileUtil::mapBytes(bool* readable)
{
    if (readable)
        *readable = true;
    Mapped mapped{std::make_unique<QFile>(cacheFilePath()), {}};
    if (!mapped.file->exists())
        return std::nullopt;
    if (!mapped.file->open(QIODevice::ReadOnly)) {
        if (readable)
            *readable = false;
        return std::nullopt;
    }
    const qint64 size = mapped.file->size();
    // An empty file cannot be mapped, so size 0 goes to readAll, as does a mapping that fails;
    // both still give a valid result.
    uchar* bytes = size > 0 ? mapped.file->map(0, size) : nullptr;
    // fromRawData does not copy: the text points into the mapping and is valid only while the file
    // object lives, which is why the two are returned together.
    if (bytes)
        mapped.text = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    else
        mapped.text = mapped.file->readAll();
    return mapped;
}

QString FileUtil::digestFilePath()
{
    return cacheFilePath() + QStringLiteral(".digest");
}

QByteArray FileUtil::sha256Hex(QByteArrayView bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty array, which isHexDigest refuses, so it never reaches the
    // digest file.
    if (EVP_Digest(bytes.data(), static_cast<size_t>(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex();
}

namespace {
namespace file_util {
const QByteArray kReplyTag = QByteArrayLiteral("reply ");
const QByteArray kCacheTag = QByteArrayLiteral("cache ");
// SHA-256 gives 32 bytes, written as two hex digits each.
constexpr qsizetype kHexDigits = 64;

// Accepts lowercase only, matching what toHex produces; a digest in uppercase is refused.
bool isHexDigest(const QByteArray& text)
{
    if (text.size() != kHexDigits)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
}  // namespace file_util
}  // namespace

// Gives both digests or none: a file that is missing, too long or malformed in either line counts
// as no digest at all.
std::optional<FileUtil::Digest> FileUtil::readDigest()
{
    QFile file(digestFilePath());
    // Two lines of 70 bytes; anything longer is not a digest file.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * file_util::kHexDigits)
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // "reply <hex>\ncache <hex>\n": the last newline leaves an empty third part.
    if (lines.size() != 3 || !lines[2].isEmpty() || !lines[0].startsWith(file_util::kReplyTag) || !lines[1].startsWith(file_util::kCacheTag))
        return std::nullopt;
    Digest digest{lines[0].mid(file_util::kReplyTag.size()), lines[1].mid(file_util::kCacheTag.size())};
    if (!file_util::isHexDigest(digest.reply) || !file_util::isHexDigest(digest.cache))
        return std::nullopt;
    return digest;
}

bool FileUtil::writeUniverse(const QByteArray& utf8, const QByteArray& replyDigest, const QByteArray& utf8Digest)
{
    if (!writeBytes(utf8))
        return false;
    // A digest passed by the caller saves hashing the text again, but it is not checked against
    // `utf8`.
    const QByteArray cacheDigest = utf8Digest.isEmpty() ? sha256Hex(utf8) : utf8Digest;
    if (file_util::isHexDigest(replyDigest) && file_util::isHexDigest(cacheDigest)) {
        QSaveFile file(digestFilePath());
        const QByteArray text = file_util::kReplyTag + replyDigest + '\n' + file_util::kCacheTag + cacheDigest + '\n';
        if (file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            && file.write(text) == text.size())
            file.commit();
    }
    // True means the text was stored. The digest file is optional: with a malformed reply digest
    // or a failed write there is none, and readDigest then returns no value.
    return true;
}
