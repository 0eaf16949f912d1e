#pragma once
// Every stored value of the rows a statement reads, as one text both engines write alike: a line
// a row, its columns in name order as "column=value"; numbers to twelve significant places,
// texts trimmed, a null as "<nulo>". The columns `fora` names (keys the database hands out,
// stamps of the hour) are left out.
#include "platform/db/Connection.h"
#include "support/Esperado.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace testsupport {

inline QByteArray ValoresGravados(db::Connection &c, const QString &sql, const QStringList &fora)
{
    db::Dataset d(QStringLiteral("ValoresGravados"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.open();
    std::vector<std::pair<QString, int>> colunas;
    for (int i = 0; i < d.fieldCount(); ++i)
        if (!fora.contains(d.field(i).fieldName(), Qt::CaseInsensitive))
            colunas.emplace_back(d.field(i).fieldName().toLower(), i);
    std::sort(colunas.begin(), colunas.end());
    QByteArray texto;
    for (; !d.eof(); d.next()) {
        QStringList linha;
        for (const auto &[nome, i] : colunas) {
            const db::Field &f = d.field(i);
            QString v;
            if (f.isNull()) {
                v = QStringLiteral("<nulo>");
            } else {
                switch (f.dataType()) {
                case db::FieldType::SmallInt:
                case db::FieldType::Integer:
                case db::FieldType::Word:
                case db::FieldType::LargeInt:
                case db::FieldType::AutoInc:
                case db::FieldType::Float:
                case db::FieldType::Currency:
                case db::FieldType::BCD:
                    // -0 and 0 are one value
                    v = QString::number(f.value().toDouble() + 0.0, 'g', 12);
                    break;
                case db::FieldType::Date:
                case db::FieldType::DateTime:
                case db::FieldType::TimeStamp:
                    v = f.value().toDateTime().toString(Qt::ISODate);
                    break;
                default:
                    v = f.value().toString().trimmed();
                }
            }
            linha << d.field(i).fieldName() + u'=' + v;
        }
        texto += linha.join(u' ').toUtf8() + '\n';
    }
    return texto;
}

}
