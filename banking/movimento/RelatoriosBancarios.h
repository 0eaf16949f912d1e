#pragma once
// The bank's reports: the statement, the reconciliation report, the synthetic and analytic
// movement and the funds bulletin. Each report's figures are computed here, once, in the same
// rows its built-in model prints, so a stored model and the tests read the same numbers. The
// running balances follow the one direction rule of the movement: "E" and "C" add, anything
// else takes away.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

// The texts of the documents an entry settled (with every entry of its cheque group when
// `numchq` is set): "CODDOC NUMDOC SERDOC nºi NUMINT de|a NOMECAD (NUMCAD)" and then, with
// `comConta`, a line "Conta: history; observation", else a space and the history. Distinct,
// in the order found.
QStringList TextosDeQuitacao(int numlan, int numchq, bool comConta);
// The entry's history with the documents it settled ("<history>: <first>; <second>"), or an
// empty text when it settled none.
QString MontarHistoricoLancamento(int numlan, int numchq);

// One line of a statement or of the reconciliation report.
struct TLinhaDeExtratoBancario {
    QDate Data;
    int Numlan = 0; // 0 on a grouped cheque
    QString Coddoc, Numdoc, Historico, DC, Ticado;
    // the means of settlement the database names for an entry alone (the statement's); empty on a group
    QString Forma;
    int Numchq = 0;
    double Valor = 0, Saldo = 0;
    bool UltimaDoDia = false; // the day's balance prints after it
};

struct TSecaoDeExtrato {
    std::vector<TLinhaDeExtratoBancario> Linhas;
    double SaldoInicial = 0, Entradas = 0, Saidas = 0, SaldoFinal = 0;
};

// The statement of `conta` from `de` to `ate` (no upper limit when invalid): the opening balance
// of the day before (the reconciled one with `soConciliados`), every entry or cheque group in
// date order with the balance after it.
TSecaoDeExtrato CalcularExtratoBancario(int conta, const QDate &de, const QDate &ate, bool soConciliados);
// The same with each line's history as the statement prints it: its own (or "Pagamento " /
// "Recebimento " when empty) and the documents it settled, each with its categories and cost
// centres, and each entry's means of settlement; read for all the lines at once.
TSecaoDeExtrato ExtratoBancarioComHistoricos(int conta, const QDate &de, const QDate &ate, bool soConciliados);

// The reconciliation report: the reconciled entries of the period from the reconciled balance,
// then the others up to `ateNaoConciliados`, continuing the balance.
struct TRelatorioDeConciliacaoCalculado {
    TSecaoDeExtrato Conciliados, NaoConciliados;
};
TRelatorioDeConciliacaoCalculado CalcularRelatorioConciliacao(int conta, const QDate &de, const QDate &ate, const QDate &ateNaoConciliados);

// One account of the synthetic movement; accounts without balance and movement are left out.
struct TLinhaDoMovimentoSintetico {
    int Conta = 0;
    QString Instituicao;
    double LimiteChequeEspecial = 0, LimiteContaGarantida = 0;
    double SaldoInicial = 0, Entradas = 0, Saidas = 0, SaldoFinal = 0;
};
struct TMovimentoSintetico {
    std::vector<TLinhaDoMovimentoSintetico> Contas;
    double LimiteChequeEspecial = 0, LimiteContaGarantida = 0, SaldoInicial = 0, Entradas = 0, Saidas = 0, SaldoFinal = 0;
};
// `contas`: only those accounts (the options' filter); none given, every account.
TMovimentoSintetico CalcularMovimentoSintetico(const QDate &de, const QDate &ate, bool soConciliados,
                                               const std::optional<QList<int>> &contas = std::nullopt);

// One line of the day's movement of an account (analytic movement and bulletin).
struct TLinhaDeMovimentoDoDia {
    int Numlan = 0; // 0 on a cheque group
    QString Historico, Documento, DC;
    double Entrada = 0, Saida = 0;
};

// The analytic movement (the daily cash sheet) of one account.
struct TMovimentoAnalitico {
    QString Banco, Nome, Conta;
    std::vector<TLinhaDeMovimentoDoDia> Linhas;
    double SaldoAnterior = 0, Entradas = 0, Saidas = 0, SaldoAtual = 0, TotalEntradas = 0, TotalSaidas = 0;
    double Vales = 0, Dinheiro = 0, Cheques = 0, Outros = 0, TotalContado = 0;
};
TMovimentoAnalitico CalcularMovimentoAnalitico(int conta, const QDate &dia, double vales, double dinheiro, double cheques, double outros);

// The funds bulletin of one day: every account's lines (exits first) and the summary.
struct TContaDoBoletim {
    int Banco = 0;
    QString Nome, Conta;
    std::vector<TLinhaDeMovimentoDoDia> Linhas;
    double Entradas = 0, Saidas = 0;
};
struct TResumoDoBoletim {
    int Banco = 0;
    QString Nome, Conta;
    double SaldoAnterior = 0, Entradas = 0, Saidas = 0, SaldoAtual = 0;
};
struct TBoletimCalculado {
    std::vector<TContaDoBoletim> Contas;
    std::vector<TResumoDoBoletim> Resumo;
};
// `contas`: only those accounts (the options' filter); none given, every account.
TBoletimCalculado CalcularBoletimFundosBancarios(const QDate &dia, bool resumoSoComMovimento,
                                                 const std::optional<QList<int>> &contas = std::nullopt);

// The windows. Each keeps its options between uses and refuses an account outside the
// operator's restriction.
class TRelatorioBancario : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioBancario(QWidget *dono, const QString &nome, const QString &titulo, std::unique_ptr<TSolicitante> solicitante);
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override { return {}; }
    // the rows are computed: a filter chooses the accounts (ContasDoFiltro), not the lines
    void AplicarFiltroNaQueryPrincipal() override {}
    void FecharDataSets() override;

protected:
    QWidget *painel_ = nullptr;
    class QGridLayout *grade_ = nullptr;
    QLineEdit *CampoDeConta(int linha, const QString &rotulo);
    QDateEdit *CampoDeData(int linha, const QString &rotulo, const QString &nome);
    QLineEdit *CampoDeValor(int linha, const QString &rotulo, const QString &nome);
    // the account typed, checked against the operator's restriction
    int ContaEscolhida() const;
    QString NomeDaConta() const;
    // The framework's filter over the account fields of `Campos` (`sql`, opened on no row),
    // shown again on the options page.
    void FiltroDeContas(const QString &sql);
    // The accounts that filter selects; none when it is ignored or empty.
    std::optional<QList<int>> ContasDoFiltro();
    // Nothing to report: the operator's question, as over an empty main query; No ends the run.
    static void ConfirmarSemRegistros(bool vazio);
    QLineEdit *edtConta_ = nullptr;
    QLineEdit *edtNomeConta_ = nullptr;
};

// A data form filled from computed rows: one local dataset per band.
class TVisualizacaoBancaria : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TVisualizacaoBancaria(QWidget *dono, const QString &nome);
    db::Dataset Linhas{QStringLiteral("Linhas")};
    db::Dataset Resumo{QStringLiteral("Resumo")};
};

class TExtratoBancario : public TRelatorioBancario {
    Q_OBJECT
public:
    explicit TExtratoBancario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtConta = nullptr;
    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QRadioButton *rbConciliados = nullptr, *rbTodos = nullptr;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

class TRelatorioConciliacao : public TRelatorioBancario {
    Q_OBJECT
public:
    explicit TRelatorioConciliacao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtConta = nullptr;
    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QCheckBox *cbxNaoConciliadosAteDataFinal = nullptr;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

class TMovimentoBancoPeriodo : public TRelatorioBancario {
    Q_OBJECT
public:
    explicit TMovimentoBancoPeriodo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtDataDe = nullptr, *edtDataAte = nullptr;
    QRadioButton *rbConciliados = nullptr, *rbTodos = nullptr;
    QString ObterDescricaoDoFiltro() override { return TRelatorioFrp::ObterDescricaoDoFiltro(); }
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

class TRelatorioMovimentoDeCaixa : public TRelatorioBancario {
    Q_OBJECT
public:
    explicit TRelatorioMovimentoDeCaixa(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtData = nullptr;
    QLineEdit *edtConta = nullptr, *edtVales = nullptr, *edtDinheiro = nullptr, *edtCheques = nullptr, *edtOutros = nullptr;
    QString DescricaoDasOpcoes() override { return {}; }
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    // the six options, kept in Opções under "RelatorioMovimentoDeCaixa"
    void GuardarOpcoes();
    void RestaurarOpcoes();
};

class TRelatorioBoletimFundosBancarios : public TRelatorioBancario {
    Q_OBJECT
public:
    explicit TRelatorioBoletimFundosBancarios(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtData = nullptr;
    QCheckBox *cbxSoComMovimento = nullptr;
    QString ObterDescricaoDoFiltro() override { return TRelatorioFrp::ObterDescricaoDoFiltro(); }
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

void AbrirExtratoBancario(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioConciliacao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirMovimentoBancoPeriodo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioMovimentoDeCaixa(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioBoletimFundosBancarios(std::unique_ptr<TSolicitante> solicitante = {});
