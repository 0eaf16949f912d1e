#pragma once
// The fatura as data: its tables on either side, the situation names, the billing rows proposed
// from the grouped documents, the bar code's value, the apportionment of categories, cost
// centres and federal withholdings, and the generation that writes all of it in one
// transaction. No widgets here: the editor (EdicaoFaturas.h) fills a TPedidoDeFatura and asks
// GerarFatura.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace db {
class Connection;
}

namespace sf::faturas {

inline constexpr double kTolerancia = 0.0000004;

// The family of tables of one side.
struct TTabelasDaFatura {
    QString Fatura, Documento, Parcelas, Categorias, Centros, Origens, Parte;
};
TTabelasDaFatura TabelasDaFatura(bool receber);

// `SITPGTO` as the fatura windows name it; a blank or null is pending.
struct TNomeDaSituacao {
    char Letra;
    const char *Nome;
};
inline constexpr std::array<TNomeDaSituacao, 10> NomesDasSituacoes{{
    {'P', "Pendente"}, {'Q', "Quitado"}, {'T', "Transferido"}, {'A', "Agrupado"}, {'R', "Renegociado"},
    {'D', "Devolvido"}, {'I', "Interno"}, {'S', "Descontado"}, {'B', "Baixado"}, {'C', "Cancelado"},
}};
QString NomeDaSituacao(const QString &sitpgto);

// The fatura row's columns: 12 besides its number, two only on the payable side.
struct TColunaDaFatura {
    const char *Coluna;
    bool SoPagar;
};
inline constexpr std::array<TColunaDaFatura, 12> ColunasDaFatura{{
    {"FILIAL", false}, {"LOCAL", false}, {"OPERACAO", false}, {"FORNECEDOR", false}, {"BANCO", false},
    {"MENSAGEM", false}, {"DATAEMI", false}, {"DATAVENC", false}, {"VALOR", false}, {"FATURAFOR", true},
    {"TipoTítulo", false}, {"DescriçãoOutros", false},
}};
// the receivable side names its party CLIENTE; the payment form is the payable side's too
inline constexpr const char *ColunaFormaDePagamento = "FormaDePagamento";

// The failures of a generation, each rolling back what it wrote.
namespace falhas {
inline constexpr const char *NumeracaoDaFatura = "Numeração automática da fatura não foi realizada";
inline constexpr const char *SemCategorias = "Documentos origem não apresentam categorias a distribuir";
inline constexpr const char *SemCentros = "Documentos origem não apresentam centros de custo a distribuir";
inline constexpr const char *NumeracaoDoDestino = "Numeração automática de documento destino não foi realizada";
inline constexpr const char *Interrompido = "Fatura não foi gerada.";
inline constexpr const char *JaFaturado =
    "O documento nº interno %1 já foi faturado, quitado ou alterado por outra estação desde que foi listado; a fatura não foi gerada";
}

// A pending row of a grouped document: its own row (the first instalment) or an instalment.
struct TPendente {
    int Numint = 0;
    QDate Vencimento;
    double Valor = 0;
    int Numdoc = 0;
};

// A billing row ("Documentos de cobrança"), kept in memory until the generation.
struct TCobranca {
    QString Sitpgto;  // 'D' or 'P', only when negotiating a return
    QDate DATAVENC;
    double VALOR = 0;
    QString CODDOC;
    int NUMDOC = 0;  // 0: none
    QString SERDOC;
    QString CodBarraDigitado, TipoCodigoDeBarras, CODBARRAS, SACAVAL;
};

// How the billing documents are numbered: the billing code (`CODDOCGER` of the origin code) and
// that code's `NUMERACAO` ('D' derived: series A, B, ...; 'S' sequential).
struct TNumeracaoDaCobranca {
    QString CodDocGer;
    QString Numeracao;
    QString NumeracaoDerivada;  // the company's `NumeraçãoDerivada`
    bool Derivada() const { return Numeracao == u"D"; }
};
TNumeracaoDaCobranca LerNumeracao(db::Connection &geral, const QString &codigoDeOrigem);

struct TProposta {
    std::vector<TCobranca> Linhas;
    double Total = 0;
    QDate UltimoVencimento;
    bool SeriesEsgotadas = false;  // a due date joined the last row: the series passed 'Z'
};
// One row per due date, in due-date order (the document's own row before an instalment of the
// same day); past 'Z' the rows join the last one.
TProposta MontarCobrancasPorVencimento(bool receber, const std::vector<TPendente> &cabecalhos,
                                       const std::vector<TPendente> &parcelas, const TNumeracaoDaCobranca &n);
// One row on a fixed date with the whole total, even 0.
TProposta MontarCobrancaUnica(bool receber, const QDate &data, const std::vector<TPendente> &cabecalhos,
                              const std::vector<TPendente> &parcelas, const TNumeracaoDaCobranca &n);
inline constexpr const char *AvisoDeSeries =
    "ATENÇÃO: Número máximo de séries foi atingido. Os documentos excedentes serão agrupados no último vencimento";

// Where the value lies in a bar code, by its kind and by whether it is a typed line.
struct TTrechoDoValor {
    bool Convenio;  // `TipoCodigoDeBarras` 'C': utility and tax bills
    bool Digitado;  // 47 or 48 characters: the typed line
    const char *Trecho;
};
inline constexpr std::array<TTrechoDoValor, 4> TrechosDoValor{{
    {false, false, "10 dígitos da posição 10"},
    {false, true, "10 dígitos da posição 38"},
    {true, false, "11 dígitos da posição 5"},
    {true, true, "7 dígitos da posição 5 e 4 da posição 13"},
}};
struct TLeituraDoCodigo {
    QString CodBarraDigitado;  // 'N' scanned (44), 'S' typed (47 or 48)
    double Valor = 0;          // 0 when the code carries none
};
// Raises EErro when the trimmed code is neither 44 (scanned) nor 47 or 48 (typed) characters.
TLeituraDoCodigo LerCodigoDeBarras(const QString &codigo, const QString &tipoCodigoDeBarras);
inline constexpr const char *TamanhoDoCodigo =
    "O código de barras deve ter 44 dígitos, ou 47 ou 48 dígitos quando é a linha digitável";
// Another payable carrying the code, as the refusal and the question name it; empty when none.
QString DocumentoComOMesmoCodigo(db::Connection &empresa, const QString &codigo);

// A category (`Conta` = CONTAEV) or cost-centre line (`Conta` = CONTACC, `Categoria` = CONTAEV).
struct TLinhaDeClassificacao {
    QString Conta, Categoria;
    double Valor = 0;
};
// Shares of `valor` in proportion to `somas` (whose total is `total`), to the cent; a remainder
// above 0.009 goes to the last line.
std::vector<TLinhaDeClassificacao> Ratear(double valor, double total, const std::vector<TLinhaDeClassificacao> &somas);

// The two kinds of classification a billing document inherits, each with its own sums and
// lines: one strategy per kind.
struct TModoDeClassificacao {
    const char *Sufixo;   // EV or CC
    const char *Colunas;  // the key columns of a line
    const char *SemLinhas;
};
inline constexpr std::array<TModoDeClassificacao, 2> ModosDeClassificacao{{
    {"EV", "CONTAEV", falhas::SemCategorias},
    {"CC", "CONTACC, CONTAEV", falhas::SemCentros},
}};

// The federal withholdings apportioned over the billing documents: each truncated to the cent,
// the rest on the last one; or all on the first.
struct TRetencoes {
    double CSLL = 0, PIS = 0, COFINS = 0;
};
class TRateioDeRetencoes {
public:
    TRateioDeRetencoes(TRetencoes totais, double totalDaFatura, bool naPrimeira)
        : totais_(totais), total_(totalDaFatura), naPrimeira_(naPrimeira) {}
    TRetencoes Proximo(double valor, bool primeiro, bool ultimo);

private:
    TRetencoes totais_, atribuidas_;
    double total_;
    bool naPrimeira_;
};

// The fatura row as the editor filled it.
struct TCabecalhoDaFatura {
    QString Filial, Local, Operacao, Banco, Mensagem, FaturaFor, TipoTitulo, DescricaoOutros, FormaDePagamento;
    QVariant Parte;  // FORNECEDOR or CLIENTE; null when the first document has none
    QDate DataEmi;
    QString CodigoCarteira, NumeroCarteira, CodigoRemessa;  // receivable: copied to every billing document
};

struct TPedidoDeFatura {
    bool Receber = false;
    QList<int> Numeros;               // the grouped documents, the first the reference
    std::map<int, double> Pendentes;  // what was listed pending of each, to be marked as it is
    TCabecalhoDaFatura Cabecalho;
    std::vector<TCobranca> Cobrancas;
    double Total = 0;
    bool NegociacaoDeDevolucao = false;
    bool ReterNaPrimeira = false;
    bool FormaDePagamento = false;  // the payable's payment form goes to every billing document
    bool RetencoesNoReceber = false;  // the company's TratarTributosFederais 'Q'
    // receivable, derived numbering, NumeraçãoDerivada '1': an unnumbered billing document takes the fatura's number
    bool NumeroDaFaturaNosDocumentos = false;
};

// What a run tells and asks as it goes: the progress window, or a test.
class TAcompanhamento {
public:
    virtual ~TAcompanhamento() = default;
    virtual bool Cancelado() { return false; }
    virtual void Documento(int numint, const QDate &vencimento, double valor) { (void)numint, (void)vencimento, (void)valor; }
};

struct TResultadoDaFatura {
    int Fatura = 0;
    QList<int> Documentos;
};

// The numbers into the connection's temporary list #NumerosDaFatura, which the statements
// join instead of a list written into their text.
void PrepararNumeros(db::Connection &c, const QList<int> &numeros);
// The pending rows of the grouped documents not yet in a fatura, in due-date order.
void LerPendentes(db::Connection &c, bool receber, std::vector<TPendente> &cabecalhos, std::vector<TPendente> &parcelas);

// Writes the fatura, marks the origins, writes the billing documents with their classification
// and withholdings. Inside a transaction the caller holds it joins it and neither commits nor
// rolls back; otherwise one transaction of its own, committed only when all was written. Raises
// on every failure; a cancel returns a result with Fatura 0 (rolled back when owned).
TResultadoDaFatura GerarFatura(db::Connection &c, const TPedidoDeFatura &p, TAcompanhamento &acompanhamento);

// Undoes a fatura in one transaction: its billing documents (all still pending and with no bank
// entry) are deleted with their instalments, classification and accounting entries; its origins
// become pending again and leave it; the fatura row goes. Raises, writing nothing, on a billing
// document settled, cancelled, discounted, banked or no longer pending.
void ExcluirFatura(db::Connection &c, bool receber, int fatura);
inline constexpr const char *FaturaQuitada = "Fatura já possui documento de cobrança quitado e não pode ser excluída";
inline constexpr const char *CobrancaNaoPendente =
    "Documento de cobrança com número interno %1 não está mais pendente. A exclusão de fatura não pode ser feita se um documento de "
    "cobrança já tiver sido quitado";

} // namespace sf::faturas
