// The provision builders: each writes the person's and the categories' lines of its kind of
// document and the tax, stock and compensation lines it knows.
#include "Cb/provisao/Linhas_p.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"

namespace ctb::provisao {

namespace {

// Turns one document's amounts into debit and credit lines. A builder works out the net shares of
// person and categories, then appends lines to the TSumidouroDeLinhas it is given, either through
// a TQuadro, which holds the side, base and history, or through LancarDaFilial and
// LancarSimplesRemessa for taxes and remittances. Despacho.cpp picks the builder, may add the
// advance and PIS/COFINS lines after it, then groups the lines and refuses an entry whose sides
// differ. So whatever a builder takes from one side must come back through another line. In the
// TQuadro calls true means credit and false debit.
bool Positivo(double v) { return v > kTolerancia; }

// The enum value is used directly as an index, so Retidos must follow the order of TImpostoRetido.
const TRetido &R(const TEntradaDaProvisao &e, TImpostoRetido i) { return e.Retidos[size_t(i)]; }

// Picks the collector a withheld tax is owed to. The ISS is tested first because doINSS only tells
// INSS from the rest: with the order table as it stands, IRRF, TF, CSLL, COFINS and PIS all go to
// ColetorIRRF.
int Coletor(const TEntradaDaProvisao &e, const TRetencaoDaOrdem &r)
{
    if (r.imposto == TImpostoRetido::ISS)
        return e.ColetorISS;
    return r.doINSS ? e.ColetorINSS : e.ColetorIRRF;
}

// Adds the whole Retidos list, ISS included, whether or not ISSRetido holds. Callers subtract this
// sum from the person's share, and Retencoes then writes the matching lines.
double SomaRetida(const TEntradaDaProvisao &e)
{
    double s = 0;
    for (const TRetido &r : e.Retidos)
        s += r.Valor;
    return s;
}

// The ISS the builders keep out of the categories: none when somebody withholds it.
double ISSNaoRetido(const TEntradaDaProvisao &e) { return ISSRetido(e) ? 0.0 : R(e, TImpostoRetido::ISS).Valor; }

// The withheld-tax lines in the one order; `aoFornecedor` follows each with the supplier debited.
void Retencoes(const TQuadro &q, double total, bool credito, bool tfSempreCredito, bool aoFornecedor, bool semTF = false)
{
    // Walks the fixed order table rather than Retidos, so the lines come out in the same sequence
    // for all callers. With semTF the TF is skipped, and the caller must then leave it out of its
    // own sum too, as ContabilizarProvisaoVendaEServico does.
    for (const TRetencaoDaOrdem &r : kOrdemDasRetencoes) {
        if (semTF && r.imposto == TImpostoRetido::TF)
            continue;
        const TRetido &v = R(q.e, r.imposto);
        if (!Positivo(v.Valor))
            continue;
        // TF can be forced to credit while the other taxes follow the side the caller asked for.
        const bool lado = r.imposto == TImpostoRetido::TF && tfSempreCredito ? true : credito;
        q.Retida(v.Categoria, v.Valor, total, lado, QString::fromUtf8(r.tipo), Coletor(q.e, r));
        if (aoFornecedor)
            q.Pessoa(v.Valor, false, false);
    }
}

// ICMS the branch cannot recover becomes zero here, so it is not subtracted from the cost and no
// recoverable line is written for it. Example: a purchase of 1000 with ICMS 120 costs 880 in a
// branch with the credit and 1000 in one without.
double ICMSDaEntrada(const TEntradaDaProvisao &e, double icms)
{
    return Positivo(icms) && e.Filial.SemCreditoDeICMS() ? 0.0 : icms;
}

// Writes the parts a sale takes off both the person and the categories. As those two were lowered
// by the same amounts, the lines written here have to balance among themselves, or Reconstruir
// refuses the entry. An amount within the tolerance writes nothing.
void PaisDaVenda(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double icms, double ipi, double custo, double desconto, double st)
{
    if (Positivo(icms))
        LancarDaFilial(e, s, "LancarICMSNaVenda", icms, e.Filial);
    if (Positivo(ipi))
        LancarDaFilial(e, s, "LancarIPINaVenda", ipi, e.Filial);
    if (Positivo(custo))
        LancarDaFilial(e, s, "LancarCMVNaSaida", custo, e.Filial);
    if (Positivo(desconto))
        LancarSimplesRemessa(e, s, desconto, true);
    if (Positivo(st))
        LancarDaFilial(e, s, "LancarICMSSTNaVenda", st, e.Filial);
}

} // namespace

// --- the small builders every kind may share ---

void ContabilizarProvisaoSimples(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    // One value on two opposite sides: a receivable debits the person and credits the categories,
    // a payable does the reverse.
    const TQuadro q(e, s);
    q.Pessoa(x, !q.receber);
    q.Categorias(x, q.receber);
}

void ContabilizarProvisaoComICMS(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms)
{
    const TQuadro q(e, s);
    // The ICMS leaves both person and categories, so the entry stays closed before the branch's
    // ICMS lines are added. With x 1000 and ICMS 180, both carry 820.
    const double v = x - icms;
    q.Pessoa(v, !q.receber);
    q.Categorias(v, q.receber);
    if (Positivo(icms))
        LancarDaFilial(e, s, "LancarICMSNaVenda", icms, e.Filial);
}

// Writes neither person nor categories, so a document without classification can still use it. A
// payable yields no lines at all, and a zero ICMS is dropped later by Reconstruir.
void ContabilizarICMSRemessa(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double icms)
{
    if (e.Receber)
        LancarDaFilial(e, s, "LancarICMSNaVenda", icms, e.Filial);
}

// The sides are fixed, person debited and categories credited, because the dispatch sends only
// receivables here.
void ContabilizarProvisaoComTransferencias(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    const TQuadro q(e, s, e.HistoricoRC);
    q.Pessoa(x, false, true);
    q.Categorias(x, q.base, true, true);
}

// Moves the amount between the person's account and the advance account. On a receivable the
// person is credited and the advance debited; on a payable the sides swap. Both lines carry the
// same amount, so adding them after a builder cannot unbalance its entry.
void ContabilizarBaixaAdiantamento(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double a)
{
    const QString marcador = Marcador(e);
    const TQuadro q(e, s);
    const QString historico = QStringLiteral("Baixa de adiantamento");
    // A blank stored account falls back to the marker, so the line is still written and the amount
    // stays in the entry.
    const auto conta = [&](const QString &c) { return c.trimmed().isEmpty() ? marcador : c.trimmed(); };
    // A negative person number is written as 0.
    const int numcad = e.Cadastro > 0 ? e.Cadastro : 0;
    q.Linha(conta(e.ContaGuardadaDoCadastro), e.Receber, a, QStringLiteral("Baixa adiantamento: Cadastro"), {}, numcad, 0, &historico);
    q.Linha(conta(e.AdiantamentoGuardadoDoCadastro), !e.Receber, a, QStringLiteral("Baixa adiantamento"), {}, numcad, 0, &historico);
}

void ContabilizarPISCOFINSProvisao(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double p, double c)
{
    const bool retorno = e.Tipo == 19;
    // Sales and returns of sales only add the branch's own lines here, so cost and categories stay
    // as the builder left them. A kind 19 document takes the return names whichever side it is on.
    if (retorno || e.Receber) {
        if (Positivo(p))
            LancarDaFilial(e, s, retorno ? "LancarPISNoRetorno" : "LancarPISNaVenda", p, e.Filial);
        if (Positivo(c))
            LancarDaFilial(e, s, retorno ? "LancarCOFINSNoRetorno" : "LancarCOFINSNaVenda", c, e.Filial);
        return;
    }
    // For other payables the two taxes are taken from the cost as a negative debit, and the
    // recoverable lines below put the same amount back. With PIS 16.50 and COFINS 76.00 the cost
    // line is -92.50; if it is still negative after grouping, Reconstruir turns it into a credit
    // of 92.50.
    if (!Positivo(p + c))
        return;
    // What is recovered comes out of the cost the entry debited.
    if (EntradaParaEstoque(e))
        LancarContaDaFilial(e, s, -(p + c), false, false, false);
    else
        TQuadro(e, s).Categorias(-(p + c), false);
    if (Positivo(p))
        LancarDaFilial(e, s, "LancarPISARecuperarNaEntrada", p, e.Filial);
    if (Positivo(c))
        LancarDaFilial(e, s, "LancarCOFINSARecuperarNaEntrada", c, e.Filial);
}

// --- consumption exits, returns and assets ---

const std::array<TLinhaDoEstoque, 4> kLinhasDoEstoque = {{
    {"retorno", u'D', "Retorno de saída para consumo", "Retorno: Filial"},
    {"devolucao", u'C', "Devolução ao fornecedor de entrada para estoque", "Devolução: Estoque"},
    {"saida", u'C', "Saída para consumo", "Consumo: Filial"},
    {nullptr, u'D', "Entrada para estoque", "Consumo: Filial"},
}};

// Writes one line on the branch's stock account, with side, history and type taken from
// kLinhasDoEstoque. The value may be negative, as ContabilizarPISCOFINSProvisao passes it, and it
// is not tested against the tolerance here.
void LancarContaDaFilial(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double valor, bool saida, bool retorno, bool devolucao)
{
    const QString marcador = Marcador(e);
    // The flags have a precedence: a return wins over a supplier return, which wins over an exit,
    // and with none set it is a stock entry. The indexes depend on the order of the table rows.
    const TLinhaDoEstoque &l = retorno ? kLinhasDoEstoque[0] : devolucao ? kLinhasDoEstoque[1] : saida ? kLinhasDoEstoque[2] : kLinhasDoEstoque[3];
    TLinhaDaProvisao n;
    const QString conta = e.Filial.Coluna("CODCTA");
    n.Conta = conta.isEmpty() ? marcador : conta;
    n.Lado = l.lado;
    n.Valor = valor;
    n.Historico = QString::fromUtf8(l.historico);
    n.Tipo = QString::fromUtf8(l.tipo);
    s.Acrescentar(n);
}

// Books consumption by the items' total instead of the document's value. Unless
// DespesaSaidaConsumo is S, the cost moves between categories and assets; with S it moves between
// categories and the branch's stock account. A return swaps the sides in both cases.
void ContabilizarSaidaConsumo(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, bool retorno)
{
    // A return's history is "Retorno - " before what the exit's template gives.
    QString historico = Avaliar(e, e.HistoricoSaiEA);
    if (retorno)
        historico = QStringLiteral("Retorno - ") + historico;
    // The TQuadro is not const here because its base is replaced by the items' total.
    TQuadro q(e, s, e.HistoricoSaiEA);
    const double v = e.TotalItens;
    q.base = v;
    // Rewrites the history of category and asset lines from a given position on, which is how the
    // "Retorno - " prefix reaches the lines that TQuadro wrote.
    const auto comHistorico = [&](size_t desde) {
        for (size_t i = desde; i < s.Linhas().size(); ++i)
            if (s.Linhas()[i].Tipo == u"Categoria" || s.Linhas()[i].Tipo == u"Consumo: Bem")
                s.Linhas()[i].Historico = historico;
    };
    // The sink may already hold lines from the caller. This mark keeps the merging, the rounding
    // difference and the history rewrite below to the lines added here.
    const size_t inicio = s.Linhas().size();
    if (e.DespesaSaidaConsumo.trimmed().toUpper() != u"S") {
        // The cost moves from the categories to the assets the items were consumed by.
        const QString marcador = Marcador(e);
        // What is still to be spread; each rounded share is taken off it, so what is left at the
        // end is the rounding difference.
        double resto = v;
        for (const TItemDaProvisao &item : e.Itens)
            for (const TCategoriaDaProvisao &k : e.Categorias) {
                // Each item is split over the categories in proportion to their values. With a
                // total of 300, an item of 100 and a category of 90 give 100 * 90 / 300 = 30. A
                // total within the tolerance gives zero shares instead of a division by zero.
                const double valor = Arredondar(v > kTolerancia ? item.Valor * k.Valor / v : 0.0);
                // ContaDoBem is a callback that may be unset. In that case, or when it returns a
                // blank account, the marker is used.
                QString conta = e.ContaDoBem ? e.ContaDoBem(item.Bem, k.Categoria).trimmed() : QString();
                if (conta.isEmpty())
                    conta = marcador;
                const QChar lado = retorno ? u'C' : u'D';
                // Merges a share into the previous line when account, side and type agree, so
                // categories sharing one asset account do not repeat it. Only the last line is
                // compared, so equal accounts that are not adjacent stay apart here.
                if (!s.Linhas().empty() && s.Linhas().size() > inicio && s.Linhas().back().Conta == conta && s.Linhas().back().Lado == lado
                    && s.Linhas().back().Tipo == u"Consumo: Bem") {
                    s.Linhas().back().Valor = Arredondar(s.Linhas().back().Valor + valor);
                } else {
                    TLinhaDaProvisao l;
                    l.Conta = conta;
                    l.Lado = lado;
                    l.Valor = valor;
                    l.Historico = historico;
                    l.Tipo = QStringLiteral("Consumo: Bem");
                    s.Acrescentar(l);
                }
                resto -= valor;
            }
        // This must run before the category lines are added, while the last line is still an asset
        // line. With rounding to two decimals, a total of 10 over items 2, 2 and 6 and categories
        // 3.33, 3.33 and 3.34 gives shares of 10.02, and the last line takes the -0.02. The size
        // test protects a line the caller wrote earlier when nothing was added.
        if (s.Linhas().size() > inicio)
            s.DiferencaNaUltimaLinha(resto);
        // The categories take the side opposite the assets: credit on an exit, debit on a return.
        q.Categorias(v, v, !retorno);
        comHistorico(inicio);
    } else {
        // Here the categories are the expense, debited on an exit and credited on a return, while
        // the branch's stock account takes the other side.
        q.Categorias(v, v, retorno);
        comHistorico(inicio);
        LancarContaDaFilial(e, s, v, true, retorno, false);
    }
}

// --- services and withholdings ---

void ContabilizarProvisaoServico(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double desconto, bool aoFornecedor)
{
    const TQuadro q(e, s);
    const int obra = q.ObraDoDocumento();
    // The person gets what is left after all withholdings and the discount. Example: x 1000, IRRF
    // 15 and ISS 50 not withheld give n = 935. Without the supplier option the categories take
    // 950, and the ISS to collect brings their side to 1000 against 935 + 65. With it they take
    // 885, and the supplier's 65 and the ISS of 50 again make 1000.
    const double n = x - SomaRetida(e) - desconto;
    // With the withholdings through the supplier the ISS to collect comes out of the categories too,
    // or the entry would not balance.
    const double c = aoFornecedor ? n - ISSNaoRetido(e) : x - desconto - ISSNaoRetido(e);
    q.Categorias(c, q.receber);
    q.Pessoa(n, !q.receber);
    Retencoes(q, q.base, !q.receber, true, aoFornecedor);
    const double iss = R(e, TImpostoRetido::ISS).Valor;
    if (!ISSRetido(e) && Positivo(iss))
        q.ISSARecolher(iss, e.ColetorISS);
    if (Positivo(desconto))
        LancarSimplesRemessa(e, s, desconto, false);
    q.AtribuirObra(obra);
}

// For a document whose provision is not booked here: there is no person line, just the
// withholdings credited against the categories. It closes when x equals the sum withheld. Example:
// IRRF 15 and ISS 50 not withheld, x 65: categories 15 and ISS 50 debited, 65 credited.
void ContabilizarRetencoesServico(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    const TQuadro q(e, s, e.HistoricoPG);
    const double r = SomaRetida(e);
    q.Categorias(x - ISSNaoRetido(e), r, false);
    Retencoes(q, r, true, true, false);
    const double iss = R(e, TImpostoRetido::ISS).Valor;
    if (!ISSRetido(e) && Positivo(iss))
        q.Linha(OuMarcador(e, e.ISSaRecolher), false, iss, QStringLiteral("ISS a recolher"), {}, e.ColetorISS);
}

namespace {

// Called first in the RPA and grant builders, so a receivable is refused before any line reaches
// the sink.
void RecusarAReceber(const TEntradaDaProvisao &e, const char *mensagem)
{
    if (e.Receber)
        throw EErro(QString::fromUtf8(mensagem));
}

const char *kRPAAPagar = "Contabilização de RPA só pode ser usada para documentos a pagar";
const char *kBolsaAPagar = "Contabilização de bolsas só pode ser usada para documentos a pagar";

} // namespace

void ContabilizarProvisaoRPA(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    RecusarAReceber(e, kRPAAPagar);
    const TQuadro q(e, s, e.HistoricoPG);
    const TRetido &inss = R(e, TImpostoRetido::INSS), &irrf = R(e, TImpostoRetido::IRRF), &iss = R(e, TImpostoRetido::ISS);
    // The INSS in Retidos is a pair of its own, credited under the INSS collector and debited to
    // its category. It closes by itself, and for that reason is taken out of x in the amounts
    // below.
    if (Positivo(inss.Valor)) {
        q.Pessoa(inss.Valor, true, false, e.ColetorINSS);
        q.Retida(inss.Categoria, inss.Valor, q.base, false, {}, 0);
    }
    // Example: x 1200, INSS 200, INSSAutonomo 110, ISS 50 and SEST/SENAT 25 leave n = 815. The
    // categories are debited 1000 against 815 + 185 credited. With RetencaoFornecedor they are
    // debited 815, and the supplier takes the 185 back as debits beside each tax.
    const double n = x - inss.Valor - e.INSSAutonomo.Valor - irrf.Valor - iss.Valor - e.SESTSENAT.Valor;
    q.Pessoa(n, true, false);
    q.Categorias(e.RetencaoFornecedor ? n : x - inss.Valor, false);
    for (const TRetido *r : {&e.INSSAutonomo, &irrf, &iss, &e.SESTSENAT}) {
        if (!Positivo(r->Valor))
            continue;
        q.Retida(r->Categoria, r->Valor, q.base, true, {}, 0);
        if (e.RetencaoFornecedor)
            q.Pessoa(r->Valor, false, false);
    }
}

// Same taxes as ContabilizarProvisaoRPA but without the worker's net line, so the entry closes
// when x is the INSS plus the other withholdings. These lines also carry a type and, except for
// SEST/SENAT, a collector.
void ContabilizarRetencoesRPA(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    RecusarAReceber(e, kRPAAPagar);
    const TQuadro q(e, s, e.HistoricoPG);
    const TRetido &inss = R(e, TImpostoRetido::INSS), &irrf = R(e, TImpostoRetido::IRRF), &iss = R(e, TImpostoRetido::ISS);
    if (Positivo(inss.Valor)) {
        q.Pessoa(inss.Valor, true, false, e.ColetorINSS);
        q.Retida(inss.Categoria, inss.Valor, q.base, false, QStringLiteral("INSS"), e.ColetorINSS);
    }
    if (Positivo(x - inss.Valor))
        q.Categorias(x - inss.Valor, false);
    const struct {
        const TRetido *r;
        const char *tipo;
        int pessoa;
    } retidos[] = {{&e.INSSAutonomo, "INSS do Autônomo", e.ColetorINSS},
                   {&irrf, "IRRF", e.ColetorIRRF},
                   {&iss, "ISS", e.ColetorISS},
                   {&e.SESTSENAT, "SEST/SENAT", 0}};
    for (const auto &r : retidos)
        if (Positivo(r.r->Valor))
            q.Retida(r.r->Categoria, r.r->Valor, q.base, true, QString::fromUtf8(r.tipo), r.pessoa);
}

void ContabilizarProvisaoBolsa(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    RecusarAReceber(e, kBolsaAPagar);
    const TQuadro q(e, s, e.HistoricoPG);
    const TRetido &irrf = R(e, TImpostoRetido::IRRF);
    // The categories bear the gross grant and the person gets it less the IRRF: 2000 with IRRF 100
    // gives 2000 debited against 1900 and 100 credited.
    q.Pessoa(x - irrf.Valor, true, false);
    q.Categorias(x, false);
    if (Positivo(irrf.Valor))
        q.Retida(irrf.Categoria, irrf.Valor, q.base, true, QStringLiteral("IRRF"), e.ColetorIRRF);
}

// There is no line for the grant holder, so the entry closes when x is the IRRF itself.
void ContabilizarRetencoesBolsa(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    RecusarAReceber(e, kBolsaAPagar);
    const TQuadro q(e, s, e.HistoricoPG);
    const TRetido &irrf = R(e, TImpostoRetido::IRRF);
    if (Positivo(x))
        q.Categorias(x, false);
    if (Positivo(irrf.Valor))
        q.Retida(irrf.Categoria, irrf.Valor, q.base, true, QStringLiteral("IRRF"), e.ColetorIRRF);
}

void ContabilizarProvisaoVendaEServico(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    const TQuadro q(e, s, e.HistoricoRC);
    const double desconto = DescontoNaoIncluso(e), st = ICMSST(e);
    const double v = x - e.ICM - e.IPI - e.Custo - desconto - st;
    // TF is left out of this sum because Retencoes below is called with semTF; counting it in one
    // place and not the other would leave the entry open.
    double retidas = 0;
    for (const TRetencaoDaOrdem &r : kOrdemDasRetencoes)
        if (r.imposto != TImpostoRetido::TF)
            retidas += R(e, r.imposto).Valor;
    // Example: v 900 with IRRF 15 and ISS 45 not withheld. The person is debited 840 and the
    // withholdings 60; the categories are credited 855 and the ISS to collect makes up the other
    // 45.
    q.Pessoa(v - retidas, false, true);
    q.Categorias(v - ISSNaoRetido(e), true);
    PaisDaVenda(e, s, e.ICM, e.IPI, e.Custo, desconto, st);
    // The taxes the customer withholds, the ISS last.
    Retencoes(q, q.base, false, false, false, true);
    const double iss = R(e, TImpostoRetido::ISS).Valor;
    if (!ISSRetido(e) && Positivo(iss))
        q.ISSARecolher(iss, e.ColetorISS);
}

void ContabilizarProvisaoEntradaEServico(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    TQuadro q(e, s, e.HistoricoPG);
    const int obra = q.ObraDoDocumento();
    const double s0 = ISSNaoRetido(e);
    const double desconto = DescontoNaoIncluso(e);
    const bool provisao = e.ProvisaoDoCadastro;
    // EntradaParaEstoque cannot serve here since it asks for kind 7, so the S option is read
    // directly.
    const bool estoque = provisao && e.DespesaSaidaConsumo.trimmed().toUpper() == u"S";
    double icms = e.ICM + e.ICMSSTRIB, c = 0, valorDoEstoque = 0;
    if (provisao) {
        icms = ICMSDaEntrada(e, icms);
        // Example without RetencaoFornecedor: x 1000, ICMS 100, IPI 50, IRRF 15, ISS 45 not
        // withheld and no discount. n is 940, g is 850 and c is 805. Debits are 805 + 45 + 100 +
        // 50 and credits 940 + 60, both 1000.
        const double n = x - SomaRetida(e) - desconto;
        const double g = x - icms - e.IPI - desconto;
        c = e.RetencaoFornecedor ? n - icms - e.IPI - s0 : g - s0;
        // Only the services part stays in the categories and the rest of g goes to stock. With
        // ParteServicos 300 in the example above, the categories get 255 and the stock 550, still
        // 805 together.
        if (estoque) {
            c = e.ParteServicos - s0;
            valorDoEstoque = g - e.ParteServicos;
        }
        q.Pessoa(n, true, false);
    } else {
        // Without a provision the base is the sum withheld, and neither person nor recoverable
        // taxes are written, so the entry closes when x equals that sum.
        q.base = SomaRetida(e);
        c = x - s0;
    }
    if (estoque)
        LancarContaDaFilial(e, s, valorDoEstoque, false, false, false);
    q.Categorias(c, q.base, false);
    Retencoes(q, q.base, true, true, provisao && e.RetencaoFornecedor);
    const double iss = R(e, TImpostoRetido::ISS).Valor;
    if (!ISSRetido(e) && Positivo(iss))
        q.Linha(OuMarcador(e, e.ISSaRecolher), false, iss, QStringLiteral("ISS a recolher"), {}, e.ColetorISS);
    if (provisao) {
        if (Positivo(icms))
            LancarDaFilial(e, s, "LancarICMSARecuperarNaEntrada", icms, e.Filial);
        if (Positivo(e.IPI))
            LancarDaFilial(e, s, "LancarIPIARecuperarNaEntrada", e.IPI, e.Filial);
        if (Positivo(desconto))
            LancarSimplesRemessa(e, s, desconto, false);
    }
    q.AtribuirObra(obra);
}

// --- goods, transfers and remittances ---

void ContabilizarProvisaoEntrada(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, double desconto,
                                 bool paraEstoque)
{
    const TQuadro q(e, s);
    // Only a payable can recover the tax, so the branch's credit rule is not applied to a
    // receivable.
    if (!q.receber)
        icms = ICMSDaEntrada(e, icms);
    // Example for a payable: x 1000, ICMS 120, IPI 50 and discount 30. The person is credited 970
    // and the cost debited 800, and the recoverable taxes supply the remaining 170. On a
    // receivable the person takes 800 too, so the tax lines must close by themselves.
    const double h = x - icms - ipi - desconto;
    if (q.receber)
        q.Pessoa(h, false);
    else
        q.Pessoa(x - desconto, true);
    if (paraEstoque)
        LancarContaDaFilial(e, s, h, false, false, false);
    else
        q.Categorias(h, q.receber);
    if (Positivo(icms))
        LancarDaFilial(e, s, q.receber ? "LancarICMSNaVenda" : "LancarICMSARecuperarNaEntrada", icms, e.Filial);
    if (Positivo(ipi))
        LancarDaFilial(e, s, q.receber ? "LancarIPINaVenda" : "LancarIPIARecuperarNaEntrada", ipi, e.Filial);
    if (Positivo(desconto))
        LancarSimplesRemessa(e, s, desconto, false);
}

void ContabilizarProvisaoServicoTransporte(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms)
{
    const TQuadro q(e, s, e.HistoricoPG);
    icms = ICMSDaEntrada(e, icms);
    // The freight's ICMS ST is kept from the carrier and credited on its own line. With x 500,
    // ICMS 60 and ST 20, debits are 440 + 60 and credits 480 + 20.
    q.Pessoa(x - e.ICMSSTFrete.Valor, true, false);
    q.Categorias(x - icms, false);
    if (Positivo(icms))
        LancarDaFilial(e, s, "LancarICMSARecuperarNaEntrada", icms, e.Filial);
    if (Positivo(e.ICMSSTFrete.Valor))
        q.Retida(e.ICMSSTFrete.Categoria, e.ICMSSTFrete.Valor, q.base, true, {}, 0);
}

void ContabilizarProvisaoVenda(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, double custo,
                               double desconto, double st)
{
    const TQuadro q(e, s, e.HistoricoRC);
    const int obra = q.ObraDoDocumento();
    // Person and categories carry the same v, so the entry is closed before PaisDaVenda adds its
    // lines.
    const double v = x - icms - ipi - custo - desconto - st;
    q.Pessoa(v, false, true);
    q.Categorias(v, true);
    PaisDaVenda(e, s, icms, ipi, custo, desconto, st);
    q.AtribuirObra(obra);
}

// The sale with its sides swapped: person credited, categories debited, and the branch's return
// names in place of the sale names. For kind 19 the dispatch has already taken PIS and COFINS off
// x.
void ContabilizarProvisaoRetornoVenda(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, double custo,
                                      double st)
{
    const TQuadro q(e, s, e.HistoricoPG);
    const double v = x - icms - ipi - custo - st;
    q.Pessoa(v, true, true);
    q.Categorias(v, false);
    if (Positivo(icms))
        LancarDaFilial(e, s, "LancarICMSNoRetorno", icms, e.Filial);
    if (Positivo(ipi))
        LancarDaFilial(e, s, "LancarIPINoRetorno", ipi, e.Filial);
    if (Positivo(custo))
        LancarDaFilial(e, s, "LancarCMVNoRetorno", custo, e.Filial);
    if (Positivo(st))
        LancarDaFilial(e, s, "LancarICMSSTNoRetorno", st, e.Filial);
}

void ContabilizarProvisaoDevolucao(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, bool paraEstoque,
                                   bool creditoGerado)
{
    const TQuadro q(e, s, e.HistoricoRC);
    // When the return generated a credit, the debit goes to the supplier's advance instead of the
    // supplier's own account.
    if (creditoGerado)
        q.Adiantamento(x, false, false);
    else
        q.Pessoa(x, false, false);
    // Goods leave at net cost and the taxes to collect complete the credit side: x 1000, ICMS 120
    // and IPI 50 give 830 + 120 + 50.
    const double g = x - icms - ipi;
    if (paraEstoque)
        LancarContaDaFilial(e, s, g, false, false, true);
    else
        q.Categorias(g, true);
    if (Positivo(icms))
        LancarDaFilial(e, s, "LancarICMSARecolherNaDevolucao", icms, e.Filial);
    if (Positivo(ipi))
        LancarDaFilial(e, s, "LancarIPIARecolherNaDevolucao", ipi, e.Filial);
}

namespace {

// Writes one branch's half of the transfer: credits with taxes to collect for the origin, debits
// with taxes to recover for the destination. The half sums to the total whatever the taxes are.
void LadoDaTransferencia(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, const TFilialDaProvisao &f, double icms, double ipi, double total,
                         bool origem)
{
    const QString marcador = Marcador(e);
    // Clears the ICMS for this branch alone, which moves it into the stock line. With total 1000
    // and ICMS 120, a destination without the credit debits 1000 while the origin still credits
    // 880 + 120, and the entry closes.
    if (f.SemCreditoDeICMS())
        icms = 0;
    const QString cc = f.CentroDeTransferencia.trimmed();
    const auto linha = [&](const char *coluna, double valor, const QString &historico, const char *tipo) {
        TLinhaDaProvisao l;
        const QString conta = f.Coluna(coluna);
        l.Conta = conta.isEmpty() ? marcador : conta;
        l.Lado = origem ? u'C' : u'D';
        l.Valor = valor;
        l.Historico = historico;
        l.Tipo = QString::fromUtf8(tipo);
        l.CentroDeCusto = cc;
        s.Acrescentar(l);
    };
    linha("CODCTA", total - icms - ipi,
          origem ? QString::fromUtf8("Transferência de estoque - origem") : QString::fromUtf8("Transferência de estoque - destino"),
          origem ? "Transferência: Origem" : "Transferência: Destino");
    if (Positivo(icms))
        linha(origem ? "CODCTAdoICMSaRECOLHER" : "CODCTAdoICMSaRECUPERAR", icms,
              Avaliar(e, f.Coluna(origem ? "HistoricoICMSARecolher" : "HistoricoICMSARecuperar")),
              origem ? "Transferência: ICMS origem" : "Transferência: ICMS destino");
    if (Positivo(ipi))
        linha(origem ? "CODCTAdoIPIaRECOLHER" : "CODCTAdoIPIaRECUPERAR", ipi,
              Avaliar(e, f.Coluna(origem ? "HistoricoIPIARecolher" : "HistoricoIPIARecuperar")),
              origem ? "Transferência: IPI origem" : "Transferência: IPI destino");
}

} // namespace

// Both halves get the same total, and that is what balances the entry. The destination goes first.
void ContabilizarTransferencia(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi)
{
    LadoDaTransferencia(e, s, e.Destino, icms, ipi, x, false);
    LadoDaTransferencia(e, s, e.Origem, icms, ipi, x, true);
}

void ContabilizarSimplesRemessaEntrada(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x)
{
    LancarSimplesRemessa(e, s, x, false);
}

void ContabilizarSimplesRemessaSaida(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double x, double icms, double ipi, double custo,
                                     double st)
{
    // The remittance value excludes the taxes, cost and ST that PaisDaVenda writes next, so
    // nothing is booked twice. No person or category line is written.
    LancarSimplesRemessa(e, s, x - icms - ipi - custo - st, true);
    PaisDaVenda(e, s, icms, ipi, custo, 0, st);
}

} // namespace ctb::provisao
