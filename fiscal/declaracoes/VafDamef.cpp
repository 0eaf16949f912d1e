/*
 * Computes the VAF / DAMEF report from one set of fiscal rows plus a stock query. The form fills
 * the work table for the chosen branch and period and passes the dates to the queries; the view's
 * Calcular then reads the rows repeatedly and publishes one section per DAMEF page, then stock,
 * VAF exclusions and interstate totals by state. Fixed tables of CFOP ranges decide where a row
 * counts, and their positions index the sums, so labels and totals stay paired. Principal selects
 * from the work table by name, so the table must be filled before that query opens and the query
 * closed before the table is dropped.
 */
#include "fiscal/declaracoes/VafDamef.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <map>

namespace fiscal {

namespace vaf {

// The stock of every product of a class of tax codes, valued at its average cost, on the first
// day of the period and on the day after it.
const char *const kEstoque =
    "select x.CodICMS as CodICMS, sum(coalesce(x.CustoInicial, 0) * coalesce(x.EstoqueInicial, 0)) as [Estoque Inicial],\n"
    "  sum(coalesce(x.CustoFinal, 0) * coalesce(x.EstoqueFinal, 0)) as [Estoque Final]\n"
    "from (select r.CodICMS as CodICMS,\n"
    "    dbo.FBuscarCustoMedioInicialNaFilial(:FILIAL, r.Numref, :INICIO, NULL, NULL, NULL) as CustoInicial,\n"
    "    dbo.FBuscarEstoqueInicialNaFilial(:FILIAL, r.Numref, :INICIO, NULL, NULL, NULL) as EstoqueInicial,\n"
    "    dbo.FBuscarCustoMedioInicialNaFilial(:FILIAL, r.Numref, :DIASEGUINTE, NULL, NULL, NULL) as CustoFinal,\n"
    "    dbo.FBuscarEstoqueInicialNaFilial(:FILIAL, r.Numref, :DIASEGUINTE, NULL, NULL, NULL) as EstoqueFinal\n"
    "  from REF r where r.CodICMS in ('00', '20', '40', '41', '50', '51', '90', '60', '10', '30', '70')) x\n"
    "group by x.CodICMS";

// The order matters: the DAMEF exit pages leave out only element 0, while entry pages, exclusions
// and the other tests use the whole list.
const QStringList kBlocosDeEntradaST{QStringLiteral("ICMS ST DOCPAG ENTRADA"), QStringLiteral("ICMS ST DOCREC ENTRADA")};

// These names are repeated in the rows Calcular builds for the DAMEF pages; a renamed column has
// to change in both places.
const std::vector<TColunaDaSecao> kColunasDoDamef = {
    {"Natureza", "Natureza", 200, false}, {"valorlcto", "valorlcto", 90, true}, {"basecalc", "basecalc", 90, true},
    {"ICM", "ICM", 90, true},             {"outras", "outras", 90, true}};
// Shared by the entry and exit GI sections; the names match the columns of the by-state rows in
// Calcular.
const std::vector<TColunaDaSecao> kColunasDoGI = {
    {"Estado", "Estado", 100, false}, {"ValorLcto", "ValorLcto", 90, true}, {"BaseCalc", "BaseCalc", 90, true},
    {"Outras ICMS", "Outras ICMS", 90, true}, {"ST", "ST", 90, true}};

// One DAMEF page. Saida picks the exit or entry ranges and labels of each nature, and must agree
// with Lugar: 1 to 3 for entries, 5 to 7 for exits, or NaturezaDoDamef refuses every row.
struct TPaginaDoDamef {
    const char *Nome, *Titulo;
    bool Saida;
    int Lugar;  // the CFOP's first digit
};
// Both the layout and the calculation walk this array, so a page added here is laid out and filled
// without further code.
const TPaginaDoDamef kPaginasDoDamef[] = {
    {"DamefEntradasEstado", "DAMEF - ENTRADAS DO ESTADO", false, 1},
    {"DamefEntradasOutroEstado", "DAMEF - ENTRADAS DE OUTROS ESTADOS", false, 2},
    {"DamefEntradasExterior", "DAMEF - ENTRADAS DO EXTERIOR", false, 3},
    {"DamefSaidasEstado", "DAMEF -SAÍDAS DO ESTADO", true, 5},
    {"DamefSaidasOutrosEstados", "DAMEF - SAÍDAS DE OUTROS ESTADOS", true, 6},
    {"DamefSaidasExterior", "DAMEF - SAÍDAS DO EXTERIOR", true, 7},
};

// Called for the layout and again for publishing, so that both use the same section name, title
// and columns.
TSecao Damef(const TPaginaDoDamef &p)
{
    return {QString::fromUtf8(p.Nome), QString::fromUtf8(p.Titulo), kColunasDoDamef};
}
TSecao SecaoDoEstoque()
{
    return {QStringLiteral("Estoque"), QStringLiteral("ESTOQUE"),
            {{"Discriminação", "Discriminação", 200, false}, {"Estoque Inicial", "Estoque Inicial", 100, true}, {"Estoque Final", "Estoque Final", 100, true}}};
}
TSecao SecaoDoVAF()
{
    return {QStringLiteral("VAF"), QString::fromUtf8("Exclusões VAF"),
            {{"Natureza", "Natureza", 320, false}, {"Entrada", "Entrada", 100, true}, {"Saída", "Saída", 100, true}}};
}
// The flag selects only name and title; entries and exits have the same columns.
TSecao GI(bool saida)
{
    return {saida ? QStringLiteral("GISaidas") : QStringLiteral("GIEntradas"),
            saida ? QString::fromUtf8("GI - Saídas de Outros Estados") : QStringLiteral("GI - Entradas de Outros Estados"), kColunasDoGI};
}

// Pages are cleared first so that a repeated call doesn't append a second set. The heading with
// firm and period goes only to the first entry page and the first exit page, Lugar 1 and 5; the
// other DAMEF pages pass an empty string.
void MontarLayout(report::Report &r)
{
    r.clearPages();
    for (const TPaginaDoDamef &p : kPaginasDoDamef)
        MontarSecao(r, Damef(p), false, p.Lugar == 1 || p.Lugar == 5 ? QStringLiteral("Relatorio Vaf / Damef - [Empresa.\"Firma\"] - [DATAINI] a [DATAFIM]")
                                                                    : QString());
    MontarSecao(r, SecaoDoEstoque(), false);
    MontarSecao(r, SecaoDoVAF(), false);
    MontarSecao(r, GI(false), false);
    MontarSecao(r, GI(true), false);
}

// Both ends of a range are included, and an empty list matches nothing. Here the CFOP is the whole
// four-digit number, unlike the DAMEF ranges, which hold the last three digits.
bool Em(int cfop, const std::vector<std::pair<int, int>> &faixas)
{
    for (const auto &[de, ate] : faixas)
        if (cfop >= de && cfop <= ate)
            return true;
    return false;
}

}

// Ranges hold the CFOP without its first digit, so {101, 126} covers 1101 to 1126 as well as 2101
// to 2126 and 3101 to 3126. The position in this list is the index NaturezaDoDamef returns and
// Calcular uses for its sums. The third value of a range, when true, keeps it from matching first
// digits 3 and 7.
const std::vector<TNaturezaDoDamef> &NaturezasDoDamef()
{
    static const std::vector<TNaturezaDoDamef> naturezas = {
        {"Compras", "Vendas", {{101, 126}, {401, 401}, {403, 403}, {501, 501}, {651, 653}},
         {{101, 125}, {401, 401}, {403, 405}, {501, 502}, {651, 655}, {667, 667}}},
        {"Transferências", "Transferências", {{151, 154}, {159, 159}, {408, 409}, {658, 658}}, {{151, 156}, {408, 409}, {658, 659}}},
        {"Devoluções", "Devoluções", {{201, 209}, {410, 411}, {503, 504}, {660, 660}, {662, 662}},
         {{201, 209}, {410, 411}, {503, 503}, {660, 660}, {662, 662}}},
        {"Energia Elétrica", "Energia Elétrica", {{251, 257}}, {{251, 258}}},
        {"Comunicação", "Comunicação", {{301, 306}}, {{301, 307}}},
        {"Transportes", "Transportes", {{351, 360}}, {{351, 360}}},
        {"Outras", "Outras",
         {{128, 128, true}, {406, 407}, {414, 415}, {451, 452}, {505, 506}, {551, 557}, {601, 605}, {663, 664}, {901, 949}},
         {{412, 415}, {451, 451}, {504, 505}, {551, 557}, {601, 606}, {663, 666}, {901, 949}}},
    };
    return naturezas;
}

// Returns the index of the first nature whose range holds the code, or -1. Entry 1102 gives
// remainder 102, inside 101 to 126, so index 0. Entry 1128 gives index 6, but 3128 gives -1
// because that range excludes the exterior. A code with a dot, such as 5.102, has five characters
// and is refused.
int NaturezaDoDamef(const QString &cfop, bool saida)
{
    const QString c = cfop.trimmed();
    bool ok = false;
    const int resto = c.mid(1).toInt(&ok);
    if (c.size() != 4 || !ok)
        return -1;
    // A first character that isn't a digit converts to 0, which the range test below rejects.
    const int lugar = c.left(1).toInt();
    if (saida ? (lugar < 5 || lugar > 7) : (lugar < 1 || lugar > 3))
        return -1;
    const bool exterior = lugar == 3 || lugar == 7;
    const std::vector<TNaturezaDoDamef> &n = NaturezasDoDamef();
    for (size_t i = 0; i < n.size(); ++i)
        for (const TFaixaDeCFOP &f : saida ? n[i].Saidas : n[i].Entradas)
            if (resto >= f.De && resto <= f.Ate && !(f.SemExterior && exterior))
                return int(i);
    return -1;
}

// The position of each exclusion is shared by ExclusoesDaLinha's result and the sums in Calcular.
// Ranges are full four-digit CFOPs and are read only for the kinds Valor and OutrasICMS; the other
// kinds carry an empty list because their test looks at other fields.
const std::vector<TExclusaoDoVAF> &ExclusoesDoVAF()
{
    static const std::vector<TExclusaoDoVAF> exclusoes = {
        {"Parcela do ICMS retido por substituição tributária", TValorDoVAF::ICMSRetido, {}},
        {"Parcela do IPI que não integre a base de cálculo do ICMS", TValorDoVAF::IPI, {}},
        {"Energia Elétrica / Comunicação", TValorDoVAF::OutrasICMS, {{1251, 1257}, {1302, 1306}, {2251, 2257}, {2302, 2306}}},
        {"Transporte (parcela não utilizada)", TValorDoVAF::Transporte, {}},
        {"Subcontratação de serviços de transporte", TValorDoVAF::Zero, {}},
        {"Entrega Futura (simples faturamento)", TValorDoVAF::Valor, {{1922, 1922}, {2922, 2922}, {5922, 5922}, {6922, 6922}}},
        {"Ativo Imobilizado", TValorDoVAF::Valor,
         {{1406, 1406}, {1551, 1555}, {1604, 1604}, {2406, 2406}, {2551, 2555}, {3551, 3551}, {3553, 3553}, {5412, 5412}, {5551, 5555},
          {6412, 6412}, {6551, 6555}, {7551, 7551}, {7553, 7553}}},
        {"Material de Uso e Consumo", TValorDoVAF::Valor,
         {{1407, 1407}, {1556, 1557}, {2407, 2407}, {2556, 2557}, {3556, 3556}, {5413, 5413}, {5556, 5557}, {6413, 6413}, {6556, 6557},
          {7556, 7556}}},
        {"Mercadorias com Suspensão do ICMS", TValorDoVAF::Suspensao, {}},
        {"Simples remessa por conta e ordem de terceiros", TValorDoVAF::Valor,
         {{1924, 1925}, {2924, 2925}, {5666, 5666}, {5923, 5925}, {6666, 6666}, {6923, 6925}}},
        {"Remessa/Retorno de armazenamento e depósito", TValorDoVAF::Valor,
         {{1663, 1664}, {1905, 1907}, {2663, 2664}, {2905, 2907}, {5663, 5665}, {5905, 5907}, {6663, 6665}, {6905, 6907}}},
        {"Remessa/Retorno de consignação", TValorDoVAF::Valor,
         {{1111, 1111}, {1113, 1113}, {1917, 1919}, {2111, 2111}, {2113, 2113}, {2917, 2919}, {5917, 5919}, {6917, 6919}}},
        {"Outras", TValorDoVAF::Outras, {}},
    };
    return exclusoes;
}

// Gives one pair per exclusion, in the order of ExclusoesDoVAF: first is the entry amount, second
// the exit amount, and a row fills only one side. The exclusions are tested independently, so one
// row may count in several: a 1551 row with a suspended amount adds to both Ativo Imobilizado and
// the suspension line.
std::vector<std::pair<double, double>> ExclusoesDaLinha(const TLinhaDoLivro &l)
{
    const std::vector<TExclusaoDoVAF> &exclusoes = ExclusoesDoVAF();
    // The pairs start at zero, which is also the answer for a CFOP that is empty or starts with a
    // digit other than 1, 2, 3, 5, 6 or 7.
    std::vector<std::pair<double, double>> valores(exclusoes.size());
    const QString codigo = l.Valor(QStringLiteral("CODFIS")).toString().trimmed();
    const int cfop = codigo.toInt();
    const QChar lugar = codigo.isEmpty() ? QChar() : codigo[0];
    const bool entrada = lugar == u'1' || lugar == u'2' || lugar == u'3';
    const bool saida = lugar == u'5' || lugar == u'6' || lugar == u'7';
    if (!entrada && !saida)
        return valores;
    const QString aplicacao = l.Valor(QStringLiteral("AplicacaoCFOP")).toString().trimmed().toUpper();
    // This comes from the CFOP's own application, for exits too; the client's application matters
    // only for the IPI case.
    const bool usoOuConsumo = aplicacao == u"A" || aplicacao == u"C";
    const auto numero = [&l](const char *c) { return Numero(l.Valor(QString::fromUtf8(c))); };
    for (size_t k = 0; k < exclusoes.size(); ++k) {
        const TExclusaoDoVAF &e = exclusoes[k];
        double v = 0;
        switch (e.Valor) {
        case TValorDoVAF::ICMSRetido:
            // A negative amount counts as zero rather than reducing the exclusion.
            v = std::max(numero("ICMSSTRIB"), 0.0);
            break;
        case TValorDoVAF::IPI: {
            // Entries are judged by the CFOP's application and exits by the client's, while first
            // digits 3 and 7 qualify regardless. With IPIValor 10 and IPIDespInc 2, a 1102 row
            // gives 12 when the CFOP's application is R and 0 when it is C.
            const double ipi = numero("IPIValor") + numero("IPIDespInc");
            const QString cliente = l.Valor(QStringLiteral("AplicacaoCliente")).toString().trimmed().toUpper();
            const bool entra = entrada && (aplicacao == u"R" || aplicacao == u"I" || lugar == u'3');
            const bool sai = saida && (cliente == u"R" || cliente == u"I" || lugar == u'7');
            v = ipi > 0 && (entra || sai) ? ipi : 0;
            break;
        }
        case TValorDoVAF::OutrasICMS:
            v = vaf::Em(cfop, e.CFOPs) ? numero("OUTRAS ICMS") : 0;
            break;
        case TValorDoVAF::Transporte: {
            // The model is compared as text, so the leading zero is significant: "7" would not
            // match.
            const QString modelo = l.Valor(QStringLiteral("MODFISCAL")).toString().trimmed();
            v = (modelo == u"07" || modelo == u"08") && usoOuConsumo ? numero("OUTRAS ICMS") : 0;
            break;
        }
        // The line stays in the report with zeros, since no field of the row feeds it.
        case TValorDoVAF::Zero:
            break;
        case TValorDoVAF::Valor:
            v = vaf::Em(cfop, e.CFOPs) ? numero("VALORLCTO") : 0;
            break;
        case TValorDoVAF::Suspensao:
            v = numero("LF_SUSPENS");
            break;
        case TValorDoVAF::Outras: {
            // The remainder: a row counts here only if no range of the other exclusions holds its
            // CFOP. With application C, 1556 is listed under Material de Uso e Consumo and gives
            // 0, while 1949 is in no range and gives its full VALORLCTO. A range added above
            // therefore takes its codes out of this line.
            bool listada = false;
            for (const TExclusaoDoVAF &o : exclusoes)
                if ((o.Valor == TValorDoVAF::Valor || o.Valor == TValorDoVAF::OutrasICMS) && vaf::Em(cfop, o.CFOPs))
                    listada = true;
            v = usoOuConsumo && !listada ? numero("VALORLCTO") : 0;
            break;
        }
        }
        (entrada ? valores[k].first : valores[k].second) = v;
    }
    return valores;
}

// Covers exactly the codes the stock query selects. A code added to that query alone would get an
// empty class here, and its stock would be summed under a key that Calcular doesn't publish.
QString ClasseDoEstoque(const QString &codicms)
{
    const QString c = codicms.trimmed();
    if (c == u"00" || c == u"20")
        return QStringLiteral("Tributados");
    if (c == u"40" || c == u"41")
        return QStringLiteral("Isentos");
    if (c == u"50" || c == u"51" || c == u"90")
        return QStringLiteral("Outros");
    if (c == u"60" || c == u"10" || c == u"30" || c == u"70")
        return QString::fromUtf8("Substituição");
    return {};
}

// The work table's name is fixed when the object is built, so Principal can be given its statement
// now, although the table itself exists only after Criar. Without ModuloDados the connection is
// null and Estoque is given none.
TRelatorioVafDamefVisualizacao::TRelatorioVafDamefVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RelatorioVafDamefVisualizacao"), QStringLiteral("Relatorio Vaf / Damef"), {}),
      Trabalho(ModuloDados ? &ModuloDados->Empresa : nullptr)
{
    Principal.setSql(QStringLiteral("select * from %1").arg(Trabalho.Nome()));
    if (ModuloDados)
        Estoque.setConnection(&ModuloDados->Empresa);
    Estoque.setLockType(db::LockType::ReadOnly);
    Estoque.setCommandTimeout(0);
    Estoque.setSql(QString::fromUtf8(vaf::kEstoque));
    Consultas << &Estoque;
    vaf::MontarLayout(Relatorio);
}

// The destructor body runs before the members are destroyed, so Principal has let go of the table
// by the time Trabalho's own destructor drops it.
TRelatorioVafDamefVisualizacao::~TRelatorioVafDamefVisualizacao()
{
    // the run's table goes with its data form
    Principal.close();
}

// Each section starts from fresh sums over the same rows, so the sections don't depend on one
// another's results. Every section is published even when no row matched it.
void TRelatorioVafDamefVisualizacao::Calcular()
{
    using namespace vaf;
    const std::vector<TLinhaDoLivro> &linhas = LinhasDaConsulta();
    // The order must follow the four sums kept per nature: book value, base, ICM, and the amount
    // outside the base.
    const QStringList colunasDoDamef{QStringLiteral("Natureza"), QStringLiteral("valorlcto"), QStringLiteral("basecalc"), QStringLiteral("ICM"),
                                     QStringLiteral("outras")};
    for (const TPaginaDoDamef &p : kPaginasDoDamef) {
        // every nature is listed, with zeros when no row has it
        const std::vector<TNaturezaDoDamef> &naturezas = NaturezasDoDamef();
        std::vector<std::array<double, 4>> somas(naturezas.size(), {0, 0, 0, 0});
        for (const TLinhaDoLivro &l : linhas) {
            const QString bloco = l.Valor(QStringLiteral("Bloco")).toString();
            // The entry pages skip both entry substitution blocks; the exit pages skip only the
            // DOCPAG one.
            if (p.Saida ? bloco == kBlocosDeEntradaST[0] : kBlocosDeEntradaST.contains(bloco))
                continue;
            const QString cfop = l.Valor(QStringLiteral("CODFIS")).toString().trimmed();
            if (cfop.left(1).toInt() != p.Lugar)
                continue;
            // A row with no nature, such as an entry 3128, is left out of the page altogether
            // rather than put under Outras.
            const int n = NaturezaDoDamef(cfop, p.Saida);
            if (n < 0)
                continue;
            const double base = Numero(l.Valor(QStringLiteral("BASECALC")));
            somas[size_t(n)][0] += Numero(l.Valor(QStringLiteral("ValorContabilBloco")));
            somas[size_t(n)][1] += base;
            somas[size_t(n)][2] += Numero(l.Valor(QStringLiteral("ICM")));
            // The part of the entry's value outside the tax base: VALORLCTO 1000 with a base of
            // 800 adds 200.
            somas[size_t(n)][3] += Numero(l.Valor(QStringLiteral("VALORLCTO"))) - base;
        }
        std::vector<TLinhaDoLivro> secao;
        for (size_t i = 0; i < naturezas.size(); ++i)
            secao.push_back(Linha(colunasDoDamef, {QString::fromUtf8(p.Saida ? naturezas[i].Saida : naturezas[i].Entrada), somas[i][0], somas[i][1],
                                                   somas[i][2], somas[i][3]}));
        PublicarSecao(Relatorio, Damef(p), std::move(secao));
    }

    // the stock of each class, every class listed
    if (!Estoque.isActive())
        Estoque.open();
    // Opened above only if not yet active, so a query already open is reused and read again from
    // its first row.
    std::map<QString, std::pair<double, double>> estoque;
    // All four classes are put in beforehand so that a class without products prints zeros.
    for (const char *c : {"Tributados", "Isentos", "Outros", "Substituição"})
        estoque[QString::fromUtf8(c)] = {0, 0};
    for (Estoque.first(); !Estoque.eof(); Estoque.next()) {
        // Several tax codes share a class, so the amounts add up: the rows for 00 and 20 both go
        // to Tributados.
        auto &e = estoque[ClasseDoEstoque(Estoque.fieldByName(QStringLiteral("CodICMS")).asString())];
        e.first += Numero(Estoque.fieldByName(QStringLiteral("Estoque Inicial")).value());
        e.second += Numero(Estoque.fieldByName(QStringLiteral("Estoque Final")).value());
    }
    std::vector<TLinhaDoLivro> secaoDoEstoque;
    const QStringList colunasDoEstoque{QString::fromUtf8("Discriminação"), QStringLiteral("Estoque Inicial"), QStringLiteral("Estoque Final")};
    // The fixed list sets the printed order; walking the map would give the classes
    // alphabetically.
    for (const char *c : {"Tributados", "Isentos", "Outros", "Substituição"}) {
        const auto &e = estoque[QString::fromUtf8(c)];
        secaoDoEstoque.push_back(Linha(colunasDoEstoque, {QString::fromUtf8(c), e.first, e.second}));
    }
    PublicarSecao(Relatorio, SecaoDoEstoque(), std::move(secaoDoEstoque));

    // the exclusions, without the substitution blocks of entries
    const std::vector<TExclusaoDoVAF> &exclusoes = ExclusoesDoVAF();
    std::vector<std::pair<double, double>> somasDoVAF(exclusoes.size());
    for (const TLinhaDoLivro &l : linhas) {
        // ExclusoesDaLinha doesn't look at the block, so these rows must be dropped before the
        // call or their values would enter the exclusions.
        if (kBlocosDeEntradaST.contains(l.Valor(QStringLiteral("Bloco")).toString()))
            continue;
        const auto v = ExclusoesDaLinha(l);
        for (size_t k = 0; k < v.size(); ++k) {
            somasDoVAF[k].first += v[k].first;
            somasDoVAF[k].second += v[k].second;
        }
    }
    std::vector<TLinhaDoLivro> secaoDoVAF;
    const QStringList colunasDoVAF{QStringLiteral("Natureza"), QStringLiteral("Entrada"), QString::fromUtf8("Saída")};
    for (size_t k = 0; k < exclusoes.size(); ++k)
        secaoDoVAF.push_back(Linha(colunasDoVAF, {QString::fromUtf8(exclusoes[k].Natureza), somasDoVAF[k].first, somasDoVAF[k].second}));
    PublicarSecao(Relatorio, SecaoDoVAF(), std::move(secaoDoVAF));

    // the interstate operations by state
    for (bool saida : {false, true}) {
        // Built anew for each direction, so entry totals never reach the exit section.
        std::map<QString, std::array<double, 4>> porEstado;
        for (const TLinhaDoLivro &l : linhas) {
            // A row must pass two tests: its movement and the first digit of its CFOP. Any
            // movement other than Saída is taken as an entry, so a Saída row with CFOP 2102
            // appears in neither section.
            const bool daSaida = l.Valor(QStringLiteral("MOVIMENTO")).toString() == QString::fromUtf8("Saída");
            if (daSaida != saida || !l.Valor(QStringLiteral("CODFIS")).toString().trimmed().startsWith(saida ? u'6' : u'2'))
                continue;
            // Inserts zeros the first time a state appears and returns the existing sums
            // afterwards. The work table turns a missing state into an empty text, so such rows
            // gather on a line of their own.
            auto &s = porEstado.try_emplace(l.Valor(QStringLiteral("ESTADO")).toString(), std::array<double, 4>{0, 0, 0, 0}).first->second;
            const double base = Numero(l.Valor(QStringLiteral("BASECALC")));
            s[0] += Numero(l.Valor(QStringLiteral("ValorContabilBloco")));
            s[1] += base;
            s[2] += Numero(l.Valor(QStringLiteral("VALORLCTO"))) - base;
            s[3] += Numero(l.Valor(QStringLiteral("ICMSSTRIB")));
        }
        std::vector<TLinhaDoLivro> secao;
        const QStringList colunas{QStringLiteral("Estado"), QStringLiteral("ValorLcto"), QStringLiteral("BaseCalc"), QStringLiteral("Outras ICMS"),
                                  QStringLiteral("ST")};
        // Only states with rows appear, in the map's key order, unlike the DAMEF pages, which list
        // every nature.
        for (const auto &[estado, s] : porEstado)
            secao.push_back(Linha(colunas, {estado, s[0], s[1], s[2], s[3]}));
        PublicarSecao(Relatorio, GI(saida), std::move(secao));
    }
}

TRelatorioVafDamef::TRelatorioVafDamef(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("RelatorioVafDamef"), QStringLiteral("Relatorio Vaf / Damef"), QString(), std::move(solicitante))
{
    // The work table's statement takes only period, branch and blocks, so a typed filter would
    // have no place in it.
    for (QWidget *w : std::initializer_list<QWidget *>{memFiltro, btnFiltro, cbxIgnorarFiltro})
        w->hide();
    Inicializar();
    RestaurarMemorias();
}

// PrepararTelaDeVisualizacao casts the view back to this class to reach its work table, so another
// type returned here would leave the table unfilled.
TVisualizacaoDeRelatorio *TRelatorioVafDamef::CriarTelaDeVisualizacao()
{
    return new TRelatorioVafDamefVisualizacao(ui::mainWindow());
}

void TRelatorioVafDamef::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    auto *tela = qobject_cast<TRelatorioVafDamefVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Criar drops the previous run's table, so the query reading it is closed first. The empty
    // block list makes the statement compare with "-" only, leaving the substitution blocks in the
    // table for Calcular to sort out.
    tela->Principal.close();
    // every fiscal row of the branch and period; each page leaves out its own blocks
    tela->Trabalho.Criar(edtDataInicial->date(), edtDataFinal->date(), edtFilial->text().trimmed(), {});
}

// Parameters are looked up by name in every dataset of the view, and a dataset without them is
// skipped. For a period from 1 to 31 January, INICIO is midnight of 1 January and DIASEGUINTE
// midnight of 1 February, so the stock at the start of that day serves as the final stock.
void TRelatorioVafDamef::PassarParametros()
{
    TLivroFiscal::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    for (db::Dataset *d : tela->DataSets()) {
        if (db::Param *p = d->params().find(QStringLiteral("INICIO")))
            p->setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        // the final stock: at the first day after the period
        if (db::Param *p = d->params().find(QStringLiteral("DIASEGUINTE")))
            p->setValue(QDateTime(edtDataFinal->date().addDays(1), QTime(0, 0)));
    }
}

// The requester is moved into the new form, so the caller's pointer is empty afterwards.
void AbrirRelatorioVafDamef(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioVafDamef(ui::mainWindow(), std::move(solicitante)));
}

}
