#pragma once
// The three ledgers of the fixed assets without windows: per asset, group and kind (value or
// accumulated depreciation) the balances of the month before and of the month, the month's lines
// by the ten line kinds (six with the corrections, four in index units), each with its running
// balance, written to the work tables the ledgers print.
#include "assets/calculo/Valor.h"

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace assets {

// "Razão auxiliar analítico", "Relatório Bens Depreciados" and "Razão por Ocorrências".
enum class TMembroDoRazao { Analitico, Depreciados, PorOcorrencia };

// A line kind of the ledger: its description, kind ('0' value, '1' depreciation), order and
// the LCTBEM column and codes it sums; a write-off is signed by the member.
struct TTipoDeLinhaDoRazao {
    const char *Descricao;
    char Tipo;
    char Ordem;
    const char *Coluna;   // VALORDP, VALORCB or VALORCD
    const char *Codigos;  // LCTBEM.OCORRENCIA
    bool Baixa;
};
// The lines with the corrections, and those converted to the index (no corrections).
extern const TTipoDeLinhaDoRazao kLinhasDoRazao[7];
extern const TTipoDeLinhaDoRazao kLinhasDoRazaoComIndice[5];

// The group's caption: "Custo" for '0' and any other value.
QString DescricaoDoGrupo(const QString &grupo);

struct TSaldoDoRazao {
    int Bem = 0;
    QString Descricao, Agregado, Situacao, CentroDeCusto, ContaDoBem;
    double Taxa = 0;
    QDate Aquisicao, Base, DataDaSituacao;
    double ValorDeAquisicao = 0;
    QString Grupo, DescricaoDoGrupo, Tipo, Conta, DescricaoDaConta;
    TValor SaldoAnterior, Saldo;
};

struct TLinhaDoRazao {
    int Bem = 0;
    QString Grupo, Tipo, Descricao;
    QChar Ordem;
    double Valor = 0, SaldoCorrente = 0;
};

struct TDadosDoRazao {
    QString Indice;
    double ValorIndice = 0;
    std::vector<TSaldoDoRazao> Saldos;
    std::vector<TLinhaDoRazao> Lancamentos, LancamentosComIndice;
};

// The month of `mes` for the member; `descricao` keeps only the lines of that description (the
// report by occurrence). Raises "Moeda para o mês não foi encontrada" without an index value.
TDadosDoRazao LerRazaoDoAtivo(db::Connection &empresa, db::Connection &geral, const QDate &mes, TMembroDoRazao membro,
                              const QString &descricao = {});
// Into #tmpSaldos, #tmpLancamentos and #tmpLancamentosComIndice of the connection.
void GravarRazaoDoAtivo(db::Connection &empresa, const TDadosDoRazao &dados);

}
