#pragma once
// Charges generated in batch: one receivable copied from a template for every selected person
// and every month from the template's emission month up to a final month. No widgets here: a
// window fills the template and the options, and follows the run through TAcompanhamentoDaCobranca.
#include "Sf/faturas/Faturas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace sf::faturas {

// A transfer between cost centres of the template (`DOCTRF`): the origin centre and category,
// its history, and the destinations (`doctrfds`: Conta = CONTACC, Categoria = CONTAEV).
struct TTransferenciaDoModelo {
    QString CONTACC, CONTAEV, HISTORICO;
    std::vector<TLinhaDeClassificacao> Destinos;
};

// The template typed in the window: its header and its classification, copied onto each charge.
struct TModeloDeCobranca {
    QString CODDOC, OPERACAO, HISTORICO, FILIAL, LOCAL, CODCONTA;
    QDate DATAEMI, DATAVENC;
    double VALORLCTO = 0;
    std::vector<TLinhaDeClassificacao> Categorias, Centros;  // Centros: Conta = CONTACC, Categoria = CONTAEV
    // Where the company transfers between cost centres: the template's transfers, copied (scaled
    // to each charge's value) while its classification is kept; otherwise the apportionment code
    // typed for the transfer spreads each charge's first cost centre by its table.
    std::vector<TTransferenciaDoModelo> Transferencias;
    QString RateioDaTransferencia;
};

struct TOpcoesDaCobranca {
    QString Classe;   // the register class (CLASSCAD)
    QString Numeros;  // "Só para estes números de cadastro": numbers, ranges "a:b", ";" between
    bool IgnorarClasse = false;
    bool VerificarDuplicidade = true;
    bool FixarEmissao = false;
    // "Fixar classificação": each charge takes the template's categories and cost centres; off,
    // the ones its person gives (the register's category, its or the place's cost centre).
    bool FixarClassificacao = true;
    // The company posts its documents' provisions: every charge gets the provision entry a typed
    // receivable of its kind gets (the student's by the formula its own, TOpcoesDaTurma).
    bool ContabilizarProvisao = false;
    QDate MesFinal;
    QString CodigoDaCobranca;
    QString Turma;  // the class code, kept in the batch register
    // `UsarTransfEntreCentroCusto`: the charges carry the template's transfers
    bool Transferencia = false;
};

struct TPessoaDaCobranca {
    int Numcad = 0;
    QString Nome;
};

// The persons of the class (unless ignored) whose numbers match the typed filter, by number;
// the typed numbers reach the statement only through the filter's checked values.
std::vector<TPessoaDaCobranca> SelecionarPessoas(db::Connection &geral, const TOpcoesDaCobranca &o);
inline constexpr const char *NenhumaPessoa =
    "Não foi selecionada nenhuma pessoa no cadastro, confira os campos após gerar para";

// The months after the emission month up to the final month; -1 when the final month is earlier.
int MesesDaCobranca(const QDate &emissao, const QDate &mesFinal);

inline constexpr const char *ValorNaoPositivo = "Valor menor ou igual a zero";
// "Documento a receber número … já foi gerado para esta pessoa"
QString DocumentoJaGerado(int numint);

// What a run tells and asks as it goes: the progress window, or a test.
class TAcompanhamentoDaCobranca {
public:
    virtual ~TAcompanhamentoDaCobranca() = default;
    virtual bool Cancelado() { return false; }
    // A person begins ("Início").
    virtual void Pessoa(const TPessoaDaCobranca &p) { (void)p; }
    // Inside a charge's transaction, after its rows are written: a test may fail here.
    virtual void Gravando(const TPessoaDaCobranca &p, int mes) { (void)p, (void)mes; }
    // A charge saved (numint > 0) or refused (the error).
    virtual void Documento(const TPessoaDaCobranca &p, int mes, int numint, const QString &erro) { (void)p, (void)mes, (void)numint, (void)erro; }
    // A monitor's payable saved or refused: told as a charge unless the window tells it apart.
    virtual void Pagamento(const TPessoaDaCobranca &p, int mes, int numint, const QString &erro) { Documento(p, mes, numint, erro); }
    // An enrolment charge saved or refused, likewise.
    virtual void Matricula(const TPessoaDaCobranca &p, int mes, int numint, const QString &erro) { Documento(p, mes, numint, erro); }
    // A document saved whose entry met a failing posting rule or history template (each error once).
    virtual void ErrosDoLancamento(const TPessoaDaCobranca &p, int mes, int numint, const QString &erros)
    {
        (void)p, (void)mes, (void)numint, (void)erros;
    }
};

struct TResultadoDaCobranca {
    int Gerados = 0, Falhas = 0;
    int ComErroNoLancamento = 0;  // saved, but a posting rule or template of their entry failed
    bool Cancelada = false;
    int Registro = 0;  // the batch register's id, 0 when none was written
    QList<int> Documentos;
    // The summary's warning: the documents refused, and those whose entry must be mended; empty
    // when there is neither.
    QString TextoDosErros() const;
};

// A service note's item, instalment and the ISS its customer withholds.
struct TItemDaNota {
    int NUMREF = 0;
    double QTDE = 0, VALOR = 0;
};
struct TParcelaDaNota {
    QDate DATAVENC;
    double VALOR = 0;
};
struct TISSDaNota {
    double VALORLCTO = 0;
    int FORNECEDOR = 0;
    QString CODDOC, HISTORICO, Categoria;
};

// A charge as the run hands it over to be saved: its header, its classification already spread
// over its value (the template's, or what its person gives) and the batch register's id.
struct TCopiaDaCobranca {
    int Cliente = 0;
    QString CODDOC, OPERACAO, HISTORICO, FILIAL, LOCAL, CODCONTA;
    QDate DATAEMI, DATAVENC;
    double Valor = 0;
    int Registro = 0;  // 0: no batch register
    std::vector<TLinhaDeClassificacao> Categorias, Centros;
    std::vector<TTransferenciaDoModelo> Transferencias;
    // "Fixar classificação": the template's classification, and its provision lines with it
    bool ClassificacaoFixada = false;
    // The class mode: the student the charge is for, what its provision entry balances to (the
    // value, plus the student's incentive and grants billed to no one on his own charge), and
    // the student's provision lines the run works out (their columns by name), when it posts them.
    QVariant Aluno;
    double ValorLiquido = 0;
    std::vector<QVariantMap> Provisao;
    // an enrolment fee: a plain receivable (kind 0), not a charge; a monitor's pay: a payable
    // (kind 0) to the student, Cliente its supplier
    bool Matricula = false, Pagamento = false;
    // a monthly service note: its items, its instalments moved by the month and its ISS withheld
    bool Nota = false;
    std::vector<TItemDaNota> Itens;
    std::vector<TParcelaDaNota> Parcelas;
    TISSDaNota ISS;
};

// Who writes a charge's document: the document editor's own save, so that every copy passes the
// checks a typed document passes. Called inside the charge's transaction, which its save joins;
// returns the document's internal number or throws the save's message. primeiro: the run's first
// charge saved so far (0 before it), the one the editor shows after each save.
class TGravadorDaCobranca {
public:
    virtual ~TGravadorDaCobranca() = default;
    virtual int Gravar(const TCopiaDaCobranca &c, int primeiro) = 0;
};

// Each charge in its own transaction: the receivable with the person, the dates of the template
// moved by the month (same day, clamped to the month's end), the template's value, its
// classification, and the batch register's id. A charge that fails rolls back alone and the run
// goes on; earlier charges stay. The batch register (charge code or class given) is written with
// the first charge saved, so a run that saves none leaves none.
// With a gravador the document, its classification, its transfers and its provision entry are
// the gravador's save; the run keeps the duplicate check and the register.
TResultadoDaCobranca GerarCobrancas(db::Connection &empresa, const TModeloDeCobranca &m, const TOpcoesDaCobranca &o,
                                    const std::vector<TPessoaDaCobranca> &pessoas, TAcompanhamentoDaCobranca &a,
                                    TGravadorDaCobranca *gravador = nullptr);

// --- Service notes in batch: the same output service note to many customers, monthly.

struct TModeloDeNota {
    TModeloDeCobranca Modelo;  // VALORLCTO the note's total
    std::vector<TItemDaNota> Itens;
    std::vector<TParcelaDaNota> Parcelas;
    // The ISS the customer withholds, as the template's withholding row has it (its value, the
    // collector, the document code and the category): each note's save writes its own payable,
    // linked as a typed note's, due by the ISS rule from that note's emission.
    using TISSDaNota = faturas::TISSDaNota;
    TISSDaNota ISS;
};
// The ISS of a note emitted on `emissao`: the 5th of the next month, or the next business day.
QDate VencimentoDoISS(const QDate &emissao);
// "Documento número … já foi gerado para esta pessoa"
QString NotaJaGerada(int numint);
// One note per customer and month, each in its own transaction, with its items, its instalments
// moved by the month and its classification; no batch register. Each note, its items,
// instalments, ISS payable and provision entry are the gravador's save: the document editor's.
TResultadoDaCobranca GerarNotasDeServico(db::Connection &empresa, const TModeloDeNota &n, const TOpcoesDaCobranca &o,
                                         const std::vector<TPessoaDaCobranca> &pessoas, TAcompanhamentoDaCobranca &a,
                                         TGravadorDaCobranca &gravador);

// --- The class mode: the students of a class.

// A group of the "Parâmetros" tab: the document its charges are made with.
struct TGrupoDaTurma {
    QString CODDOC, OPERACAO, HISTORICO, CODCONTA, Categoria;
};
struct TOpcoesDaTurma {
    QString Turma;              // the class code
    bool Formula = false;       // "Calcular conforme fórmula definida para a turma"
    bool GerarMatricula = false;
    QString CentroDeCusto;      // the single cost centre
    TGrupoDaTurma Matricula;
    TGrupoDaTurma Monitoria;  // "Pagamento monitoria": the student's monthly payable
    QString CategoriaDA, CategoriaSeguro, ContraPartidaBC;
    // Accounting integrated: the student's own charge by the formula gets its provision entry,
    // its lines' categories found by their captions ("Bolsa família:", …) in the parameters.
    bool Provisao = false;
    std::vector<std::pair<QString, QString>> CategoriasDaProvisao;
    QString CategoriaDaProvisao(const QString &rotulo) const;
};
// "Documento a pagar número … já foi gerado para esta pessoa"
QString PagamentoJaGerado(int numint);
// The class's students, by number.
std::vector<TPessoaDaCobranca> SelecionarAlunos(db::Connection &empresa, db::Connection &geral, const QString &turma);
// Per student and month (RepartirMes): the organisations' shares, a monitor's payable to the
// student, then the student's own charge, each in a transaction of its own with the batch's id
// (the charges with `Aluno` the student); in the first month the organisations'
// enrolment shares and, after the months, the rest of the fee to the student, never twice.
// With a gravador the organisations' and the student's charges, the enrolments and the monitors'
// payables are its saves.
TResultadoDaCobranca GerarMensalidades(db::Connection &empresa, db::Connection &geral, const TModeloDeCobranca &m, const TOpcoesDaCobranca &o,
                                       const TOpcoesDaTurma &t, const std::vector<TPessoaDaCobranca> &alunos, TAcompanhamentoDaCobranca &a,
                                       TGravadorDaCobranca *gravador = nullptr);

} // namespace sf::faturas
