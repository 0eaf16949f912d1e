#pragma once
// What every accounting report reads of its period: the plan valid at the period's last day, that
// plan's opening-balance date and mask. The opening balance of a day is the plan's own opening
// balance plus the plan's lines from the day after its opening-balance date to the day before;
// the database's balance functions read the same rule, so the reports agree with them and with
// each other.
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

struct TPeriodoContabil {
    QDate Inicio, Fim;
    int Plano = 0;
    QDate DataDoSaldo;     // the plan's opening-balance date
    QString Mascara;       // the plan's account mask
    // The first day of movement after the plan's opening balance, and the day before the start:
    // the opening balance's window of lines (empty on the day after the opening-balance date).
    QDate PrimeiroDiaDeMovimento() const { return DataDoSaldo.addDays(1); }
    QDate VesperaDoInicio() const { return Inicio.addDays(-1); }
};

// The checks every report makes of its period, in order, with the system's messages: both dates,
// start not after end; the start after the opening-balance date of the plan valid at the end.
TPeriodoContabil PeriodoContabil(const QDate &inicio, const QDate &fim);

// The widths of a mask's levels ("X.X.XX" → 1, 1, 2), up to its last non-empty one.
QList<int> LargurasDosNiveis(const QString &mascara);
// A stored code's level under those widths (a code of 3 characters under 1, 1, 2 is of level 3).
int NivelDoCodigo(const QList<int> &larguras, const QString &codigo);
// The level of detail chosen must lie between 1 and the mask's levels, else
// "Nível de detalhamento deve ser entre 1 e <n>".
void ValidarNivelDeDetalhamento(int nivel, int niveisDaMascara);
// The code as printed: with the mask's separators, its trailing empty levels dropped.
QString CodigoImpresso(const QString &mascara, const QString &codigo);

// A report's account rows into its dataset: those down to `nivel` (0 every level; rows below it
// are left out of the print, not of their parents' totals), each with its printed code
// ("Conta"), its first-level group ("Grupo") and description, then `colunas` writes the rest.
template <class Linha, class Colunas>
void PreencherContas(db::Dataset &d, const std::vector<Linha> &linhas, const QString &mascara, int nivel, Colunas colunas)
{
    d.close();
    d.open();
    const QList<int> larguras = LargurasDosNiveis(mascara);
    const int primeiro = larguras.isEmpty() ? 0 : larguras.first();
    for (const Linha &l : linhas) {
        if (nivel > 0 && l.Nivel > nivel)
            continue;
        d.append();
        d.fieldByName(QStringLiteral("Conta")).setValue(CodigoImpresso(mascara, l.Conta));
        d.fieldByName(QStringLiteral("Grupo")).setValue(l.Conta.left(primeiro));
        d.fieldByName(QStringLiteral("Descricao")).setValue(l.Descricao);
        colunas(l);
        d.post();
    }
    d.first();
}
