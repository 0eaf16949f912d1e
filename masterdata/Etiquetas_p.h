#pragma once
// What the label and sheet data forms share: their queries on the company connection, the
// main query the report's band prints, the month names, and a label drawn as one band.
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QStringList>

namespace etiquetas {

inline void LigarConsulta(db::Dataset &d, const QString &sql)
{
    if (ModuloDados) {
        d.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(d);
    }
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(sql);
}

// The dataset published as "frpCampos", the one the framework filters and the band prints.
inline void UsarComoPrincipal(report::Report &relatorio, db::Dataset &d)
{
    relatorio.removeDataset(QStringLiteral("frpCampos"));
    relatorio.addDataset(QStringLiteral("frpCampos"), d);
}

// The registration's classes in `classe`, by `sql` over :NUMCAD, follow the current row of
// `cadastro`; a tag of -1 on `classe` stops them.
inline void SeguirCadastro(db::Dataset &classe, db::Dataset &cadastro, const QString &sql)
{
    classe.setSql(sql);
    classe.paramByName(QStringLiteral("NUMCAD")).setType(db::FieldType::Integer);
    auto seguir = [&classe](db::Dataset &d) {
        if (classe.tag() == -1)
            return;
        db::Field *numero = d.findField(QStringLiteral("Número do cadastro"));
        classe.close();
        classe.paramByName(QStringLiteral("NUMCAD")).setValue(numero && d.isActive() && !d.isEmpty() ? numero->value() : QVariant());
        classe.open();
    };
    cadastro.afterOpen.chain(seguir);
    cadastro.afterScroll.chain(seguir);
}

// The month of a date as its name, for "Mês Nascimento".
inline QString MesPorExtenso(const QString &data)
{
    static const QStringList meses = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
        QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    QString r = QStringLiteral("case month(%1)").arg(data);
    for (int i = 0; i < 12; ++i)
        r += QStringLiteral(" when %1 then '%2'").arg(i + 1).arg(meses[i]);
    return r + QStringLiteral(" end");
}

// The default label: one band per row of the main query, a memo per line of text
// (memEtiqueta1, memEtiqueta2, ...), 25.4 mm high and 101.6 mm wide.
inline void DesenharEtiqueta(report::Report &relatorio, const QStringList &linhas)
{
    relatorio.clearPages();
    report::Page &pagina = relatorio.addPage();
    const double linha = 13;
    report::Band &banda = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndEtiqueta"),
                                         QRectF(0, 40, 288, std::max(72.0, linha * linhas.size() + 6)));
    banda.setDataset(QStringLiteral("frpCampos"));
    for (int i = 0; i < linhas.size(); ++i)
        banda.addMemo(QStringLiteral("memEtiqueta%1").arg(i + 1), QRectF(8, 3 + i * linha, 272, linha), linhas[i]);
}

}
