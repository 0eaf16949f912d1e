/*
 * Holds the sales order's arithmetic, checks and field tables as plain functions over values, with
 * no window or database access, so a caller reads the order, passes numbers in and acts on what
 * comes back. Money is compared through kToleranciaDeValor throughout, because sums of rounded
 * doubles seldom match exactly. The rescaling functions change their arguments in place and push
 * the rounding remainder onto one row, which is what lets the split and instalment sums pass the
 * checks made before saving. A refusal comes back as a message or an empty result, and the tables
 * are built once and shared by reference.
 */
#include "sales/RegrasDoPedVenda.h"

#include "Repositorio/core/Numeros.h"
#include "sales/EtapasOrcamento.h"

#include <QLocale>
#include <cmath>

namespace sales {

namespace {

// The locale is fixed to Brazilian Portuguese so that messages read the same on any machine:
// 1234.5 becomes "1.234,50".
QString Moeda(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Checks one split of the order's value, with centros choosing only the wording. The order of the
// tests decides the message: no rows, then a row of practically zero, then a sum that differs from
// the total. A negative row counts as filled in and lowers the sum.
std::optional<RecusaDoPedVenda> VerificarDivisao(const std::vector<double> &linhas, double total, bool centros)
{
    if (linhas.empty())
        return RecusaDoPedVenda{centros ? QStringLiteral("Você deve distribuir os centros de custo")
                                        : QStringLiteral("Você deve distribuir as categorias")};
    double soma = 0;
    bool invalida = false;
    for (double v : linhas) {
        if (std::abs(v) > kToleranciaDeValor)
            soma += v;
        else
            invalida = true;
    }
    // An empty row is reported before the sum is compared, even when the other rows already add up
    // to the total.
    if (invalida)
        return RecusaDoPedVenda{centros ? QStringLiteral("Um dos centros de custo informado está com valor inválido")
                                        : QStringLiteral("Uma das categorias informada está com valor inválido")};
    if (std::abs(soma - total) > kToleranciaDeValor)
        return RecusaDoPedVenda{centros
                                    ? QStringLiteral("Valor total da classificação por centro de custo não confere com o valor do pedido")
                                    : QStringLiteral("Valor total da classificação por categoria não confere com o valor do pedido")};
    return std::nullopt;
}

} // namespace

// Only desconto is subtracted, so it must come in as a positive amount: items 100, freight 10 and
// discount 5 give 105. The result isn't rounded here.
double ValorLctoDoPedVenda(double totItens, double frete, double desconto, double seguro, double despesas, double ipiDespInc,
                           double icmsSTDespesasInclusas)
{
    return totItens + frete - desconto + seguro + despesas + ipiDespInc + icmsSTDespesasInclusas;
}

// Leaves the rows untouched when they already add up to total, so amounts typed by hand aren't
// disturbed. Rows of 30, 30 and 30 brought to 100 become 33.33 each, or 99.99 in all, and the
// missing cent makes the last one 33.34, given a tolerance below one cent.
void ReajustarDistribuicao(std::vector<double> &valores, double total)
{
    if (valores.empty())
        return;
    double soma = 0;
    for (double v : valores)
        soma += v;
    if (std::abs(total - soma) < kToleranciaDeValor)
        return;
    double novos = 0;
    for (double &v : valores) {
        // The old sum is taken before this loop and stays fixed while the rows are overwritten; a
        // running sum would skew the later shares. Testing it here also keeps a sum of zero from
        // being a divisor.
        v = soma > kToleranciaDeValor ? Arredondar(v * total / soma) : Arredondar(total / double(valores.size()));
        novos += v;
    }
    const double resto = total - novos;
    if (std::abs(resto) > kToleranciaDeValor)
        valores.back() = Arredondar(valores.back() + resto);
}

// Instalments of 100, 100 and 100 brought to 200 become 66.67 each, which is 200.01, so the last
// one drops to 66.66.
void ReajustarParcelasDoPedVenda(double &primeira, std::vector<double> &outras, double total)
{
    double soma = primeira;
    for (double v : outras)
        soma += v;
    // With nothing in the instalments there is no proportion to follow, so they stay as they are.
    // Unlike ReajustarDistribuicao, this doesn't fall back to equal shares.
    if (soma <= kToleranciaDeValor)
        return;
    const double razao = total / soma;
    primeira = Arredondar(primeira * razao);
    double novos = primeira;
    for (double &v : outras) {
        v = Arredondar(v * razao);
        novos += v;
    }
    const double resto = total - novos;
    if (std::abs(resto) <= kToleranciaDeValor)
        return;
    // with the first instalment alone the remainder stays with it
    double &ultima = outras.empty() ? primeira : outras.back();
    ultima = Arredondar(ultima + resto);
}

// With 100 to share, A at 60% and B at 50%, A takes 60 and B's 50 is skipped because only 40
// remains; the closing step then gives those 40 to B.
std::vector<ParcelaDoRateio> RatearPorTabela(const std::vector<LinhaDeRateio> &tabela, double valor)
{
    std::vector<ParcelaDoRateio> r;
    double resta = valor;
    QString ultimo;
    for (const LinhaDeRateio &l : tabela) {
        // each share to the cent, so the rows add up to the value the order shows
        const double parte = Arredondar(l.Porcentual * valor * 0.01);
        ultimo = l.CentroDeCusto.trimmed();
        // The tolerance lets a final share through when it passes the remainder only by
        // floating-point noise. The name in ultimo is updated before this test, so a skipped row
        // can still receive the rest.
        if (parte - resta < kToleranciaDeValor && !ultimo.isEmpty()) {
            r.push_back({ultimo, parte});
            resta = Arredondar(resta - parte);
        }
    }
    // The rest joins the last entry when it belongs to the same cost centre, so that centre isn't
    // listed twice in a row. Three shares of 33.33% of 100 leave 0.01, and the third becomes
    // 33.34.
    if (resta > kToleranciaDeValor && !ultimo.isEmpty()) {
        if (!r.empty() && r.back().CentroDeCusto == ultimo)
            r.back().Valor = Arredondar(r.back().Valor + resta);
        else
            r.push_back({ultimo, resta});
    }
    return r;
}

// Stops at the first failure, with the money checks ahead of the missing fields. The sellers
// aren't checked here, although they travel in the same structure; VerificarVendedoresDoPedVenda
// does that separately.
std::optional<RecusaDoPedVenda> VerificarPedVenda(const DadosDaVerificacaoPedVenda &d)
{
    if (d.ValorLcto < kToleranciaDeValor && !d.AceitaValorZero)
        return RecusaDoPedVenda{QStringLiteral("Valor do documento deve ser maior que zero")};
    // An accepted zero-value order has nothing to divide, so it needs no categories, cost centres
    // or matching instalments. It must still have the date, place, operation and customer.
    if (d.ValorLcto > kToleranciaDeValor) {
        if (auto r = VerificarDivisao(d.Categorias, d.ValorLcto, false))
            return r;
        if (auto r = VerificarDivisao(d.CentrosDeCusto, d.ValorLcto, true))
            return r;
        // The first instalment is kept apart from the others and has to be counted in, or an order
        // with a single payment would never match its value.
        double soma = d.PrimeiraParcela;
        for (double v : d.Parcelas)
            soma += v;
        if (std::abs(soma - d.ValorLcto) > kToleranciaDeValor)
            return RecusaDoPedVenda{QStringLiteral("Soma dos valores não confere com o valor total do pedido")};
    }
    if (!d.TemDataEmi)
        return RecusaDoPedVenda{QStringLiteral("A data de emissão deve ser preenchida."), CampoDaRecusa::DataEmi};
    if (!d.TemLocal)
        return RecusaDoPedVenda{QStringLiteral("O local deve ser preenchido."), CampoDaRecusa::Local};
    if (!d.TemOperacao)
        return RecusaDoPedVenda{QStringLiteral("A operação deve ser preenchida."), CampoDaRecusa::Operacao};
    if (!d.TemCliente)
        return RecusaDoPedVenda{QStringLiteral("O cliente deve ser preenchido."), CampoDaRecusa::Cliente};
    return std::nullopt;
}

std::optional<RecusaDoPedVenda> VerificarVendedoresDoPedVenda(const DadosDaVerificacaoPedVenda &d)
{
    if (d.VendedorObrigatorio && d.Vendedores == 0)
        return RecusaDoPedVenda{QStringLiteral("Nenhum vendedor foi definido no pedido")};
    return std::nullopt;
}

// Tells what blocks the save from what only deserves a warning. A suspended customer returns at
// once, so the inactivity warnings aren't worked out for one.
AvisosDoCliente VerificarClienteDoPedVenda(const ClienteDoPedVenda &c, double creditoMinimo, int limiteParaInativo,
                                          const QDate &hoje)
{
    AvisosDoCliente r;
    const QString numero = QString::number(c.Numero);
    const double saldo = c.Saldo.value_or(0);
    // A minimum of zero turns this warning off. A missing balance counts as zero, and a balance of
    // zero or less gives no warning: with a minimum of 100, a balance of 100 warns and one of 0
    // doesn't.
    if (creditoMinimo > kToleranciaDeValor && !c.Suspenso && saldo <= creditoMinimo && saldo > kToleranciaDeValor)
        r.Avisos << QStringLiteral("Cliente nº %1 está com crédito de apenas %2").arg(numero, Moeda(saldo));
    if (c.Suspenso) {
        r.Recusa = QStringLiteral("Cliente nº %1 está suspenso").arg(numero);
        return r;
    }
    // A limit of zero silences the first-order warning as well as the inactivity one. With a limit
    // of 90, a last sale 90 days ago passes and one 91 days ago warns.
    if (limiteParaInativo > 0) {
        if (!c.UltimaVenda || !c.UltimaVenda->isValid())
            r.Avisos << QStringLiteral("Este é o primeiro pedido do cliente nº %1").arg(numero);
        else if (const qint64 dias = c.UltimaVenda->daysTo(hoje); dias > limiteParaInativo)
            r.Avisos << QStringLiteral("Cliente nº %1 está inativo há %2 dias").arg(numero).arg(dias);
    }
    return r;
}

// Both totals go into the message so the operator can see the size of the difference.
QString RecusaDoTotalDosItens(double totItens, double valorItens)
{
    if (std::abs(totItens - valorItens) <= kToleranciaDeValor)
        return {};
    return QStringLiteral("Total dos itens foi gravado como R$ %1 não confere com o somatório que é R$ %2")
        .arg(Moeda(totItens), Moeda(valorItens));
}

// Only the first character after trimming counts, so an option stored with its description, such
// as "2 - ...", works the same as a bare "2". Empty text prints nothing.
ImpressaoAposInclusao ImpressaoDaOpcao(const QString &opcao)
{
    const QString o = opcao.trimmed();
    if (o.startsWith(u'2'))
        return ImpressaoAposInclusao::Perguntar;
    if (o.startsWith(u'3'))
        return ImpressaoAposInclusao::Imprimir;
    return ImpressaoAposInclusao::Nenhuma;
}

// Each row reads source, destination, condition. The names match on both sides except for
// COMPLEMENTO, which goes into COMPLEMENT.
const std::vector<CampoCopiado> &CamposDoItemAprovado()
{
    static const std::vector<CampoCopiado> campos = {
        {"NUMREF", "NUMREF", CopiaDoOrcamento::Sempre},
        {"ProdutoAuxiliar", "ProdutoAuxiliar", CopiaDoOrcamento::Positivo},
        {"QTDE", "QTDE", CopiaDoOrcamento::Sempre},
        {"ValorBruto", "ValorBruto", CopiaDoOrcamento::Positivo},
        {"Desconto", "Desconto", CopiaDoOrcamento::Positivo},
        {"VALORVENDA", "VALORVENDA", CopiaDoOrcamento::Positivo},
        {"VALORCUSTO", "VALORCUSTO", CopiaDoOrcamento::Positivo},
        {"IPI", "IPI", CopiaDoOrcamento::Positivo},
        {"CODICMS", "CODICMS", CopiaDoOrcamento::NaoNulo},
        {"MVA", "MVA", CopiaDoOrcamento::Positivo},
        {"ALIQICMS", "ALIQICMS", CopiaDoOrcamento::Positivo},
        {"REDICMS", "REDICMS", CopiaDoOrcamento::Positivo},
        {"ICMS", "ICMS", CopiaDoOrcamento::Positivo},
        {"BaseICMS", "BaseICMS", CopiaDoOrcamento::Positivo},
        {"BaseICMSST", "BaseICMSST", CopiaDoOrcamento::Positivo},
        {"ValorST", "ValorST", CopiaDoOrcamento::Positivo},
        {"COMPLEMENTO", "COMPLEMENT", CopiaDoOrcamento::Sempre},
        {"Observações", "Observações", CopiaDoOrcamento::NaoNulo},
        {"COR", "COR", CopiaDoOrcamento::NaoNulo},
        {"PERCCOM", "PERCCOM", CopiaDoOrcamento::Positivo},
    };
    return campos;
}

// The first seven rows overwrite the order even with a null; the others leave its value alone when
// the quote has none. "Histórico" feeds OBSERVACAO, while Observações is a separate column, and
// the two are easily swapped.
const std::vector<CampoCopiado> &CamposDoCabecalhoAprovado()
{
    static const std::vector<CampoCopiado> campos = {
        {"Código do local", "LOCAL", CopiaDoOrcamento::Sempre},
        {"Observações", "Observações", CopiaDoOrcamento::Sempre},
        {"Histórico", "OBSERVACAO", CopiaDoOrcamento::Sempre},
        {"Número do cliente", "CLIENTE", CopiaDoOrcamento::Sempre},
        {"GerarRemessa", "GerarRemessa", CopiaDoOrcamento::Sempre},
        {"Data de emissão", "DATAEMI", CopiaDoOrcamento::Sempre},
        {"Base dos vencimentos", "BASEVENC", CopiaDoOrcamento::Sempre},
        {"Responsável", "Responsável", CopiaDoOrcamento::NaoNulo},
        {"Transportadora", "Transportadora", CopiaDoOrcamento::NaoNulo},
        {"ENDENT", "ENDENT", CopiaDoOrcamento::NaoNulo},
        {"NUMENT", "NUMENT", CopiaDoOrcamento::NaoNulo},
        {"COMPENT", "COMPENT", CopiaDoOrcamento::NaoNulo},
        {"BAIRROENT", "BAIRROENT", CopiaDoOrcamento::NaoNulo},
        {"CEPENT", "CEPENT", CopiaDoOrcamento::NaoNulo},
        {"ESTADOENT", "ESTADOENT", CopiaDoOrcamento::NaoNulo},
        {"CIDADEENT", "CIDADEENT", CopiaDoOrcamento::NaoNulo},
        {"FONEENT", "FONEENT", CopiaDoOrcamento::NaoNulo},
    };
    return campos;
}

// A freight of zero in the quote leaves the order's freight alone, but ICMSSTDespesasInclusas is
// copied even when it is zero.
const std::vector<CampoCopiado> &EncargosDoCabecalhoAprovado()
{
    static const std::vector<CampoCopiado> campos = {
        {"Desconto", "DESCONTO", CopiaDoOrcamento::Positivo},
        {"Frete", "FRETE", CopiaDoOrcamento::Positivo},
        {"Seguro", "SEGURO", CopiaDoOrcamento::Positivo},
        {"Despesas", "DESPESAS", CopiaDoOrcamento::Positivo},
        {"CODFIS", "CODFIS", CopiaDoOrcamento::NaoNulo},
        {"IPIDESPINC", "IPIDESPINC", CopiaDoOrcamento::Positivo},
        {"ICMSSTDespesasInclusas", "ICMSSTDespesasInclusas", CopiaDoOrcamento::Sempre},
        {"ICMSSTINC", "ICMSSTINC", CopiaDoOrcamento::Positivo},
    };
    return campos;
}

// Here the destination comes first and the source second, the reverse of the CampoCopiado tables.
// Changing the customer replaces the whole delivery address, since a mix of two customers'
// addresses would be wrong, whereas the other fields keep what they already hold.
const std::vector<PadraoDoCliente> &PadroesDoCliente()
{
    static const std::vector<PadraoDoCliente> p = {
        {"OPERACAO", "Código da Operação", QuandoDoCliente::Vazio},
        {"OBSERVACAO", "ANOTACOES", QuandoDoCliente::Vazio},
        {"Observações", "ObservaçãoPadrão", QuandoDoCliente::Vazio},
        {"Transportadora", "Transportadora", QuandoDoCliente::Vazio},
        {"Responsável", "RESPONSAVEL", QuandoDoCliente::Nulo},
        {"Grupo", "CLASSIFIC", QuandoDoCliente::Vazio},
        {"CODFIS", "Código Fiscal", QuandoDoCliente::Nulo},
        {"ENDENT", "ENDENT", QuandoDoCliente::Sempre},
        {"NUMENT", "NUMENT", QuandoDoCliente::Sempre},
        {"COMPENT", "COMPENT", QuandoDoCliente::Sempre},
        {"BAIRROENT", "BAIRROENT", QuandoDoCliente::Sempre},
        {"CEPENT", "CEPENT", QuandoDoCliente::Sempre},
        {"ESTADOENT", "ESTADOENT", QuandoDoCliente::Sempre},
        {"CIDADEENT", "CIDADEENT", QuandoDoCliente::Sempre},
        {"FONEENT", "FONEENT", QuandoDoCliente::Sempre},
    };
    return p;
}

// The discount, the charges and the delivery address aren't in this list, so "Repetir" doesn't
// carry them through it.
const QStringList &CamposRepetidosDoPedVenda()
{
    static const QStringList campos = {
        QStringLiteral("DATAEMI"),     QStringLiteral("LOCAL"),          QStringLiteral("OPERACAO"),   QStringLiteral("CLIENTE"),
        QStringLiteral("PEDCLI"),      QStringLiteral("ENTREGA"),        QStringLiteral("BASEVENC"),   QStringLiteral("Observações"),
        QStringLiteral("OBSERVACAO"),  QStringLiteral("CODFIS"),         QStringLiteral("ESPECIE"),    QStringLiteral("VIATRANSP"),
        QStringLiteral("Transportadora")};
    return campos;
}

// The text ends in "and", so it is only valid SQL with another condition placed after it.
QString FiltroDoTipoDoPedVenda(bool producao)
{
    return producao ? QStringLiteral("Tipo='Produção' and") : QStringLiteral("Tipo='Comum' and");
}

} // namespace sales
