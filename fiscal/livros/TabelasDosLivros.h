#pragma once
// What the fiscal books compute, apart from any window: the members of the entries register,
// its totals, the lines of the ICMS and IPI apuração and the books the terms bind. Every figure
// a book prints is computed here before the layout runs, so preview, print and export of one
// run show the same figures and a second pass changes nothing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace fiscal {

// A CFOP as the books print it: its first digit, a point and the next three (1102: "1.102").
QString FormatarCFOP(const QVariant &cfop);
// The sheet printed on a page: the first sheet typed plus the page number minus one.
int NumeroDaFolha(int paginaInicial, int pagina);
// Amounts under 0.0000004 count as zero.
bool Zero(double valor);

// One member of the entries register's union over the fiscal rows.
struct TMembroDasEntradas {
    int Ordem;
    const char *ICMIPI;     // the kind printed: "ICMS", "ST", "DIFA", "IPI"
    const char *Codigo;     // the fiscal value code
    const char *Aliquota;   // the aliquot's expression
    const char *Base;
    const char *Imposto;
    const char *Observacao;
    const char *Complemento;
    const char *Condicao;   // the rows taken
    const char *Manter;     // a HAVING condition, or null
};
const std::vector<TMembroDasEntradas> &MembrosDoRegistroDeEntradas();
// The union of the members over FDocfinRegFisNova(:DATAINI, :DATAFIM) of the branch :FILIAL,
// each with its "/*WHERE*/" marker for the operator's filter, ordered by date and document.
QStringList ConsultaDoRegistroDeEntradas();

// A total of the entries register: what a line of that kind and code adds to its page
// variables (the grand total's twin is "TOTGER" + what follows "TOT"). The first has no kind: the
// accounting value of a document's first line.
struct TTotalDoLivro {
    const char *ICMIPI;
    const char *Codigo;
    const char *VariavelDaBase;
    const char *VariavelDoImposto;  // null when the line's tax is not totalled
};
const std::vector<TTotalDoLivro> &TotaisDoRegistroDeEntradas();
QString VariavelDoTotalGeral(const QString &variavel);
// The variables of a book's totals in order; the sums of a calculated book follow it.
QStringList VariaveisDosTotais(const std::vector<TTotalDoLivro> &totais);

// The lines of a book as printed: the values of a row under their column names, blanks
// where the book leaves a repeated document's columns empty.
struct TLinhaDoLivro {
    QStringList Colunas;
    QVariantList Valores;
    QVariant Valor(const QString &coluna) const;
};

// The same columns added to many lines: the lines of one statement share their list of
// columns, and the list grown from it is made once and shared by them again.
class TColunasAcrescidas {
public:
    explicit TColunasAcrescidas(QStringList novas);
    // `colunas` with the new ones after them
    const QStringList &De(const QStringList &colunas);

private:
    QStringList novas_, antes_, depois_;
    bool feito_ = false;
};

// A book with its lines, its sheets and every total it prints.
struct TLivroCalculado {
    std::vector<TLinhaDoLivro> Linhas;
    int Folhas = 0;
    // per sheet, one sum per total of the book; and the grand totals
    std::vector<std::vector<double>> SomasDasFolhas;
    std::vector<double> SomasGerais;
};

// The entries register over the rows of its statement (in their order): a line is the first of
// its document when its NUMINT differs from the line before; the document's columns print only
// there, its accounting value too, counted once; the CFOP prints where it changes. Sheets of
// `linhasPorFolha` lines carry their own totals.
TLivroCalculado CalcularRegistroDeEntradas(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha);

// The exits register: one line per row (and its IPI line under it with `comIPI`); the document's
// columns and its accounting value on its first line only, the CFOP on every line. Totals:
// the accounting value, then base, tax, exempt and other of ICMS, then of IPI.
TLivroCalculado CalcularRegistroDeSaidas(const std::vector<TLinhaDoLivro> &linhas, bool comIPI, int linhasPorFolha);
const QStringList &TotaisDoRegistroDeSaidas();

// A line of an apuração summary: a numbered line with its value under "Somas", or a detail
// under it (its history, its value under "Coluna auxíliar").
struct TLinhaDaApuracao {
    QString Codigo;      // "001"...; empty for a detail
    QString Texto;
    QVariant Auxiliar;
    QVariant Soma;
    QString Parte;       // the side label of the part it belongs to
};

// The fourteen lines of the ICMS summary.
struct TDefinicaoDaLinha {
    const char *Codigo;
    const char *Texto;
    const char *Parte;
};
const std::vector<TDefinicaoDaLinha> &LinhasDaApuracaoDoICMS();
struct THistorico {
    QString Texto;
    double Valor = 0;
};
struct TDadosDaApuracaoDoICMS {
    double Debitos = 0, Creditos = 0, Transferencia = 0;
    QString DescricaoDaTransferencia;
    THistorico OutrosDebitos[2], EstornosCreditos[2], OutrosCreditos[2], EstornosDebitos[2], Deducoes[2];
    double SaldoCredorAnterior = 0;
};
std::vector<TLinhaDaApuracao> ApurarICMS(const TDadosDaApuracaoDoICMS &d);
// The second sheet of the tax substitution: line 002 with its one detail, 004 and 011 with the value.
std::vector<TLinhaDaApuracao> ApurarSubstituicaoTributaria(double valorST);

const std::vector<TDefinicaoDaLinha> &LinhasDaApuracaoDoIPI();
struct TDadosDaApuracaoDoIPI {
    double Debitos = 0, Creditos = 0, CreditosExterior = 0, CreditosSaidasExterior = 0;
    double ReducaoNacional = 0, ReducaoExterior = 0, SaldoCredorAnterior = 0, Ressarcimento = 0;
    THistorico EstornosDebitos[2], OutrosCreditos[2], EstornosCreditos[2], OutrosDebitos[2];
};
std::vector<TLinhaDaApuracao> ApurarIPI(const TDadosDaApuracaoDoIPI &d);

// Model P1 of the entries register: one line per document and CFOP (its statement), with the
// document's ICMS and IPI values (the second statement, per document and CFOP) side by side;
// the document's columns and its accounting value on its first line only, counted once.
QStringList ConsultaDoModeloP1();
QStringList ConsultaDosValoresDoModeloP1();
// Its totals, by the ICMS or IPI column a value falls in: ICMS 1, 2, 3, substitution and
// aliquot difference (4), IPI 1, 2, 3; the labels its footers print.
struct TTotalDoModeloP1 {
    const char *Coluna;    // "ICMS" or "IPI"
    const char *Tipo;      // the value's kind in its statement
    const char *Codigo;
    const char *Rotulo;    // the footer's label
    const char *VariavelDaBase;
    const char *VariavelDoImposto;
};
const std::vector<TTotalDoModeloP1> &TotaisDoModeloP1();
QStringList VariaveisDoModeloP1();
TLivroCalculado CalcularModeloP1(const std::vector<TLinhaDoLivro> &documentos, const std::vector<TLinhaDoLivro> &valores, int linhasPorFolha);

// The entries and the exits by product: one line per item of each document of the period
// (the documents taken once, however many fiscal rows they have), with the sums of the book.
QStringList ConsultaDasEntradasPorProduto();
QStringList ConsultaDasSaidasPorProduto();
const QStringList &TotaisPorProduto();
TLivroCalculado CalcularLivroPorProduto(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha);

// The inventory: the use of a product ("Aplicação") and its label; the fiscal bases a filter
// of the operator's ticks takes (with 'U' beside the company's own base); the NCM as printed.
struct TAplicacaoDoProduto {
    const char *Codigo;
    const char *Rotulo;
};
const std::vector<TAplicacaoDoProduto> &AplicacoesDosProdutos();
QString RotuloDaAplicacao(const QString &codigo);
QStringList BasesFiscaisDoFiltro(bool consumo, bool revenda, bool industrializacao, const QString &baseDaEmpresa);
QString FormatarNCM(const QString &ncm);
// The register over the goods with stock (Numref, Codipi, Ident, Unidade, Aplicacao, Estoque,
// Valor, in the order of NCM and product): each line's partial value and its NCM group's running
// total, a gap after each group, then the total by use. Sheets of `linhasPorFolha` lines.
TLivroCalculado CalcularInventario(const std::vector<TLinhaDoLivro> &produtos, int linhasPorFolha);

// The inventory by possession: what each place held at the date, as the holder and the
// possession of its place say: 1 the branch's own places, 2 its places held by another company,
// 3 another company's goods the branch answers for.
struct TPosicaoDoEstoque {
    int Posse = 1;
    QString CNPJ, Nome;
    qint64 Numref = 0;
    QString Ident, Unidade;
    double Estoque = 0, Valor = 0;  // the quantity and its value at the place's average cost
};
QString RotuloDaPosse(int posse);
// Summed per possession, holder and product, ordered by them; the unit value is the value
// over the quantity.
std::vector<TLinhaDoLivro> CalcularInventarioPorPosse(const std::vector<TPosicaoDoEstoque> &posicoes);

// The books the terms bind: the list's item, the book's name and its model.
struct TLivroDoTermo {
    const char *Item;
    const char *Livro;
    const char *Modelo;
};
const std::vector<TLivroDoTermo> &LivrosDosTermos();
// The terms' paragraphs, the sheets' count also written out in words.
QString TextoDoTermoDeAbertura(int paginaInicial, int paginaFinal);
QString TextoDoTermoDeEncerramento(int numeroDeOrdem, int paginaInicial, int paginaFinal, const QDate &inicio, const QDate &fim);

}
