#pragma once
// The ICMS apuração of a branch and period as the file reads it, through this one reader: the
// header (the exact start, end and branch), its adjustments with their processes and documents,
// its declaratory values and its obligations. A database without the apuração's tables has no
// apuração.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace fiscal::efd {

struct TProcessoDoAjuste {
    QString NumeroDA, NumeroProc, Origem, DescricaoProcesso, DescricaoComplementar;
};

struct TDocumentoDoAjuste {
    QVariant NumEmitente, ItemNumref;
    QString CodDocFiscal, Serie, ChaveDocE;
    QVariant Subserie, Numero;
    QDate Emissao;
    double ValorAjuste = 0;
};

struct TAjusteDaApuracao {
    QString CodAjuste, ComplementoAjuste;
    double ValorAjuste = 0;
    std::vector<TProcessoDoAjuste> Processos;
    std::vector<TDocumentoDoAjuste> Documentos;
};

struct TValorDeclaratorio {
    QString CodInfoAdicional, DescricaoComplementar;
    double Valor = 0;
};

struct TObrigacaoARecolher {
    QString CodOR, CodReceita, NumeroProc, Origem, DescricaoProcesso, DescricaoComplementar, MesReferencia;
    double ValorOR = 0;
    QDate Vencimento;
};

struct TApuracaoDoPeriodo {
    qint64 NumApuracao = 0;
    double SaldoCredorAnterior = 0;
    std::vector<TAjusteDaApuracao> Ajustes; // by code
    std::vector<TValorDeclaratorio> ValoresDeclaratorios;
    std::vector<TObrigacaoARecolher> Obrigacoes;
};

// None when the branch has no apuração of exactly this start and end (or the tables are absent).
std::optional<TApuracaoDoPeriodo> ApuracaoICMSDoPeriodo(db::Connection &conexao, const QString &filial, const QDate &inicio, const QDate &fim);

}
