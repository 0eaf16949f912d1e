#pragma once
// One run of the accounting book (ECD) of a company and period: the journal of the period read
// once into a temporary table of the run's connection, the months, the opening balances and the
// month walk of every analytic account, the result accounts' balances at the closing dates, then
// blocks 0, I, J and 9 through the SPED writer, the terms' line counts put in at the end.
#include "fiscal/Sped.h"
#include "fiscal/ecd/OpcoesECD.h"
#include "fiscal/ecd/PreparacaoContabil.h"

#include "platform/db/Param.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace fiscal::ecd {

class TGeracaoECD {
public:
    TGeracaoECD(db::Connection &conexao, TOpcoesECD opcoes, TAcompanhamentoECD *acompanhamento = nullptr);
    ~TGeracaoECD();
    TGeracaoECD(const TGeracaoECD &) = delete;
    TGeracaoECD &operator=(const TGeracaoECD &) = delete;

    // The options' first refusal, empty when the run may start.
    QString Verificar() const;
    // Gathers the journal, the months and the balances; raises on a database error, on a period
    // whose last day precedes its first and on one that spans two plans.
    void Coletar();
    // Writes every line of the file into the writer.
    void Montar();
    // The file whole under the name typed, or nothing; raises with the reason.
    void Salvar() const;
    // The run's temporary tables, each dropped once.
    void ApagarTabelasDeTrabalho();

    const TEscritorSped &Escritor() const { return escritor_; }
    const QStringList &Ocorrencias() const { return ocorrencias_; }
    const std::vector<TMesECD> &Meses() const { return preparacao_.Meses(); }
    const std::vector<TSaldoDoMes> &SaldosDosMeses() const { return saldos_; }
    // The journal's table of this run ("#LctoECD" and a number of its own).
    const QString &TabelaDeLancamentos() const { return preparacao_.TabelaDeLancamentos(); }
    // The statement lines' table the result statements' engine fills ("#RegJ150" and the number).
    const QString &TabelaDoDemonstrativo() const { return demonstrativo_; }
    // The closing dates: the last day alone, or the year's four quarter ends.
    QList<QDate> DatasDeEncerramento() const;
    // The balance sheet's periods: the book's, or the year's quarters (the first from the book's first day).
    QList<std::pair<QDate, QDate>> PeriodosDoBalanco() const;
    // Whether an account's level under the plan's mask is within the detail level.
    bool ContaNoNivel(const QString &conta) const;
    // The plan in force at a closing date (0 when none), which may lie outside the period.
    int PlanoNaData(const QDate &data) const;

private:
    // The accounts and the mask of a closing date's plan: the period's own, or another read once.
    struct TPlanoDaData {
        std::vector<TContaECD> contas;
        QString mascara;
    };
    const TPlanoDaData &PlanoDaData(int plano);
    std::unique_ptr<db::Dataset> ConsultaComParametros(const QString &sql, db::Params parametros) const;
    std::unique_ptr<db::Dataset> Consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros = {}) const;
    QVariant Valor(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros = {}) const;
    // The balances of the analytic accounts at the end of the day, signed, in cents; "antes do
    // encerramento" leaves out the closing entries of that very day.
    std::map<QString, qint64> SaldosNoDia(const QDate &dia, bool antesDoEncerramento) const;
    void LerCabecalho();
    void LerContas();
    void AcumularMeses();
    void LerSaldosDeResultado();
    void LerSaldosDoBalanco();
    void EscreverBalanco(const QDate &fim);
    void MontarDemonstrativo();
    void EscreverDemonstrativo(const QDate &fim);
    // The statement lines of the model ("S") whose expression names the account or, as a LIKE
    // pattern, matches it.
    QStringList LinhasDoDemonstrativo(const QString &conta) const;
    void EscreverBloco0();
    void EscreverBlocoI();
    void EscreverBlocoJ();
    void Ocorrencia(const QString &texto) { ocorrencias_ << texto; }
    QString Empresa(const char *coluna) const;

    db::Connection &conexao_;
    TOpcoesECD opcoes_;
    TAcompanhamentoECD *acompanhamento_;
    TAcompanhamentoECD semAcompanhamento_;
    TEscritorSped escritor_;
    int scp_ = 0;
    TPreparacaoContabil preparacao_;
    QStringList tabelasCriadas_;
    int plano_ = 0;
    QDate dataDoPlano_;
    QHash<QString, QVariant> empresa_;     // PEMPRESA's columns the file names, upper case
    std::vector<TContaECD> contas_;
    std::map<QString, qint64> abertura_;
    std::vector<TSaldoDoMes> saldos_;
    // the result accounts' balances before closing at each closing date, under that date's plan
    struct TSaldosDeResultado {
        QDate data;
        int plano = 0;
        std::map<QString, qint64> saldos;
    };
    std::vector<TSaldosDeResultado> resultado_;
    std::map<int, TPlanoDaData> planosDasDatas_;
    QStringList ocorrencias_;
    QString demonstrativo_;                // the run's statement lines' table, empty without it
    std::vector<std::pair<QString, QString>> linhasDoModelo_;  // Nome, Expressão
    QString mascara_;
    // the balance sheet's periods: from the day before each one's first day to its last day,
    // under the plan of the last day
    struct TSaldosDoBalanco {
        QDate fim;
        int plano = 0;
        std::map<QString, qint64> inicio, final;
    };
    std::vector<TSaldosDoBalanco> balanco_;
};

// A whole run: the checks, the gathering, the lines and the save. A refusal writes nothing; an
// error or a cancel writes nothing either, keeps an older file whole and leaves no work table.
enum class TDesfechoECD { Recusado, Gerado, GeradoComErros, NaoGerado };
struct TResultadoECD {
    TDesfechoECD desfecho = TDesfechoECD::Recusado;
    QString mensagem;
    QStringList ocorrencias;
};
TResultadoECD ExecutarExportacaoECD(db::Connection &conexao, const TOpcoesECD &opcoes, TAcompanhamentoECD *acompanhamento = nullptr);

// A journal line of the run's table, in the order read (entry, debits first, line).
struct TPartidaDoDiario {
    qint64 Numero = 0;
    QDate Data;
    bool Encerramento = false;
    QString Conta, Lado, Historico;
    qint64 Valor = 0;
};
// An entry of the journal: its I200 and its lines' I250.
struct TLancamentoDoDiario {
    qint64 Numero = 0;
    QDate Data;
    QString Indicador;  // "E" for a closing entry, else "N"
    qint64 Valor = 0;   // the sum of its debit lines
    std::vector<TPartidaDoDiario> Partidas;
};
// One entry per number, in number order, each with all its lines once. An entry whose lines
// carry two dates or two closing flags takes those of its first line and is listed. An entry
// without a debit line has no I200, as before.
std::vector<TLancamentoDoDiario> LancamentosDoDiario(const std::vector<TPartidaDoDiario> &partidas, QStringList &ocorrencias);

}
