#pragma once
// What the authorisation reports share beside their models: the operator's name without its
// Windows domain, and the period pickers with their memory.
#include "Repositorio/forms/CampoDeData.h"
#include "platform/report/Functions.h"
#include "platform/report/Report.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <memory>

namespace modelos {

// "SemDominio(text)": the text after the last "\", the login without its Windows domain.
inline void RegistrarSemDominio(report::Report &relatorio)
{
    relatorio.functions().add(QStringLiteral("SEMDOMINIO"), 1, 1, [](const QVariantList &a) -> QVariant {
        const QString texto = a.value(0).toString();
        return texto.mid(texto.lastIndexOf(u'\\') + 1);
    });
}

// A period's date; `primeiroAno` the first year a two-digit year stands for, or 0 for the
// program's window.
inline QDateEdit *CampoDeData(QWidget *dono, const QString &nome, int primeiroAno = 0)
{
    auto *e = new TCampoDeData(dono, primeiroAno);
    e->setObjectName(nome);
    return e;
}

// The group " Período " of the works reports: "Início:" and "Fim:" over their two dates.
struct TGrupoDoPeriodo {
    QGroupBox *Grupo;
    QDateEdit *Inicio;
    QDateEdit *Fim;
};
inline TGrupoDoPeriodo GrupoDoPeriodo(QWidget *dono)
{
    auto *grupo = new QGroupBox(QStringLiteral(" Período "), dono);
    grupo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l = new QGridLayout(grupo);
    QDateEdit *inicio = CampoDeData(grupo, QStringLiteral("edtDataInicial"));
    QDateEdit *fim = CampoDeData(grupo, QStringLiteral("edtDataFinal"));
    l->addWidget(new QLabel(QStringLiteral("Início:"), grupo), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Fim:"), grupo), 0, 1);
    l->addWidget(inicio, 1, 0);
    l->addWidget(fim, 1, 1);
    return {grupo, inicio, fim};
}

// The dates of a period kept as "<name>.Date" under "Software\QVR\Geral\<window name>".
inline void GuardarDatas(settings::FormStorage &memoria, const QList<QDateEdit *> &campos)
{
    memoria.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    for (QDateEdit *campo : campos)
        memoria.addText(campo->objectName() + QStringLiteral(".Date"), [campo] { return campo->date().toString(Qt::ISODate); },
                        [campo](const QString &v) {
                            const QDate d = QDate::fromString(v, Qt::ISODate);
                            if (d.isValid())
                                campo->setDate(d);
                        });
}

}
