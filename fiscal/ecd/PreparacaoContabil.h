#pragma once
// What every accounting-book file reads of the journal, apart from its layout: the company
// database's accounting functions as C++ (one signature per form the generators call them in,
// every account at once where a generator reads them all), and the one preparation the books
// share: the cost centres' filter, the walk of the months under one plan, the period's lines in a
// table of the run's own connection, the month-by-month accumulation of the analytic accounts and
// the signatories.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace fiscal::ecd {

// The progress of a run: a phase's text, the items of a long step; Item may end the run with
// the silent abort when the operator cancels.
class TAcompanhamentoECD {
public:
    virtual ~TAcompanhamentoECD() = default;
    virtual void Fase(const QString &) {}
    virtual void Preparar(int /*percentual*/, int /*quantidade*/) {}
    virtual void Item() {}
    // A line listed for the operator to follow the run; it is no occurrence of the file.
    virtual void Informacao(const QString &) {}
};

// A month of the book: its first and last day inside the period and the plan of its last day.
struct TMesECD {
    QDate Ini, Fim;
    int Plano = 0;
};

// An account of the period's plan, as the chart and the levels give it.
struct TContaECD {
    QString Codigo, Descricao, Natureza, Tipo, NaturezaSped, NaturezaManad, Referencial, ReferencialFCONT, Superior, Correlata, GrupoSubConta;
    int Nivel = 0;
    bool Analitica() const { return Tipo == u"A"; }
};

// One month's line of an analytic account, amounts in cents, signed where kept.
struct TSaldoDoMes {
    int Mes = 0;
    QString Conta;
    qint64 Saldo = 0, Debitos = 0, Creditos = 0, SaldoFinal = 0;
    QString Sit, SitFinal;
};

// The months from the first day to the last, each cut to the period; raises when the last day
// is before the first.
std::vector<TMesECD> MesesDoPeriodo(const QDate &inicio, const QDate &fim);

// "D" for a debit balance, "C" for a credit one, the account's nature for nothing.
QString LadoDoSaldo(qint64 centavos, const QString &natureza);

// What a journal line's history is made of: the entry's kind, the line's own history and person,
// the document the entry accounts for (its history and number) and the bank entry that paid it.
struct TPartesDoHistorico {
    QString Tipo, Historico, Nome;
    QString HistoricoDoDocumento, Documento;
    QString DocumentoBancario, DocumentoBancarioPorExtenso;
};

// A journal line's history: an ordinary entry's own ("Histórico não informado" without one);
// another kind tells the kind, " ref a " and the document's history, the line's and the document's
// number; " de " and the person when it names one; " ATRÁVES DE " and the bank document.
QString HistoricoDaLinha(const TPartesDoHistorico &partes);
// The same from a row of the run's journal table.
QString HistoricoDaLinha(const db::Dataset &linha);

// The occurrence of a text whose "|" was written as "/".
QString BarraTrocada(const QString &registro, const QString &campo);

// The level and the parent of an account in a plan.
struct TNivelDaConta {
    int Nivel = 0;
    QString Pai;
};

// The lines a book reads: those of its partnership (0: the company's own, also those without
// one) and, with a list of cost centres, only theirs; no list is the whole company.
struct TRecorteContabil {
    int SCP = 0;
    std::optional<QStringList> CentrosDeCusto;
};

// The accounting functions of the company database. Balances are signed cents, debit positive;
// a plan of 0 is the plan of the day after the date (the day the balance opens in).
class TFuncoesContabeis {
public:
    explicit TFuncoesContabeis(db::Connection &conexao, TRecorteContabil recorte = {});

    // dbo.ObterNUMPLC(data): the plan valid at the date (0 when none).
    int ObterNumeroPlano(const QDate &data) const;
    // dbo.ObterNivelContaContabil(conta, plano): its first row.
    TNivelDaConta ObterNivelContaContabil(const QString &conta, int plano) const;
    // dbo.FSaldoContaContabil(conta, data): an account's balance at the close of the day over the
    // whole company; a synthetic account sums the accounts under its code.
    qint64 SaldoContaContabil(const QString &conta, const QDate &data) const;
    // The same for every account of the plan at once.
    std::map<QString, qint64> SaldosContaContabil(const QDate &data, int plano = 0) const;
    // dbo.FSaldoContaContabilParaContaDeResultado(conta, data) and (conta, data, plano): before
    // that day's closing entries.
    qint64 SaldoContaContabilParaContaDeResultado(const QString &conta, const QDate &data) const;
    qint64 SaldoContaContabilParaContaDeResultado(const QString &conta, const QDate &data, int plano) const;
    // dbo.ListaSaldoContabilPorListaDeCC over the listed cost centres, every account at once:
    // kinds 'T' and 'F' opening balances, 'B' the balance sheet's (all three at the close of the
    // day), 'R' the result accounts' before that day's closing entries.
    std::map<QString, qint64> ListaSaldoContabilPorListaDeCC(const QDate &data, const QStringList &centros, QChar tipo) const;
    std::map<QString, qint64> ListaSaldoContabilPorListaDeCC(const QDate &data, int plano, const QStringList &centros, QChar tipo) const;
    // the three-argument form: opening balances
    std::map<QString, qint64> ListaSaldoContabilPorListaDeCC(const QDate &data, int plano, const QStringList &centros) const;
    // The balances of the run's own lines: the whole company or its cost centres, as the cut says.
    std::map<QString, qint64> Saldos(const QDate &data, int plano, bool antesDoEncerramento) const;
    // dbo.FLctoContabilComCentroDeCusto(inicio, fim) into `tabela`, a table this call creates: the
    // plan's lines of the period, one per journal line, with Data, NUMLCT, ID, A02_CODCTA,
    // A02_VALOR, A02_D_C ('D'/'C'), A02_HISTOR, CONTACC, SCP, Fechamento ('S'/'N'), Tipo,
    // NUMCAD, NOMECAD, the accounted document's HistoricoDoc and NumeroDoc, and the bank entry's
    // CodigoBancario and NumeroBancario.
    void LctoContabilComCentroDeCusto(const QString &tabela, const QDate &inicio, const QDate &fim, int plano) const;
    // The lines' condition on "l" (LCBA2) and "h" (LCBA2Hdr), with its values.
    QString CondicaoDasLinhas() const;
    QVariantMap ValoresDasLinhas() const;

    const TRecorteContabil &Recorte() const { return recorte_; }

private:
    std::map<QString, qint64> SaldosComRecorte(const QDate &data, int plano, const TRecorteContabil &recorte, bool antesDoEncerramento) const;
    int PlanoDoSaldo(const QDate &data, int plano) const;

    db::Connection &conexao_;
    TRecorteContabil recorte_;
};

// The company as the files name it (PEMPRESA's columns in upper case, its city's "IBGE" code, the
// first branch's municipal registration "IM"), the day the plan opens and its mask.
struct TCabecalhoContabil {
    QHash<QString, QVariant> Empresa;
    QDate DataDoPlano;
    QString Mascara;
    QString Campo(const char *coluna) const { return Empresa.value(QString::fromUtf8(coluna).toUpper()).toString(); }
};

// A journal line of the run as the ledgers write it: its counterpart (the entry's one line on the
// other side; with several, the one of equal value), "E" for a closing entry (its flag, or an
// account of `Resultado` 'S' among its lines), its history.
struct TLinhaDoRazaoContabil {
    QDate Data;
    QString Conta, Centro, ContraPartida, Lado, Indicador, Historico;
    qint64 Valor = 0, Numero = 0;
};

// A signatory as the registrations hold it.
struct TSignatarioContabil {
    QString Nome, CpfCnpj, Email, Telefone, Fax, Endereco, Numero, Complemento, Bairro, CEP, Estado;
};
// A CPF or CNPJ by its digits: "11.222.333/0001-81" is "11222333000181", never cut.
QString DigitosDoDocumento(const QString &cpfCnpj);

// The preparation every book shares, over one connection: the filter and its cost centres, the
// months under one plan, the period's lines in a numbered table of the connection (dropped with
// the preparation, also when the run fails), the walk of the months and the signatories.
class TPreparacaoContabil {
public:
    TPreparacaoContabil(db::Connection &conexao, const QDate &inicio, const QDate &fim, const QString &filtroCC, int scp = 0,
                        TAcompanhamentoECD *acompanhamento = nullptr);
    ~TPreparacaoContabil();
    TPreparacaoContabil(const TPreparacaoContabil &) = delete;
    TPreparacaoContabil &operator=(const TPreparacaoContabil &) = delete;

    // The filter's cost centres through MontarFiltroSQL (typed values as parameters), the months
    // and their plans; raises on a last day before the first and on a period over two plans
    // ("Plano de contas de todo o período deve ser o mesmo").
    void Preparar();
    // The period's lines into the run's table.
    void LerLancamentos();
    // The analytic accounts' month lines from their opening balances and the month movement of
    // one grouped read of the run's table; an account without balance or movement in a month has
    // no line. Each month whose closing balances do not sum to nothing is one occurrence.
    std::vector<TSaldoDoMes> Acumular(const std::vector<TContaECD> &contas, const std::map<QString, qint64> &abertura,
                                      QStringList &ocorrencias) const;
    // The same over periods of one's own (one after the other from the first day: the year, its
    // quarters), with the check of the debits against the credits when asked and a look at each
    // line as it is made.
    std::vector<TSaldoDoMes> Acumular(const std::vector<TMesECD> &periodos, const std::vector<TContaECD> &contas,
                                      const std::map<QString, qint64> &abertura, QStringList &ocorrencias, bool conferirMovimento,
                                      const std::function<void(const TSaldoDoMes &)> &aCadaLinha = {}) const;
    // The company and the plan's opening day and mask; the plan's accounts in code order, each
    // with its level and its parent.
    TCabecalhoContabil LerCabecalho() const;
    std::vector<TContaECD> LerPlanoDeContas() const;
    // The same of another plan (a closing date's own), and a plan's mask (the company's when the
    // plan has none).
    std::vector<TContaECD> LerPlanoDeContas(int plano) const;
    QString MascaraDoPlano(int plano) const;
    // The run's journal lines by date, entry and line, each entry's lines read whole once.
    std::vector<TLinhaDoRazaoContabil> LerRazao() const;
    // A registration by its number as typed: raises when it is not a number, none when not registered.
    std::optional<TSignatarioContabil> Signatario(const QString &numero, const char *quem) const;
    void ApagarTabelasDeTrabalho();

    const TFuncoesContabeis &Funcoes() const { return *funcoes_; }
    const std::vector<TMesECD> &Meses() const { return meses_; }
    int Plano() const { return plano_; }
    // The cost centres' group: the filter as typed, or "Vazio".
    QString GrupoCC() const;
    // The filter's cost centres in code order; none without a filter.
    const std::optional<QStringList> &CentrosDeCusto() const { return centros_; }
    const QString &TabelaDeLancamentos() const { return lancamentos_; }
    const QDate &Inicio() const { return inicio_; }
    const QDate &Fim() const { return fim_; }

private:
    db::Connection &conexao_;
    QDate inicio_, fim_;
    QString filtro_;
    int scp_;
    TAcompanhamentoECD *acompanhamento_;
    TAcompanhamentoECD semAcompanhamento_;
    std::optional<TFuncoesContabeis> funcoes_;
    std::optional<QStringList> centros_;
    std::vector<TMesECD> meses_;
    int plano_ = 0;
    QString lancamentos_;
    QStringList tabelasCriadas_;
};

}
