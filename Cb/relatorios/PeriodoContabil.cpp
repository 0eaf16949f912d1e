/*
 * Checks a report's period against the plan in force on its last day, and turns stored account
 * codes into levels and printed codes by the plan's mask.
 */
#include "Cb/relatorios/PeriodoContabil.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"

#include <QStringList>

TPeriodoContabil PeriodoContabil(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid() || !fim.isValid() || inicio > fim)
        throw EErro(QString::fromUtf8("Período deve ser informado e data inicial deve ser menor ou igual a data final"));
    TPeriodoContabil p;
    p.Inicio = inicio;
    p.Fim = fim;
    // Tested before the balance date is asked for, so that a day without a plan gets its own
    // message and not the one about the closing date.
    if (ObterNumeroPlano(fim) <= 0)
        throw EErro(QString::fromUtf8("Não há plano de contas em vigor em ") + fim.toString(QStringLiteral("dd/MM/yyyy")));
    p.DataDoSaldo = ObterDataSaldoPlano(fim);
    // the start on or before the opening balance would count the lines the balance was fetched from
    if (!p.DataDoSaldo.isValid() || inicio <= p.DataDoSaldo)
        throw EErro(QString::fromUtf8("Data inicial do período deve ser maior que a data do fechamento dos saldos contábeis que é ")
                    + (p.DataDoSaldo.isValid() ? p.DataDoSaldo.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    p.Plano = ObterNumeroPlano(fim);
    p.Mascara = ObterMascaraPlano(fim);
    return p;
}

QList<int> LargurasDosNiveis(const QString &mascara)
{
    QList<int> larguras;
    for (const QString &n : ObterNiveis(mascara))
        larguras << int(n.trimmed().size());
    return larguras;
}

int NivelDoCodigo(const QList<int> &larguras, const QString &codigo)
{
    const int tamanho = int(codigo.trimmed().size());
    if (tamanho <= 0)
        return 0;
    // The widths are summed level by level: 1, 1, 2 give the bounds 1, 2 and 4, so a code of 2
    // characters is of level 2 and one of 3 or 4 of level 3. A longer code takes the last level,
    // an empty one level 0.
    int soma = 0;
    for (int i = 0; i < larguras.size(); ++i) {
        soma += larguras[i];
        if (tamanho <= soma)
            return i + 1;
    }
    return int(larguras.size());
}

void ValidarNivelDeDetalhamento(int nivel, int niveisDaMascara)
{
    if (nivel < 1 || nivel > niveisDaMascara)
        throw EErro(QString::fromUtf8("Nível de detalhamento deve ser entre 1 e ") + QString::number(niveisDaMascara));
}

QString CodigoImpresso(const QString &mascara, const QString &codigo)
{
    const QString dividido = DividirCodigo(ObterNiveis(mascara), codigo.trimmed());
    return JuntarNiveis(ObterNiveis(dividido), true);
}
