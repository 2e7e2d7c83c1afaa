#pragma once

#include <QByteArray>
#include <QRegularExpression>

// The number of pages of a PDF as Qt writes it: its page objects
// ("/Type /Page", not "/Type /Pages").
inline int pdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    int pages = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++pages;
    }
    return pages;
}
