#pragma once
// The engine's fixed data: what each kind of line is called, where the refusal of a line's
// account tells the operator to correct it, the forms and homes of the posting rules, the history
// variables and templates, and who guards a closed period with which date and key.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace ctb {

// Every kind of line (LCBA2.Tipo) the builders write, in the order the builders were written.
extern const std::array<const char *, 73> kTiposDeLinha;

// Where a refused account is corrected, by the line's kind: the first row whose prefixes or whole
// names match wins; the last row (no names) takes every other kind, "%1" standing for the kind.
struct TDicaDoTipo {
    std::vector<const char *> comeca; // kinds beginning so
    std::vector<const char *> igual;  // kinds named so
    const char *texto;
};
extern const std::array<TDicaDoTipo, 10> kDicasPorTipo;
// The hint of a kind (kDicasPorTipo) followed by what to do after the correction: redo the
// settlement for its bank and person lines, else recalculate the entry.
QString DicaDoTipo(const QString &tipo);

// The three forms of a posting rule.
enum class TFormaDeRegra { Fixa = 0, Mascara = 1, Expressao = 2 };
struct TDescricaoDaForma {
    TFormaDeRegra forma;
    const char *nome;
    const char *reconhecida;
    const char *legenda; // its option in the rule dialog
};
extern const std::array<TDescricaoDaForma, 3> kFormasDeRegra;

// Where the entities keep their rules and the forms each one's editor offers.
struct TColunaDeRegra {
    const char *tabela;  // comma-separated: the columns lie in one of them
    const char *colunas; // comma-separated
    const char *entidade;
    bool fixa, mascara, expressao;
};
extern const std::array<TColunaDeRegra, 9> kColunasDeRegra;
// The row of `tabela` whose columns hold `coluna`; raises for a column the table does not list.
const TColunaDeRegra &ColunaDeRegra(const char *tabela, const char *coluna);

// A history variable of a document as the template editors list it.
struct TVariavelDoHistorico {
    const char *nome;
    const char *tipo; // "Caracter", "Numérica" or "Macro"
    const char *descricao;
};
extern const std::array<TVariavelDoHistorico, 10> kVariaveisDoHistorico;

// The company's templates (PEMPRESA, PARFN, PARHIS) and the branch's (FILIAL).
struct TModeloDeHistorico {
    const char *tabela;
    const char *coluna;
    const char *rotulo;
};
extern const std::array<TModeloDeHistorico, 23> kHistoricosDaEmpresa;
extern const std::array<TModeloDeHistorico, 19> kHistoricosDaFilial;

// The tax, cost and stock lines on a branch's own accounts (FILIAL): each member one line or a
// pair of equal value on opposite sides, each line its account column, side, template column
// and kind.
struct TLinhaDaFilial {
    const char *conta;
    bool debito;
    const char *historico;
    const char *tipo;
};
struct TMembroDaFilial {
    const char *nome; // the member, as "LancarICMSNaVenda"
    TLinhaDaFilial primeira;
    TLinhaDaFilial segunda; // conta null: a single line
    bool porObra;           // the line is split by the document's works
};
extern const std::array<TMembroDaFilial, 18> kMembrosDaFilial;

// The fixed lines of a settlement and of a discounted receivable's three moments.
enum class TContaDaLinha {
    Banco,                 // the bank account's ledger account
    Categoria,             // the ledger account of the row's category in `categoria`
    Diferenca,             // that category's, else the company default `padrao` + "RC"/"PG"
    DuplicatasDescontadas, // the bank account's discounted receivables, else the company's
    Cliente,               // the customer's own account
    Adiantamento,          // the person's advance account
};
struct TLinhaFixa {
    const char *tipo;
    const char *condicao;  // the column whose value must be above zero (in absolute value with
    bool condicaoPorModulo;// `condicaoPorModulo`); none: always
    TContaDaLinha conta;
    const char *categoria; // the row's category column, or the company default's stem
    bool debitoNoReceber;  // the side on a receivable; a payable takes the other
    const char *valor;     // the column of the value; a negative value goes to the other side
    bool menosRetido;      // less the withheld taxes
    const char *historico; // the template column (with "RC"/"PG" when `porLado`)
    bool porLado;
};
extern const std::array<TLinhaFixa, 2> kLinhasDoAdiantamento;
extern const std::array<TLinhaFixa, 3> kLinhasDeDiferenca;
extern const std::array<TLinhaFixa, 5> kLinhasDoRecebimentoDup;
extern const std::array<TLinhaFixa, 2> kLinhasDaBaixaDup;
extern const std::array<TLinhaFixa, 4> kLinhasDoEstornoDup;
// The taxes withheld at a write-off, each split over the receivable's cost centres.
struct TRetencaoDaBaixa {
    const char *tipo;
    const char *historico;
};
extern const std::array<TRetencaoDaBaixa, 3> kRetencoesDaBaixaDup;

// What the settlement's review builds by its kind (any other kind is 0).
struct TTipoDaRevisao {
    int tipo;
    const char *nome;
    const char *gerador;
};
extern const std::array<TTipoDaRevisao, 5> kTiposDaRevisao;

// Who guards a posting into the closed period: the date passed, the table and the key logged.
struct TChamadorDoFechamento {
    const char *chamador;
    const char *data;
    const char *tabela;
    const char *chave;
};
extern const std::array<TChamadorDoFechamento, 4> kChamadoresDoFechamento;
// The callers, in the table's order.
enum class TChamador { Documento = 0, Quitacao = 1, Bancario = 2, Manual = 3 };
// The table a caller's guard logs: a document's or settlement's the receivable's, or the
// payable's when `pagar`.
QString TabelaDoFechamento(TChamador chamador, bool pagar = false);

}
