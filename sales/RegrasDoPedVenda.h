#pragma once
// What the sales-order editor decides from plain values: the order's value, the rescaling of its
// splits and instalments, the apportionment by table, the checks before saving and the customer
// warnings, the quote fields the approval copies and the header fields "Repetir" copies.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace sales {

// "Valor a receber": the items' IPI and ST are already inside TOTITENS.
double ValorLctoDoPedVenda(double totItens, double frete, double desconto, double seguro, double despesas, double ipiDespInc,
                           double icmsSTDespesasInclusas);

// The rows of a split brought to a total: in proportion to what they hold, evenly when they hold
// nothing, each to the cent and what rounding leaves on the last row.
void ReajustarDistribuicao(std::vector<double> &valores, double total);

// The first instalment and the others rescaled to a new order value, to the cent; the remainder
// goes to the last row, or to the first instalment when the order has no other.
void ReajustarParcelasDoPedVenda(double &primeira, std::vector<double> &outras, double total);

// An apportionment table's shares of a value: each share to the cent, skipped when it exceeds
// what remains, the rest on the last cost centre.
struct LinhaDeRateio {
    QString CentroDeCusto;
    double Porcentual = 0;
};
struct ParcelaDoRateio {
    QString CentroDeCusto;
    double Valor = 0;
};
std::vector<ParcelaDoRateio> RatearPorTabela(const std::vector<LinhaDeRateio> &tabela, double valor);

// What the save checks, read from the order before its transaction.
struct DadosDaVerificacaoPedVenda {
    double ValorLcto = 0;
    bool AceitaValorZero = false;  // PersonalizacaoCliente31
    std::vector<double> Categorias, CentrosDeCusto;
    double PrimeiraParcela = 0;
    std::vector<double> Parcelas;
    bool TemDataEmi = true, TemLocal = true, TemOperacao = true, TemCliente = true;
    bool VendedorObrigatorio = false;
    int Vendedores = 0;
};
// The field the operator is taken to with the message.
enum class CampoDaRecusa { Nenhum, DataEmi, Local, Operacao, Cliente };
struct RecusaDoPedVenda {
    QString Mensagem;
    CampoDaRecusa Campo = CampoDaRecusa::Nenhum;
};
// The first check that fails, in the order the editor runs them; nothing when all pass. The
// customer's own checks come between the customer and the sellers (VerificarClienteDoPedVenda).
std::optional<RecusaDoPedVenda> VerificarPedVenda(const DadosDaVerificacaoPedVenda &d);
// The last check: a seller when the company asks for one.
std::optional<RecusaDoPedVenda> VerificarVendedoresDoPedVenda(const DadosDaVerificacaoPedVenda &d);

struct ClienteDoPedVenda {
    int Numero = 0;
    bool Suspenso = false;
    std::optional<double> Saldo;
    std::optional<QDate> UltimaVenda;
};
struct AvisosDoCliente {
    QString Recusa;           // refuses the save
    QStringList Avisos;       // warnings; the save goes on
};
AvisosDoCliente VerificarClienteDoPedVenda(const ClienteDoPedVenda &c, double creditoMinimo, int limiteParaInativo,
                                          const QDate &hoje);

// The total check after the order's rows are written; empty when the header's total agrees.
QString RecusaDoTotalDosItens(double totItens, double valorItens);

// What an order-print option says: "2" asks, "3" prints without asking, anything else prints
// nothing.
enum class ImpressaoAposInclusao { Nenhuma, Perguntar, Imprimir };
ImpressaoAposInclusao ImpressaoDaOpcao(const QString &opcao);

// A quote item's field the approval copies into the order item, and when: always, when not
// null, or only above the tolerance (a zero or negative value keeps what the editor set).
enum class CopiaDoOrcamento { Sempre, NaoNulo, Positivo };
struct CampoCopiado {
    const char *Origem;
    const char *Destino;
    CopiaDoOrcamento Quando;
};
const std::vector<CampoCopiado> &CamposDoItemAprovado();
// The header: the quote list's aliases into the order's columns, before the items.
const std::vector<CampoCopiado> &CamposDoCabecalhoAprovado();
// The charges after the items and the discount's spread.
const std::vector<CampoCopiado> &EncargosDoCabecalhoAprovado();

// The defaults a new customer gives the order's header, in the order they are written: a field
// taken only when empty (or null), or the delivery address always. The seller comes apart, as a
// row of the sellers.
enum class QuandoDoCliente { Vazio, Nulo, Sempre };
struct PadraoDoCliente {
    const char *Campo;   // of PEDVENDA
    const char *Origem;  // of CLIENTE
    QuandoDoCliente Quando;
};
const std::vector<PadraoDoCliente> &PadroesDoCliente();

// The header fields "Repetir" carries into a new order, in the order they are written.
const QStringList &CamposRepetidosDoPedVenda();

// The header's filter line by the order's type.
QString FiltroDoTipoDoPedVenda(bool producao);

} // namespace sales
