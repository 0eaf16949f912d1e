#pragma once
// A financial document's provision entry, built from a plain input (the document's values, its
// category, cost-centre and item rows, the branch's accounts and the rules that give the other
// accounts) into a lines sink. Nothing here reads or writes the database: the editor fills the
// input and writes what comes out in its save's transaction.
#include <QChar>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace ctb::provisao {

constexpr double kTolerancia = 0.0000004;

struct TLinhaDaProvisao {
    QString Conta;
    QChar Lado; // 'D' or 'C'
    double Valor = 0;
    QString Historico;
    QString Tipo;
    QString CentroDeCusto;
    int Cadastro = 0;
    int Obra = 0;
};

// Where the builders put their lines. A builder only appends and adds to the last line written.
class TSumidouroDeLinhas {
public:
    virtual ~TSumidouroDeLinhas() = default;
    virtual void Acrescentar(const TLinhaDaProvisao &linha) { linhas_.push_back(linha); }
    std::vector<TLinhaDaProvisao> &Linhas() { return linhas_; }
    const std::vector<TLinhaDaProvisao> &Linhas() const { return linhas_; }
    // The rounding rest of a split, on the last line written (nothing within the tolerance).
    void DiferencaNaUltimaLinha(double diferenca);

private:
    std::vector<TLinhaDaProvisao> linhas_;
};

struct TCategoriaDaProvisao {
    QString Categoria; // CONTAEV
    double Valor = 0;
};
struct TCentroDaProvisao {
    QString Centro;    // CONTACC
    double Valor = 0;
    QString Categoria; // the category the row is tied to, empty for none
    int Obra = 0;
};
struct TItemDaProvisao {
    double Valor = 0; // "Valor total"
    int Bem = 0;      // the asset that consumed it, 0 for none
};
// An open transfer row of a receivable and the categories and cost centres its amount goes to.
struct TTransferenciaDaProvisao {
    QString Categoria, Centro;
    std::vector<TCentroDaProvisao> Detalhes;
};

// The withheld taxes, in the one order every builder visits them.
enum class TImpostoRetido { IRRF = 0, TF, CSLL, COFINS, PIS, INSS, ISS };
struct TRetencaoDaOrdem {
    TImpostoRetido imposto;
    const char *tipo; // LCBA2.Tipo of its line
    bool doINSS;      // its person is the INSS collector (else IRRF's, ISS aside)
};
extern const std::array<TRetencaoDaOrdem, 7> kOrdemDasRetencoes;
struct TRetido {
    double Valor = 0;
    QString Categoria;
};

// A branch's FILIAL row: its accounts and unevaluated templates by column; no row, no columns.
struct TFilialDaProvisao {
    QString Codigo;
    std::map<QString, QString> Colunas;
    QString CentroDeTransferencia; // CentroCustoTrf of the location, for transfers
    QString Coluna(const char *nome) const;
    // 'N' in ContabilizarICMSEntrada: no ICMS credit (no row counts as 'S').
    bool SemCreditoDeICMS() const;
};

struct TEntradaDaProvisao {
    // The document.
    int Tipo = 0;
    bool Receber = false;
    QString Situacao;            // SITPGTO
    double Valor = 0;            // the posting value the editor computes
    double Base = 0;             // VALORLCTO, the base of every split
    double ICM = 0, ICMSSTRIB = 0, ICMSSTINC = 0, IPI = 0, PIS = 0, COFINS = 0;
    double DescontoNaoIncluso = 0, TotalItens = 0, Custo = 0, ParteServicos = 0;
    double Adiantamentos = 0;    // instalments settled by advance ('A')
    int Cadastro = 0;            // CLIENTE or FORNECEDOR
    int Obra = 0;                // the document's works
    bool CreditoGerado = false;
    bool DestinoDeFatura = false;
    bool PeloRotulo = false;     // the operator asked for the rebuild
    bool SemClassificacao = false; // no category or no cost-centre row
    std::vector<TCategoriaDaProvisao> Categorias;
    std::vector<TCentroDaProvisao> Centros;
    std::vector<TItemDaProvisao> Itens;
    bool TransferenciasAbertas = false;
    std::vector<TTransferenciaDaProvisao> Transferencias;

    // Withholdings, indexed by TImpostoRetido, and the RPA's own.
    std::array<TRetido, 7> Retidos;
    TRetido INSSAutonomo, SESTSENAT, ICMSSTFrete;
    int ColetorIRRF = 0, ColetorINSS = 0, ColetorISS = 0;

    // The editor's state and the company's switches.
    bool Contabiliza = true;        // the accounting flag
    bool ProvisaoDoCadastro = true; // the person's [Contabilizar Provisão]
    bool ContabilizarPISCOFINS = false;
    bool RetencaoFornecedor = false; // ContabilizarRetençãoFornecedor
    bool SubstitutoTributario = false;
    bool RetemISSEmpresa = false;    // the company's RetemISS
    bool RetemISSDocumento = false;  // the document's RetemIss
    bool Terceiro = false;           // the location is another party's
    bool Personalizacao12 = false, Personalizacao17 = false, Personalizacao20 = false;
    bool DevolucaoParaEstoque = false; // the operator's answer "Entrada para estoque"
    bool UsarAdiantamento = false;
    bool AquisicaoDeTransporte = false;
    QString DespesaSaidaConsumo;         // ContabilDespesaSaidaConsumo
    QString NaoContabilizarSimplesRemessa;

    // Company texts.
    QString HistoricoRC, HistoricoPG, HistoricoSaiEA; // templates, unevaluated
    QString ISSaRecolher;
    QString ContaIndefinida; // MASCPCONTA without its dots; empty: none defined

    TFilialDaProvisao Filial, Origem, Destino;

    // The accounts the rules give: a category's at a cost centre, the person's own and his
    // advance account at a cost centre, an asset's for a category; the person's accounts as
    // stored (the advance write-off takes them so). Histories: a template evaluated.
    std::function<QString(const QString &categoria, const QString &centro)> ContaDaCategoria;
    std::function<QString(bool cliente, int cadastro, const QString &centro)> ContaDoCadastro;
    std::function<QString(bool cliente, int cadastro, const QString &centro)> AdiantamentoDoCadastro;
    std::function<QString(int bem, const QString &categoria)> ContaDoBem;
    QString ContaGuardadaDoCadastro, AdiantamentoGuardadoDoCadastro;
    std::function<QString(const QString &modelo)> Avaliar;
};

// The 48 kinds of document and the name the editor knows each by.
struct TTipoDaProvisao {
    int tipo;
    const char *nome;
};
extern const std::array<TTipoDaProvisao, 48> kTiposDaProvisao;
bool TipoConhecido(int tipo);

// The dispatch: the first row whose condition holds chooses the builder.
struct TLinhaDoDespacho {
    int numero;
    const char *condicao;
    bool (*vale)(const TEntradaDaProvisao &);
    // The builder the row runs on this document (the row's own choice among its builders).
    const char *(*construtor)(const TEntradaDaProvisao &);
    void (*executar)(const TEntradaDaProvisao &, TSumidouroDeLinhas &);
};
extern const std::array<TLinhaDoDespacho, 22> kDespacho;
const TLinhaDoDespacho &EscolherNoDespacho(const TEntradaDaProvisao &e);

// The single lines on the branch's stock account, by the first flag set.
struct TLinhaDoEstoque {
    const char *flag; // "retorno", "devolucao", "saida", none
    QChar lado;
    const char *historico;
    const char *tipo;
};
extern const std::array<TLinhaDoEstoque, 4> kLinhasDoEstoque;

// The branch members beyond the engine's table: the compensation pair and the two transfer sides.
extern const std::array<const char *, 3> kMembrosProprios;

// The conditions computed once per rebuild.
bool FlagSimplesRemessa(const TEntradaDaProvisao &e);
bool RegraTerceiro(const TEntradaDaProvisao &e);
bool EntradaParaEstoque(const TEntradaDaProvisao &e);
bool ISSRetido(const TEntradaDaProvisao &e);
double DescontoNaoIncluso(const TEntradaDaProvisao &e);
double ICMSST(const TEntradaDaProvisao &e);

// The builders.
void ContabilizarProvisaoSimples(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarProvisaoComICMS(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms);
void ContabilizarICMSRemessa(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double icms);
void ContabilizarProvisaoComTransferencias(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarBaixaAdiantamento(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double adiantamento);
void ContabilizarPISCOFINSProvisao(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double pis, double cofins);

void ContabilizarSaidaConsumo(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, bool retorno);
void LancarContaDaFilial(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double valor, bool saida, bool retorno, bool devolucao);

void ContabilizarProvisaoServico(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double desconto, bool retencaoAoFornecedor);
void ContabilizarRetencoesServico(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarProvisaoRPA(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarRetencoesRPA(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarProvisaoBolsa(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarRetencoesBolsa(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarProvisaoVendaEServico(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarProvisaoEntradaEServico(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);

void ContabilizarProvisaoEntrada(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, double desconto,
                                 bool paraEstoque);
void ContabilizarProvisaoServicoTransporte(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms);
void ContabilizarProvisaoVenda(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, double custo,
                               double desconto, double st);
void ContabilizarProvisaoRetornoVenda(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, double custo,
                                      double st);
void ContabilizarProvisaoDevolucao(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi,
                                   bool paraEstoque, bool creditoGerado);
void ContabilizarTransferencia(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi);
void ContabilizarSimplesRemessaEntrada(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x);
void ContabilizarSimplesRemessaSaida(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, double custo,
                                     double st);

// The lines on the branch's accounts: a member of the engine's table (kMembrosDaFilial) or the
// compensation pair; `obras` splits the member split by works.
void LancarDaFilial(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, const char *membro, double valor,
                    const TFilialDaProvisao &filial);
void LancarSimplesRemessa(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double valor, bool passivoDebito);

// Lines of the same side, account, cost centre, person and works merged, in the order each first
// appears, keeping the first one's history and kind.
std::vector<TLinhaDaProvisao> Agrupar(const std::vector<TLinhaDaProvisao> &linhas);

// What a rebuild leaves.
enum class TDesfecho {
    Nada,      // the document posts no provision: nothing changes
    Manter,    // the previous lines stay (cancelled, or without classification)
    Limpar,    // no value: the lines and the header go
    SemLinhas, // the header stays without lines (the person posts no provision)
    Linhas,    // the lines replace the old ones whole
};
struct TResultadoDaProvisao {
    TDesfecho Desfecho = TDesfecho::Nada;
    int LinhaDoDespacho = 0;
    QString Construtor;
    std::vector<TLinhaDaProvisao> Linhas; // merged, debits first
};

// The whole rebuild: the stops, the builder of the dispatch, the advance write-off, PIS and
// COFINS, the merge and the balance check. Raises on any failure; the sink then holds the lines
// built so far and nothing of it is the result.
TResultadoDaProvisao Reconstruir(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s);
TResultadoDaProvisao Reconstruir(const TEntradaDaProvisao &e);

} // namespace ctb::provisao
