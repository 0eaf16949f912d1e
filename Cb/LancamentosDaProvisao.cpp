/*
 * Turns a document's values and accounts into the debit and credit lines of its journal entry,
 * working in memory on the data it is handed. Several builders share one pattern, a person line
 * against the categories, with or without withholdings, and append balanced pairs for taxes and
 * cost. An empty result means there was nothing to post. ProvisaoPISCOFINS edits lines already
 * built, while DistribuirPorCentrosDeCusto and Agrupar make new lists from them.
 */
#include "Cb/LancamentosDaProvisao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"

#include <algorithm>

namespace {

// Appends a debit and a credit of the same rounded value, or neither, so a pair can't unbalance
// the entry it joins. Callers rely on this to pass taxes that may be nil without testing them
// first.
void Par(std::vector<TLinhaContabil> &linhas, const QString &debito, const QString &credito, double valor, const QString &historico,
         const QString &tipo)
{
    if (!ValorPositivo(valor))
        return;
    linhas.push_back({debito, u'D', Arredondar(valor), historico, tipo});
    linhas.push_back({credito, u'C', Arredondar(valor), historico, tipo});
}

// The categories take `total` in their proportions, the rounding on the last.
void Categorias(std::vector<TLinhaContabil> &linhas, const TDadosDaProvisao &d, double total, QChar lado, const QString &historico)
{
    if (!ValorPositivo(total))
        return;
    double soma = 0;
    for (const auto &c : d.Categorias)
        soma += c.second;
    // What is still to be shared out. The last category takes all that is left, so the lines add
    // up to `total` however the others were rounded: 100 over three equal weights, rounded to
    // cents, gives 33.33, 33.33 and 33.34.
    double restante = total;
    for (size_t i = 0; i < d.Categorias.size(); ++i) {
        const bool ultima = i + 1 == d.Categorias.size();
        // Without a positive sum there are no proportions to follow and nothing valid to divide
        // by, so the total is split evenly: 90 over three categories is 30 each.
        const double v = ultima ? Arredondar(restante)
                         : ValorPositivo(soma) ? Arredondar(total * d.Categorias[i].second / soma)
                                               : Arredondar(total / double(d.Categorias.size()));
        restante -= v;
        linhas.push_back({d.Categorias[i].first, lado, v, historico, QStringLiteral("Categoria")});
    }
}

// The document's extra pairs, each bringing its own accounts and type but sharing the document's
// history.
void Pares(std::vector<TLinhaContabil> &linhas, const TDadosDaProvisao &d)
{
    for (const TParDaProvisao &p : d.Pares)
        Par(linhas, p.Debito, p.Credito, p.Valor, d.Historico, p.Tipo);
}

// Used where a value enters a sum or a subtraction: a negative tax counts as 0 there and can't
// raise the cost it is taken from.
double Positivo(double v) { return ValorPositivo(v) ? Arredondar(v) : 0.0; }

// The service pattern over `custo` for the categories, with `creditos` (the purchase's ICMS and
// IPI to recover) on the categories' side out of the value.
std::vector<TLinhaContabil> Servico(const TDadosDaProvisao &d, double creditos)
{
    std::vector<TLinhaContabil> linhas;
    const double total = Arredondar(d.Liquido);
    if (!ValorPositivo(total))
        return linhas;
    const QChar lado = d.Receber ? u'D' : u'C', contrario = d.Receber ? u'C' : u'D';
    // `retido` adds up every withholding; `doCadastro` only those that also get a line of their
    // own on the person's account further down.
    double retido = 0, doCadastro = 0;
    for (const TRetencaoDaProvisao &r : d.Retencoes) {
        retido += Positivo(r.Valor);
        if (d.RetencaoDoCadastro && r.DoCadastro)
            doCadastro += Positivo(r.Valor);
    }
    // A payable of 1000 with 110 withheld gives the person C 890, the withholding C 110 and the
    // categories D 1000. When the withholding passes through the person, he gets C 1000 here and D
    // 110 below, which leaves him the same 890.
    if (!d.SemCadastro)
        linhas.push_back({d.ContaCadastro, lado, Arredondar(total - retido + doCadastro), d.Historico, QStringLiteral("Cadastro")});
    // Only the categories are lowered by `creditos`. The caller has to post that amount itself, or
    // the entry is left unbalanced by it.
    Categorias(linhas, d, Arredondar(total - creditos), contrario, d.Historico);
    for (const TRetencaoDaProvisao &r : d.Retencoes) {
        if (!ValorPositivo(r.Valor))
            continue;
        linhas.push_back({r.Conta, lado, Arredondar(r.Valor), d.Historico, r.Tipo});
        // Takes back what `doCadastro` added to the person line, so its condition must stay in
        // step with the one in the sum above and with the test on `SemCadastro`.
        if (!d.SemCadastro && d.RetencaoDoCadastro && r.DoCadastro)
            linhas.push_back({d.ContaCadastro, contrario, Arredondar(r.Valor), d.Historico, r.Tipo});
    }
    Pares(linhas, d);
    return linhas;
}

QChar Inverso(QChar lado) { return lado == u'D' ? u'C' : u'D'; }

} // namespace

std::vector<TLinhaContabil> ProvisaoPadrao(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    const double total = Arredondar(d.Liquido);
    if (!ValorPositivo(total))
        return linhas;
    const QChar lado = d.Receber ? u'D' : u'C', contrario = d.Receber ? u'C' : u'D';
    // The person line must stay first: ProvisaoEntrada reaches it through front() to change its
    // value.
    linhas.push_back({d.ContaCadastro, lado, total, d.Historico, QStringLiteral("Cadastro")});
    Categorias(linhas, d, total, contrario, d.Historico);
    return linhas;
}

// Each tax or cost pair balances alone, so the person and category lines keep the full value. The
// pairs are also posted when the net value is nil, as an empty list from ProvisaoPadrao doesn't
// stop them.
std::vector<TLinhaContabil> ProvisaoVenda(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas = ProvisaoPadrao(d);
    Par(linhas, d.ContaICMS, d.ContaICMSRecolher, d.ICMS, d.Historico, QStringLiteral("ICMS na venda"));
    Par(linhas, d.ContaIPI, d.ContaIPIRecolher, d.IPI, d.Historico, QStringLiteral("IPI na venda"));
    Par(linhas, d.ContaCMV, d.ContaEstoque, d.CMV, d.Historico, QStringLiteral("Custo da mercadoria vendida"));
    Par(linhas, d.ContaICMSST, d.ContaICMSSTRecolher, d.ICMSST, d.Historico, QStringLiteral("ICMS ST na venda"));
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoEntrada(const TDadosDaProvisao &d)
{
    const double icms = ValorPositivo(d.ICMS) ? Arredondar(d.ICMS) : 0.0, ipi = ValorPositivo(d.IPI) ? Arredondar(d.IPI) : 0.0;
    // A copy with a lower net value makes ProvisaoPadrao spread only the cost over the categories.
    // A payable of 1000 with ICMS 120 and IPI 50 gives them D 830, the person is then raised from
    // 830 to 1000, and D 120 and D 50 close the entry.
    TDadosDaProvisao custo = d;
    custo.Liquido = Arredondar(d.Liquido - icms - ipi);
    std::vector<TLinhaContabil> linhas;
    if (!ValorPositivo(d.Liquido))
        return linhas;
    // The supplier is owed the whole value; the cost is what the credits leave.
    std::vector<TLinhaContabil> padrao = ProvisaoPadrao(custo);
    // The list is empty when the credits use up the whole value. Calling front() on it would be
    // undefined behaviour, so nothing is posted then.
    if (padrao.empty())
        return linhas;
    padrao.front().Valor = Arredondar(d.Liquido);
    linhas = std::move(padrao);
    if (icms > 0)
        linhas.push_back({d.ContaICMS, u'D', icms, d.Historico, QStringLiteral("ICMS na entrada")});
    if (ipi > 0)
        linhas.push_back({d.ContaIPI, u'D', ipi, d.Historico, QStringLiteral("IPI na entrada")});
    return linhas;
}

// The net value isn't read: the entry is the ICMS pair alone, and a nil ICMS gives an empty list.
std::vector<TLinhaContabil> ProvisaoICMSRemessa(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    Par(linhas, d.ContaICMS, d.ContaICMSRecolher, d.ICMS, d.Historico, QStringLiteral("ICMS na remessa"));
    return linhas;
}

// The person's account is moved on the side opposite to the one ProvisaoPadrao gives it, credit
// for a receivable and debit for a payable, so the advance lowers what is still open on it.
std::vector<TLinhaContabil> BaixaDeAdiantamento(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    if (d.Receber)
        Par(linhas, d.ContaAdiantamento, d.ContaCadastro, d.Adiantamentos, d.Historico, QStringLiteral("Baixa de adiantamento"));
    else
        Par(linhas, d.ContaCadastro, d.ContaAdiantamento, d.Adiantamentos, d.Historico, QStringLiteral("Baixa de adiantamento"));
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoServico(const TDadosDaProvisao &d) { return Servico(d, 0); }

std::vector<TLinhaContabil> ProvisaoRPA(const TDadosDaProvisao &d)
{
    // Tested before the value, so a receivable is refused even when it has nothing to post.
    if (d.Receber)
        throw EErro(QString::fromUtf8("Contabilização de RPA só pode ser usada para documentos a pagar"));
    return Servico(d, 0);
}

std::vector<TLinhaContabil> ProvisaoBolsa(const TDadosDaProvisao &d)
{
    if (d.Receber)
        throw EErro(QString::fromUtf8("Contabilização de bolsas só pode ser usada para documentos a pagar"));
    return Servico(d, 0);
}

// Servico works out the person line from the full value and lowers only the categories, so the
// person line needs no correction afterwards, unlike in ProvisaoEntrada.
std::vector<TLinhaContabil> ProvisaoEntradaServico(const TDadosDaProvisao &d)
{
    const double icms = Positivo(d.ICMS), ipi = Positivo(d.IPI);
    std::vector<TLinhaContabil> linhas = Servico(d, icms + ipi);
    if (linhas.empty())
        return linhas;
    if (icms > 0)
        linhas.push_back({d.ContaICMS, u'D', icms, d.Historico, QStringLiteral("ICMS na entrada")});
    if (ipi > 0)
        linhas.push_back({d.ContaIPI, u'D', ipi, d.Historico, QStringLiteral("IPI na entrada")});
    return linhas;
}

// Here a nil net value ends the posting, taxes and cost included, whereas ProvisaoVenda still
// posts those pairs.
std::vector<TLinhaContabil> ProvisaoVendaServico(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas = Servico(d, 0);
    if (linhas.empty())
        return linhas;
    Par(linhas, d.ContaICMS, d.ContaICMSRecolher, d.ICMS, d.Historico, QStringLiteral("ICMS na venda"));
    Par(linhas, d.ContaIPI, d.ContaIPIRecolher, d.IPI, d.Historico, QStringLiteral("IPI na venda"));
    Par(linhas, d.ContaCMV, d.ContaEstoque, d.CMV, d.Historico, QStringLiteral("Custo da mercadoria vendida"));
    Par(linhas, d.ContaICMSST, d.ContaICMSSTRecolher, d.ICMSST, d.Historico, QStringLiteral("ICMS ST na venda"));
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoRetornoVenda(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas = ProvisaoVenda(d);
    // Added before the loop so that the extra pairs are inverted too; they must therefore arrive
    // with the sides they would have in a sale.
    Pares(linhas, d);
    for (TLinhaContabil &l : linhas) {
        l.DebitoCredito = Inverso(l.DebitoCredito);
        // "ICMS na venda" becomes "ICMS no retorno". The cost line's type doesn't contain " na
        // venda", so it is renamed separately.
        l.Tipo.replace(QStringLiteral(" na venda"), QStringLiteral(" no retorno"));
        if (l.Tipo == u"Custo da mercadoria vendida")
            l.Tipo = QStringLiteral("CMV no retorno");
    }
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoDevolucao(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    const double total = Arredondar(d.Liquido), icms = Positivo(d.ICMS), ipi = Positivo(d.IPI);
    if (!ValorPositivo(total))
        return linhas;
    // A return that generates a credit debits the advances account instead of the person's, but
    // only if that account is filled in; otherwise the person's account is used.
    const bool credito = d.CreditoGerado && !d.ContaAdiantamento.isEmpty();
    linhas.push_back({credito ? d.ContaAdiantamento : d.ContaCadastro, u'D', total, d.Historico, QStringLiteral("Cadastro")});
    // The taxes come out of the categories' credit: a return of 500 with ICMS 60 gives D 500, C
    // 440 on the categories and C 60 on the ICMS payable.
    Categorias(linhas, d, Arredondar(total - icms - ipi), u'C', d.Historico);
    if (icms > 0)
        linhas.push_back({d.ContaICMSRecolher, u'C', icms, d.Historico, QString::fromUtf8("ICMS a recolher na devolução")});
    if (ipi > 0)
        linhas.push_back({d.ContaIPIRecolher, u'C', ipi, d.Historico, QString::fromUtf8("IPI a recolher na devolução")});
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoSaidaEstoque(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    const double total = Arredondar(d.Liquido);
    if (!ValorPositivo(total))
        return linhas;
    const QString historico = d.Retorno ? QStringLiteral("Retorno - ") + d.Historico : d.Historico;
    const QString tipo = d.Retorno ? QString::fromUtf8("Retorno de saída para consumo") : QString::fromUtf8("Saída para consumo");
    // A consumption debits the categories and credits the stock; a return does the reverse. The
    // stock line takes the opposite of this side.
    const QChar categorias = d.Retorno ? u'C' : u'D';
    Categorias(linhas, d, total, categorias, historico);
    if (!d.ContaEstoque.isEmpty()) {
        linhas.push_back({d.ContaEstoque, Inverso(categorias), total, historico, tipo});
        return linhas;
    }
    // Without the stock's account the categories post against their own value lines.
    const size_t n = linhas.size();
    // The loop appends to the list it reads, so the count is fixed beforehand and the lines are
    // reached by index, which survives a reallocation.
    for (size_t i = 0; i < n; ++i)
        linhas.push_back({linhas[i].Conta, Inverso(categorias), linhas[i].Valor, historico, tipo});
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoTransferencia(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    const double total = Arredondar(d.Liquido);
    // Only the transfer's own two lines depend on the net value; the tax pairs below are posted
    // without it.
    if (ValorPositivo(total)) {
        linhas.push_back({d.ContaDestino, u'D', total, d.Historico, QString::fromUtf8("Transferência: Destino")});
        linhas.push_back({d.ContaOrigem, u'C', total, d.Historico, QString::fromUtf8("Transferência: Origem")});
    }
    Par(linhas, d.ContaICMS, d.ContaICMSRecolher, d.ICMS, d.Historico, QString::fromUtf8("ICMS na transferência"));
    Par(linhas, d.ContaIPI, d.ContaIPIRecolher, d.IPI, d.Historico, QString::fromUtf8("IPI na transferência"));
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoSimplesRemessa(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    const QString tipo = QStringLiteral("Simples remessa");
    // A return swaps the two accounts, so it undoes the shipment's pair of the same value.
    if (d.Retorno)
        Par(linhas, d.ContaRemessaPassivo, d.ContaRemessaAtivo, d.Liquido, d.Historico, tipo);
    else
        Par(linhas, d.ContaRemessaAtivo, d.ContaRemessaPassivo, d.Liquido, d.Historico, tipo);
    Par(linhas, d.ContaICMS, d.ContaICMSRecolher, d.ICMS, d.Historico, QStringLiteral("ICMS na venda"));
    Par(linhas, d.ContaIPI, d.ContaIPIRecolher, d.IPI, d.Historico, QStringLiteral("IPI na venda"));
    Par(linhas, d.ContaCMV, d.ContaEstoque, d.CMV, d.Historico, QStringLiteral("Custo da mercadoria vendida"));
    Par(linhas, d.ContaICMSST, d.ContaICMSSTRecolher, d.ICMSST, d.Historico, QStringLiteral("ICMS ST na venda"));
    return linhas;
}

// For a receivable the two taxes are added as pairs and the existing lines stay untouched. For a
// payable they are credits to recover, moved out of the categories' debits into lines of their
// own, so the debit total doesn't change.
void ProvisaoPISCOFINS(std::vector<TLinhaContabil> &linhas, const TDadosDaProvisao &d)
{
    const double pis = Positivo(d.PIS), cofins = Positivo(d.COFINS);
    if (d.Receber) {
        Par(linhas, d.ContaPIS, d.ContaPISRecolher, pis, d.Historico, QStringLiteral("PIS na venda"));
        Par(linhas, d.ContaCOFINS, d.ContaCOFINSRecolher, cofins, d.Historico, QStringLiteral("COFINS na venda"));
        return;
    }
    const double creditos = Arredondar(pis + cofins);
    // These pointers lead into `linhas`, and a push_back may move its storage, so they are used up
    // before the tax lines are appended.
    std::vector<TLinhaContabil *> custos;
    double custo = 0;
    for (TLinhaContabil &l : linhas)
        if (l.DebitoCredito == u'D' && l.Tipo == u"Categoria") {
            custos.push_back(&l);
            custo += l.Valor;
        }
    // Credits above the cost would make the category lines negative, so the lines are then left as
    // they are. The small margin accepts credits equal to the cost despite floating-point noise.
    if (creditos <= 0 || custos.empty() || creditos - custo > 0.0000004)
        return;
    // the cost is what the credits leave, in the categories' proportions
    double restante = creditos;
    for (size_t i = 0; i < custos.size(); ++i) {
        // Credits of 90 over categories of 600 and 300 take off 60 and 30, leaving 540 and 270.
        // `custo` remains the sum from before any reduction, and the last line absorbs the
        // rounding.
        const double parte = i + 1 == custos.size() ? Arredondar(restante) : Arredondar(creditos * custos[i]->Valor / custo);
        restante -= parte;
        custos[i]->Valor = Arredondar(custos[i]->Valor - parte);
    }
    if (pis > 0)
        linhas.push_back({d.ContaPIS, u'D', pis, d.Historico, QStringLiteral("PIS a recuperar na entrada")});
    if (cofins > 0)
        linhas.push_back({d.ContaCOFINS, u'D', cofins, d.Historico, QStringLiteral("COFINS a recuperar na entrada")});
}

std::vector<TLinhaContabil> DistribuirPorCentrosDeCusto(const std::vector<TLinhaContabil> &linhas,
                                                        const std::vector<std::pair<QString, double>> &centros)
{
    double total = 0;
    for (const auto &[centro, valor] : centros)
        total += valor;
    // Without centres, or with weights that add up to nothing, there is no proportion to apply and
    // the lines go back unchanged.
    if (centros.empty() || !ValorPositivo(total))
        return linhas;
    std::vector<TLinhaContabil> r;
    for (const TLinhaContabil &l : linhas) {
        // A line that already names a centre keeps it and its whole value.
        if (!l.CentroDeCusto.trimmed().isEmpty()) {
            r.push_back(l);
            continue;
        }
        double resto = Arredondar(l.Valor);
        for (size_t i = 0; i < centros.size(); ++i) {
            // The centres' values are only weights: a line of 100 over centres of 3 and 1 becomes
            // 75 and 25. The last centre gets the remainder, so the parts add up to the line.
            const double parte = i + 1 == centros.size() ? resto : Arredondar(l.Valor * centros[i].second / total);
            resto = Arredondar(resto - parte);
            // A share that rounds to nothing gets no line; its amount stays in `resto` for the
            // centres that follow.
            if (!ValorPositivo(parte))
                continue;
            TLinhaContabil p = l;
            p.Valor = parte;
            p.CentroDeCusto = centros[i].first.trimmed();
            r.push_back(std::move(p));
        }
    }
    return r;
}

// Merges lines of the same side, account and cost centre, in order of first appearance. Debits and
// credits of one account aren't netted: D 100, D 50 and C 30 become D 150 and C 30.
std::vector<TLinhaContabil> Agrupar(const std::vector<TLinhaContabil> &linhas)
{
    std::vector<TLinhaContabil> r;
    for (const TLinhaContabil &l : linhas) {
        auto igual = std::find_if(r.begin(), r.end(), [&l](const TLinhaContabil &o) {
            return o.DebitoCredito == l.DebitoCredito && o.Conta.trimmed() == l.Conta.trimmed()
                   && o.CentroDeCusto.trimmed().compare(l.CentroDeCusto.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (igual == r.end())
            r.push_back(l);
        else
            igual->Valor = Arredondar(igual->Valor + l.Valor);
    }
    return r;
}
