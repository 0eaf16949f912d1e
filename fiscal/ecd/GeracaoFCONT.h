#pragma once
// The FCONT file ("LALU") of a company and period, in its first and its 2010 generation: the
// balance-sheet accounts' trial balance of the year or of its quarters, the result accounts before
// closing, the signatories and block M of the profit or loss typed, on the preparation every
// accounting file shares, through the SPED writer.
#include "fiscal/Sped.h"
#include "fiscal/ecd/GeracaoECD.h"
#include "fiscal/ecd/PreparacaoContabil.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace fiscal::ecd {

enum class TGeracaoDoFCONT { Primeira, De2010 };

// One row of block M: the year's, or a quarter's.
struct TLinhaDoBlocoM {
    QString Escrituracao = QStringLiteral("0 - Original");  // the combo's text
    QString Recibo;
    QString Resultado;                                      // the amount as typed
    QString Indicador = QStringLiteral("C - Lucro");
};

struct TOpcoesFCONT {
    TGeracaoDoFCONT Geracao = TGeracaoDoFCONT::Primeira;
    QDate DataIni, DataFim;
    QString Arquivo, FiltroCC, Natureza, NIRE;
    int Ordem = 0;
    QDate Arquivamento;
    QString Contabilista, CRC, Responsavel, Tipo, DescTipo;
    QString Situacao;                    // "" or "0" to "4"
    QString Inicio = QStringLiteral("0"); // first generation: "0" to "2"
    int Apuracao = 0;                    // 0 annual, otherwise quarterly
    std::array<TLinhaDoBlocoM, 4> Linhas;
};

// The window's choices: the start indicator (3), the bookkeeping type (2), profit or loss (2).
const QStringList &ItensDoInicioFCONT();
const QStringList &ItensDaEscrituracaoFCONT();
const QStringList &ItensDoIndicadorFCONT();
// The keys kept under "ExportacaoECDFCONT" (31) or "ExportacaoECDFCONT2010" (30).
const QStringList &ChavesDasOpcoesFCONT(TGeracaoDoFCONT geracao);
QString IdentificadorDasOpcoesFCONT(TGeracaoDoFCONT geracao);
const QStringList &RegistrosDo9900FCONT(TGeracaoDoFCONT geracao);
// The amount typed in a row, in cents; none when it is not an amount (an empty one is 0).
std::optional<qint64> ResultadoEmCentavos(const QString &texto);
// The first refusal of the options, empty when the run may start (the plans are checked by the run).
QString VerificarOpcoesFCONT(const TOpcoesFCONT &opcoes);

class TGeracaoFCONT {
public:
    TGeracaoFCONT(db::Connection &conexao, TOpcoesFCONT opcoes, TAcompanhamentoECD *acompanhamento = nullptr);

    // Raises on a database error, on a period over two plans.
    void Coletar();
    void Montar();
    void Salvar() const;
    void ApagarTabelasDeTrabalho() { preparacao_.ApagarTabelasDeTrabalho(); }

    const TEscritorSped &Escritor() const { return escritor_; }
    const QStringList &Ocorrencias() const { return ocorrencias_; }
    // The periods of the trial balance: the book's, or the four quarters of its year.
    const std::vector<TMesECD> &Periodos() const { return periodos_; }
    const std::vector<TSaldoDoMes> &Saldos() const { return saldos_; }
    // 2010: the lines of every unbalanced period, as its error file keeps them.
    const QStringList &LinhasDoErro() const { return linhasDoErro_; }

private:
    void EscreverBloco0();
    void EscreverBlocoI();
    void EscreverBlocoJ();
    void EscreverBlocoM();
    const TContaECD *Conta(const QString &codigo) const;

    db::Connection &conexao_;
    TOpcoesFCONT opcoes_;
    TAcompanhamentoECD *acompanhamento_;
    TAcompanhamentoECD semAcompanhamento_;
    TEscritorSped escritor_;
    TPreparacaoContabil preparacao_;
    TCabecalhoContabil cabecalho_;
    std::vector<TContaECD> contas_;
    std::vector<TMesECD> periodos_;
    std::vector<TSaldoDoMes> saldos_;
    std::vector<std::pair<QDate, std::map<QString, qint64>>> resultado_;
    std::vector<TContaECD> contasDeResultado_;
    std::vector<TSignatarioContabil> signatarios_;
    QStringList tiposDosSignatarios_, descricoesDosSignatarios_, crcDosSignatarios_;
    QStringList centrosDeCusto_;  // 2010: the cost centres of the period's lines, code and name
    QStringList ocorrencias_;
    QStringList linhasDoErro_;
};

// A whole run: a refusal writes nothing; an error or a cancel neither, and keeps an older file
// whole. The 2010 generation writes the unbalanced periods' lines in "ErroSpedContabil2010.txt"
// beside the file and reports them.
TResultadoECD ExecutarExportacaoFCONT(db::Connection &conexao, const TOpcoesFCONT &opcoes, TAcompanhamentoECD *acompanhamento = nullptr);

}
