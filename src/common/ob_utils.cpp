#include "common/ob_utils.h"

#include <QCryptographicHash>

QString OBUtils::stringMD5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
