#pragma once
// The posting engine: an entry's lines built in a work area of the LCBA2 layout whose changes stay
// in the client cache, merged, rescaled, split by works and checked, then written in one order
// (header, its number and the plan of its date on every line, the lines in one batch). The engine
// never opens, commits or rolls back a transaction: the window that posts holds one.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TCompilador;

namespace db {
class Connection;
class Dataset;
}

namespace ctb {

constexpr double kTolerancia = 0.0000004;

// The rule and template errors met while an entry is built: collected, never shown from inside
// the transaction; the window shows them once after its rollback or commit. While one lives it
// is the one the engine writes to; without one the errors are dropped. One made inside another
// hands what it collected on to that one when it ends.
class TErrosDoLancamento {
public:
    TErrosDoLancamento();
    ~TErrosDoLancamento();
    TErrosDoLancamento(const TErrosDoLancamento &) = delete;
    TErrosDoLancamento &operator=(const TErrosDoLancamento &) = delete;
    const QStringList &Erros() const { return erros_; }
    // The errors as one text, each once, in the order met.
    QString Texto() const { return erros_.join(u'\n'); }
    static void Registrar(const QString &erro);
    // Made inside another collector, which will show what this one collects.
    bool Aninhado() const { return anterior_ != nullptr; }

private:
    QStringList erros_;
    TErrosDoLancamento *anterior_;
};

// A run of many postings (an automatic settlement, a batch of entries): while one lives, the plan
// in force at each date, the accounts found in each plan and the undefined-account marker are read
// once for the run rather than once an entry. Open it inside
// the run's transaction, so nothing read is older than the entries it checks; without one
// every posting reads them again.
class TLoteDeLancamentos {
public:
    TLoteDeLancamentos();
    ~TLoteDeLancamentos();
    TLoteDeLancamentos(const TLoteDeLancamentos &) = delete;
    TLoteDeLancamentos &operator=(const TLoteDeLancamentos &) = delete;
    struct Dados;

private:
    Dados *d_;
    bool proprio_; // false inside another run, whose data serves
};

// The work area of one posting call: the header dataset (posted at once) and the lines dataset
// (batch: appended and edited lines stay in the cache until applied), both on the company
// connection and opened empty.
class TMDContabilizacao {
public:
    explicit TMDContabilizacao(db::Connection &empresa);
    ~TMDContabilizacao();
    TMDContabilizacao(const TMDContabilizacao &) = delete;
    TMDContabilizacao &operator=(const TMDContabilizacao &) = delete;
    db::Dataset &qryLcba2Hdr;
    db::Dataset &qryLcba2;
    struct Dados;

private:
    Dados *d_;
};

// What the header of an entry holds; a key of 0 is none.
struct TCabecalhoDoLancamento {
    QDate Data;
    QString Filial;
    int SCP = 0;
    QString Tipo;
    int ChaveDocrec = 0, ChaveDocpag = 0, ChaveDocrecvc = 0, ChaveDocpagvc = 0, ChaveDiario = 0;
    QString Origem; // the operation that wrote it, when it keeps its own entries apart
};

// One element of a works split: the works number, its value and its share of the whole.
struct TObra {
    int Obra = 0;
    double Valor = 0;
    double Parcela = 0;
};

// What every provision builder of a document shares: the document's history evaluator, the
// provision template of its side (unevaluated: each line evaluates it), the value every split is
// scaled by (VALORLCTO) and the person, raising when the document names none.
struct TQuadroDaProvisao {
    explicit TQuadroDaProvisao(db::Dataset &documento);
    ~TQuadroDaProvisao();
    TQuadroDaProvisao(const TQuadroDaProvisao &) = delete;
    TQuadroDaProvisao &operator=(const TQuadroDaProvisao &) = delete;
    db::Dataset &Documento;
    bool Receber = false;
    TCompilador *Compilador = nullptr;
    QString Historico;
    double Base = 0;
    int Cadastro = 0;
};

class TContabilizacao {
public:
    // The undefined-account marker: the company's account mask without its dots; raises
    // "Máscara do Plano de Contas não está definida" when that leaves nothing.
    static QString ContaIndefinida();
    static QString ObterContaOuIndefinida(const QString &conta);
    // True when the dataset reads DOCREC or one of its detail tables; `tabela` gets the name.
    static bool EhDocumentoAReceber(db::Dataset &d, QString *tabela = nullptr);

    static void LancarDiferencaNaUltimaLinha(double diferenca, db::Dataset &linhas);

    // Works: the row's own works number, else the remembered document's (`documento` becomes the
    // remembered one); 0 when no document was ever given.
    static int ObterObra(db::Dataset *linha, db::Dataset *documento);
    static std::vector<TObra> CriarListaObras(db::Dataset *linhasCC, db::Dataset &documento);
    // Splits the current line by the list, the rounding rest on the last line written.
    static void DistribuirPorObra(const std::vector<TObra> &obras, db::Dataset &linhas);
    static void AtribuirObra(db::Dataset &linhas, int obra);
    // Forgets the remembered document (a document's window closing).
    static void EsquecerDocumento(const db::Dataset *documento);

    // One line per side, account, cost centre, person and works, keeping the first line's
    // history, note and kind. Raises on a failure (the lines may then be partly merged).
    static void Agrupar(db::Dataset &linhas);
    // Both sides brought to `total` in proportion, the rounding rest on each side's first line.
    static void AjustarValorTotal(db::Dataset &linhas, double total);
    // The settlement's check: both sides above zero and equal (any side not "D" counts as credit).
    static void VerificarTotaisLancamento(db::Dataset &linhas);
    // The check before every write: a side that is "D" or "C", a value not negative, an account
    // that is neither empty nor the undefined marker and is an active analytic account of the plan
    // in force at `data` (the working plan without a date); debits equal to credits and, when
    // asked, to `total`. The refusal tells where the line's kind has its account corrected.
    static void ValidarLancamento(db::Dataset &linhas, const QDate &data, double total, bool conferirTotal);
    // The plan in force at the date on every line (the working plan without a date); raises
    // "Não há plano de contas em vigor em dd/mm/aaaa" when no plan covers the date.
    static void AtribuirNUMPLC(db::Dataset &linhas, const QDate &data);
    static int PlanoNaData(const QDate &data);

    // Writes an entry in the one order: the lines checked at the header's date, the header
    // posted and its number read back, number and plan stamped on every line, the lines applied
    // in one batch. `linhas` is the work area's own or the caller's of the same layout. Returns
    // NUMLCT.
    static int GravarLancamento(TMDContabilizacao &area, const TCabecalhoDoLancamento &cabecalho, db::Dataset &linhas,
                                double total, bool conferirTotal);

    // Posting rules: 0 a fixed account, 1 a mask whose first run of "?" takes the accounting
    // code (CODCONT) of the related row, 2 an expression in brackets over the key variable and
    // `Código`.
    static int ClassificarRegra(const QString &regra);
    // The account of a rule; the related row is the one of `tabela` whose `colunaChave` is `chave`.
    // An expression that fails or gives no text is reported to the entry's errors and gives
    // what it gave (empty after an error).
    static QString ResolverConta(const QString &regra, const QString &chave, const QString &tabela, const QString &colunaChave,
                                 const QString &variavel);
    // The person of a document: CLIENTE of a receivable, FORNECEDOR of a payable.
    static int ObterNumeroCadastro(db::Dataset &documento);
    // A person's line: merged into the current line of the same account and side (and works).
    static void AdicionarLinhaLancamento(TCompilador *compilador, const QString &historico, db::Dataset &linhas, double valor,
                                         const QString &contaPadrao, const QString &regraDoCadastro, const QString &centroDeCusto,
                                         bool credito, int obra);
    // The person's own account, on a line of its own.
    static void LancarContaDoCadastro(TCompilador *compilador, const QString &historico, db::Dataset &linhas, double valor,
                                      bool fornecedor, int cadastro, const QString &centroDeCusto, bool credito);
    // The person's account split over cost-centre rows (CONTACC, VALOR, Obra), the rest on the last.
    static void LancarContaDoCadastroPorCC(TCompilador *compilador, const QString &historico, db::Dataset &linhasCC,
                                           db::Dataset &linhas, double valor, double total, bool fornecedor, int cadastro,
                                           bool credito);
    // The supplier's advance account (FORNEC.CODCTAAdiantamento) split the same way.
    static void LancarAdiantamentoPorCC(TCompilador *compilador, const QString &historico, db::Dataset &linhasCC,
                                        db::Dataset &linhas, double valor, double total, int fornecedor, bool credito);
    // A category's line: merged into the current line of the same account, side, cost centre
    // (when entries carry cost centres) and works.
    static void LancarContaDaCategoria(TCompilador *compilador, const QString &historico, db::Dataset &linhas, double valor,
                                       const QString &categoria, const QString &centroDeCusto, bool credito, const QString &tipo,
                                       int obra, int cadastro);
    // A category's account split over cost-centre rows, the rest on the last line.
    static void LancarValorPorCC(TCompilador *compilador, const QString &historico, const QString &categoria, db::Dataset &linhasCC,
                                 db::Dataset &linhas, double valor, double total, bool credito, const QString &tipo, int cadastro);

    // The category side split by category and cost centre: each untied cost-centre row takes
    // each category's share of it, a row tied to a category all of its value on it.
    // With a distribution master whose current row is the pair's category and cost centre, the
    // pair's amount goes over the distribution rows as far as they fit in it, the rest on the pair.
    static void ContabilizarCategoriasCCs(TCompilador *compilador, const QString &historico, db::Dataset &categorias,
                                          db::Dataset &linhasCC, db::Dataset &linhas, double valor, double total, bool credito,
                                          db::Dataset *mestre = nullptr, db::Dataset *distribuicao = nullptr);
    // The person's provision flag: false only when the person's customer (or supplier) row says
    // "N" to [Contabilizar Provisão].
    static bool ContabilizaProvisao(bool cliente, int cadastro);

    // The lines of a settlement (the row of DOCREC, DOCPAG or their instalments): the bank's,
    // withholdings, the person's (or the categories' when the person posts no provisions) and,
    // at face value, the addition, discount and other values. Category and cost-centre rows are
    // read when not given.
    static void GerarLancamentosQuitacao(db::Dataset &quitacao, db::Dataset &linhas, int banco, db::Dataset *categorias,
                                         db::Dataset *linhasCC, double tributos, double csll, double cofins, double pis,
                                         const QString &categoriaTributos, const QString &categoriaCSLL,
                                         const QString &categoriaCOFINS, const QString &categoriaPIS);
    // Writes the entry of a settled row ("Quitação", linked to the document or instalment);
    // `linhas` are the reviewed lines, or none for the engine to build them. A row that is not
    // settled is refused; one of no value writes nothing (0). Returns NUMLCT.
    static int ContabilizarQuitacao(db::Dataset &quitacao, int banco, db::Dataset *linhas, double tributos = 0, double csll = 0,
                                    double cofins = 0, double pis = 0, const QString &categoriaTributos = {},
                                    const QString &categoriaCSLL = {}, const QString &categoriaCOFINS = {},
                                    const QString &categoriaPIS = {});
    // A receivable discounted at a bank: the receipt of the discount, its write-off when the
    // customer pays the bank and its charge-back through a payable (`doRecebivel`: the history of
    // the discounted receivable rather than the payable's).
    static void GerarLancamentosRecebimentoDup(db::Dataset &quitacao, db::Dataset &linhas, int banco, double retido);
    static void GerarLancamentosBaixaDup(db::Dataset &quitacao, db::Dataset &linhas, int banco, double csll, double cofins, double pis,
                                         const QString &categoriaCSLL, const QString &categoriaCOFINS, const QString &categoriaPIS);
    static void GerarLancamentosEstornoDup(db::Dataset &quitacao, db::Dataset &linhas, bool doRecebivel, int banco);
    // Their entries ("Quitação"); the receipt needs the row settled ("Q"), the write-off written
    // off ("B"). Return NUMLCT.
    static int ContabilizarDescontoRecebimento(db::Dataset &desconto, int banco, db::Dataset *linhas, double retido = 0);
    static int ContabilizarDescontoBaixa(db::Dataset &desconto, int banco, db::Dataset *linhas, double csll = 0, double cofins = 0,
                                         double pis = 0, const QString &categoriaCSLL = {}, const QString &categoriaCOFINS = {},
                                         const QString &categoriaPIS = {});
    static int ContabilizarDescontoEstorno(db::Dataset &estorno, int banco, db::Dataset *linhas);

    // The branch's own lines: the member of that name (kMembrosDaFilial: "LancarICMSNaVenda" and
    // the others) at `valor` on the accounts and templates of `filial`; `obras` splits the line of
    // the member that is split by works. Raises for a member not in the table.
    static void LancarDaFilial(const QString &membro, TCompilador *compilador, db::Dataset &linhas, double valor, const QString &filial,
                               const std::vector<TObra> *obras = nullptr);
    // The compensation pair of a simple remittance; nothing when the branch has neither account.
    static void LancarSimplesRemessa(TCompilador *compilador, db::Dataset &linhas, double valor, const QString &filial, bool passivoDebito);
    // Stock moved between branches: the origin credited (stock, ICMS and IPI to collect), the
    // destination debited (stock, ICMS and IPI to recover); no ICMS where the branch takes none.
    static void LancarTransferenciaOrigem(TCompilador *compilador, db::Dataset &linhas, double icms, double ipi, double total,
                                          const QString &filial, const QString &centroDeCusto);
    static void LancarTransferenciaDestino(TCompilador *compilador, db::Dataset &linhas, double icms, double ipi, double total,
                                           const QString &filial, const QString &centroDeCusto);

    // The lines a settlement's review shows by its kind (kTiposDaRevisao: 1 a discount's receipt,
    // 2 its write-off, 3 its charge-back, 4 the charge-back with the discounted receivable's
    // history, any other an ordinary settlement), merged. An ordinary settlement takes the
    // category and cost-centre rows given (a document not yet saved holds its own), else reads them.
    struct TValoresDaRevisao {
        double Tributos = 0, CSLL = 0, COFINS = 0, PIS = 0;
        QString CategoriaTributos, CategoriaCSLL, CategoriaCOFINS, CategoriaPIS;
    };
    static void GerarLancamentosDaRevisao(int tipo, db::Dataset &quitacao, db::Dataset &linhas, int banco, const TValoresDaRevisao &v,
                                          db::Dataset *categorias = nullptr, db::Dataset *linhasCC = nullptr);

    // The participation partnership of a location; empty when the location has none.
    static QString ObterSCPDoLocal(const QString &local);

    // Histories: a new evaluator with the document's variables (the person and the bank account
    // given back); the caller owns it.
    static TCompilador *CriarCompiladorDocumento(db::Dataset &documento, int *cadastro = nullptr, int *banco = nullptr);
    // The same for one entry, shared: inside a run the run's one evaluator with every variable set
    // anew for this document (making and dropping one an entry is most of what a template that is
    // empty costs), outside a run a new one.
    static std::shared_ptr<TCompilador> CompiladorDoDocumento(db::Dataset &documento, int *cadastro = nullptr, int *banco = nullptr);
    // The template's text: empty for an empty template, the template itself without an evaluator.
    // An error, or a value that is not text, is reported to the entry's errors.
    static QString AvaliarHistorico(TCompilador *compilador, const QString &historico);
    // The editor's check of a template: every number bound to 1 and every text to "X"; raises
    // "Expressão não é válida" unless it gives text.
    static void ValidarHistorico(const QString &historico);

    // The entry of a bank movement (DIARIO: NUMLAN, CODCONTA, D_C, VALOR, CODDOC, HISTORICO,
    // FAVORECIDO): the bank line and, on the other side, a line per category row (CONTAEV,
    // VALEVE), or for a transfer (`destino` above 0) the destination's line; a transfer posted by
    // partnership gives a second entry balanced through each account's contribution account.
    static void ContabilizarLancamentoBancario(db::Dataset &movimento, db::Dataset &linhas, db::Dataset *categorias,
                                               db::Dataset &linhasDestino, int destino);
    static TCompilador *CriarCompiladorLancamentoBancario(db::Dataset &movimento);
    static void LancarBancoMB(TCompilador *compilador, db::Dataset &movimento, db::Dataset &linhas);
    static void LancarBancoDestinoMB(TCompilador *compilador, db::Dataset &movimento, db::Dataset &linhas, int destino);
    static void LancarCategoriaMB(TCompilador *compilador, db::Dataset &movimento, db::Dataset &linhas, double valor,
                                  const QString &categoria);
    // The contribution line of the movement's own account (`conta` 0 or less) or of `conta`.
    static void LancarAporteMB(TCompilador *compilador, db::Dataset &movimento, db::Dataset &linhas, int conta);
};

}
