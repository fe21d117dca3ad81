/*
 * Cuts a multipart/form-data body into its fields by walking from one boundary delimiter to the
 * next and splitting each part at its first blank line. Headers are decoded as UTF-8, while the
 * data stays raw bytes, so binary uploads survive. A body that breaks off inside a part gives the
 * fields completed before it.
 */
#include "multipart.h"

#include <QRegularExpression>

QList<MultipartField> parseMultipart(const QByteArray& contentType, const QByteArray& body)
{
    QList<MultipartField> fields;
    const int at = contentType.indexOf("boundary=");
    if (at < 0)
        return fields;
    QByteArray boundary = contentType.mid(at + 9);
    // The boundary may be quoted: "abc" in quotes becomes abc.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes after the delimiter mark the end of the body.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2;  // CRLF
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        const QByteArray separator = QByteArray("\r\n") + delimiter;
        // The line break before a delimiter belongs to the delimiter, so searching with it keeps
        // it out of the data.
        const qsizetype next = body.indexOf(separator, pos);
        if (headerEnd < 0 || next < 0)
            break;
        const QString headers = QString::fromUtf8(body.mid(pos, headerEnd - pos));
        MultipartField field;
        static const QRegularExpression nameRe(QStringLiteral("name=\"([^\"]*)\""));
        static const QRegularExpression fileRe(QStringLiteral("filename=\"([^\"]*)\""));
        const auto fileMatch = fileRe.match(headers);
        if (fileMatch.hasMatch())
            field.fileName = fileMatch.captured(1);
        // "name=" also occurs inside "filename=": take the first match that is not preceded by "file".
        auto it = nameRe.globalMatch(headers);
        while (it.hasNext()) {
            const auto m = it.next();
            if (m.capturedStart() >= 4 && headers.mid(m.capturedStart() - 4, 4) == QLatin1String("file"))
                continue;
            field.name = m.captured(1);
            break;
        }
        field.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        fields.append(field);
        // Skips that line break, so pos stands on the delimiter as the loop expects.
        pos = next + 2;
    }
    return fields;
}
