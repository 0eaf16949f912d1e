#pragma once
// What the romaneio and loading-order prints share in their shipped layouts: Courier New
// throughout, memos placed by their band, amounts with thousands separators.
#include "platform/report/Band.h"
#include "platform/report/Format.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Units.h"
#include "platform/report/Report.h"

#include <QFont>

namespace frete::leiaute {

inline QString Moeda(const QString &expressao) { return QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(expressao); }

inline QString Numero(const QString &expressao, const char *formato)
{
    return QStringLiteral("[FORMATFLOAT('%1', %2)]").arg(QLatin1String(formato), expressao);
}

inline report::Memo &Texto(report::Band &banda, const char *nome, double x, double y, double largura, const QString &texto,
                           bool direita = false)
{
    report::Memo &m = banda.addMemo(QString::fromLatin1(nome), QRectF(x, y, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

inline report::Memo &Negrito(report::Memo &m)
{
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}

inline report::Page &PaginaSimples(report::Report &relatorio, report::Orientation orientacao)
{
    relatorio.clearPages();
    report::Page &pagina = relatorio.addPage();
    pagina.setPaper(report::paper::A4, 0, 0, orientacao);
    return pagina;
}

// Every memo of the page in Courier New, at the size and weight it has.
inline void EmCourier(report::Page &pagina)
{
    for (const auto &banda : pagina.bands())
        for (const auto &o : banda->objects())
            if (auto *m = dynamic_cast<report::Memo *>(o.get())) {
                QFont f = m->font();
                f.setFamily(QStringLiteral("Courier New"));
                m->setFont(f);
            }
}

// Dates as day, month and year; a date not set prints nothing.
inline void DatasSemHora(report::Page &pagina)
{
    for (const auto &banda : pagina.bands())
        for (const auto &o : banda->objects())
            if (auto *m = dynamic_cast<report::Memo *>(o.get()))
                for (const char *campo : {"Dataemi", "Emissão", "Embarque", "\"Data\"", "DATAEMI"})
                    if (m->text().contains(QString::fromUtf8(campo)))
                        m->setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
}

}
