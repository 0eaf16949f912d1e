#pragma once
// A page as a stored model adds it to a report: a line per row of a dataset the data form
// publishes, a memo per field it names, the rows of a detail dataset under each line, and a
// summary summing one of its amounts.
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QRectF>
#include <QStringList>

namespace testsupport {

struct TPaginaDoModelo {
    QString Conjunto;
    QStringList Campos;          // memo "mdlCampo" + position on the data band
    QString Soma;                // summed at memo "mdlSoma", as "#,##0.00"
    QString Detalhe;             // a detail dataset, none when empty
    QStringList CamposDoDetalhe; // memo "mdlDetalhe" + position on the detail band
};

inline void AcrescentarPaginaDoModelo(report::Report &relatorio, const TPaginaDoModelo &m)
{
    report::Page &p = relatorio.addPage(QStringLiteral("pgModelo"));
    const auto campo = [](const QString &conjunto, const QString &c) { return QStringLiteral("[%1.\"%2\"]").arg(conjunto, c); };
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("mdlDados"), QRectF(0, 20, 540, 13));
    dados.setDataset(m.Conjunto);
    for (int i = 0; i < m.Campos.size(); ++i)
        dados.addMemo(QStringLiteral("mdlCampo%1").arg(i), QRectF(i * 50, 0, 48, 12), campo(m.Conjunto, m.Campos.at(i)));
    if (!m.Detalhe.isEmpty()) {
        report::Band &detalhe = p.addBand(report::BandType::DetailData, QStringLiteral("mdlDetalhes"), QRectF(0, 36, 540, 13));
        detalhe.setDataset(m.Detalhe);
        for (int i = 0; i < m.CamposDoDetalhe.size(); ++i)
            detalhe.addMemo(QStringLiteral("mdlDetalhe%1").arg(i), QRectF(i * 60, 0, 58, 12), campo(m.Detalhe, m.CamposDoDetalhe.at(i)));
    }
    if (!m.Soma.isEmpty()) {
        report::Band &soma = p.addBand(report::BandType::ReportSummary, QStringLiteral("mdlTotal"), QRectF(0, 60, 540, 14));
        soma.addMemo(QStringLiteral("mdlSoma"), QRectF(0, 0, 200, 12),
                     QStringLiteral("[FORMATFLOAT('#,##0.00', SUM(%1, mdlDados))]").arg(campo(m.Conjunto, m.Soma)));
    }
}

} // namespace testsupport
