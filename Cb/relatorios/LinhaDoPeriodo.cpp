/*
 * Builds a row of two labelled date edits in which the minimum date stands for "no date", and ties
 * their change signals so that neither can pass the other.
 */
#include "Cb/relatorios/LinhaDoPeriodo.h"

#include "Repositorio/forms/controles/CampoDeData.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TDatasDoPeriodo LinhaDoPeriodo(QWidget *painel, const QString &rotuloInicio, const QString &rotuloFim)
{
    auto *linha = new QWidget(painel);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    const auto data = [&](const char *nome, const QString &rotulo) {
        auto *d = new TCampoDeData(linha);
        d->setObjectName(QLatin1String(nome));
        d->setMinimumDate(QDate(1899, 12, 30));
        // The minimum date is shown as this text; it is one space because Qt takes an empty
        // special text as none set.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDate(d->minimumDate());
        auto *l = new QLabel(rotulo, linha);
        l->setBuddy(d);
        h->addWidget(l);
        h->addWidget(d);
        return d;
    };
    TDatasDoPeriodo r{data("edtDataini", rotuloInicio), data("edtDatafin", rotuloFim)};
    h->addStretch(1);
    if (auto *l = qobject_cast<QVBoxLayout *>(painel->layout()))
        l->addWidget(linha);
    // With an end of 10/03, a start moved to 15/03 pulls the end to 15/03; the signal that fires
    // in turn finds the two equal and stops.
    QObject::connect(r.Inicio, &QDateEdit::dateChanged, linha, [r] {
        if (r.Fim->date() != r.Fim->minimumDate() && r.Inicio->date() > r.Fim->date())
            r.Fim->setDate(r.Inicio->date());
    });
    QObject::connect(r.Fim, &QDateEdit::dateChanged, linha, [r] {
        if (r.Fim->date() != r.Fim->minimumDate() && r.Fim->date() < r.Inicio->date())
            r.Inicio->setDate(r.Fim->date());
    });
    return r;
}
