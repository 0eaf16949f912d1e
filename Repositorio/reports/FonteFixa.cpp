/*
 * Tries the system's fixed font, then a short list of known families, then each installed one,
 * testing the font actually matched.
 */
#include "Repositorio/reports/FonteFixa.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont FonteDePassoFixo()
{
    const QFont sistema = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(sistema).fixedPitch())
        return sistema;
    auto comFamilia = [&](const QString &familia) {
        // The copy keeps the system font's other attributes, such as its size.
        QFont f = sistema;
        f.setFamilies({familia});
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        return f;
    };
    for (const char *familia : {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Nimbus Mono PS", "Courier New"}) {
        const QFont f = comFamilia(QString::fromLatin1(familia));
        if (QFontInfo(f).fixedPitch())
            return f;
    }
    for (const QString &familia : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(familia) && !QFontDatabase::isPrivateFamily(familia)) {
            const QFont f = comFamilia(familia);
            if (QFontInfo(f).fixedPitch())
                return f;
        }
    // Nothing passed the test, so the proportional match goes back and columns may not line up.
    return sistema;
}
