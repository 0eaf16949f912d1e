#pragma once
// A real company the prints' tests fill by statements of both databases, and a column of a print's
// dataset read back as text.
#include "nfe/xml/Decimal.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <initializer_list>

class EmpresaDasImpressoes : public ModuloConectado {
protected:
    static void Geral(std::initializer_list<const char *> sqls)
    {
        for (const char *sql : sqls)
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
    }
    static void Empresa(std::initializer_list<const char *> sqls)
    {
        for (const char *sql : sqls)
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Amounts without trailing zeros, dates as ISO, a column the dataset lacks as "<ausente>".
    static QString Texto(const db::Dataset &d, const char *campo)
    {
        const db::Field *f = d.findField(QString::fromUtf8(campo));
        if (!f)
            return QStringLiteral("<ausente>");
        if (f->isNull())
            return QString();
        if (f->dataType() == db::FieldType::Float)
            return nfe::Decimal::DeDouble(f->asFloat()).TextoNatural();
        if (f->dataType() == db::FieldType::DateTime)
            return f->asDateTime().toString(Qt::ISODate);
        return f->asString();
    }
};
