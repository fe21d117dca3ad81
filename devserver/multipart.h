#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct MultipartField {
    QString name;
    QString fileName;
    QByteArray data;
};

// The fields of a multipart/form-data body, in order.
QList<MultipartField> parseMultipart(const QByteArray& contentType, const QByteArray& body);
