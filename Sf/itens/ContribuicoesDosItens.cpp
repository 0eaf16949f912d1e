#include "Sf/itens/ContribuicoesDosItens.h"

#include "Repositorio/core/Numeros.h"

#include <cmath>
#include "Sf/editor/LeituraDoDocumento_p.h"

#include <unordered_map>

namespace sf {

namespace {

using C = CondicoesDoItem;
using K = Contribuicao;
using M = Medida;
using D = Destino;
using P = Pagavel;
using T = MembrosDosTributos;
using tributos::TotaisDoDocumento;

using sf::leitura::Em;

bool Sempre(const C &) { return true; }
// Services sold and services contracted: the kinds whose items carry withholdings.
bool ServicoSaida(const C &c) { return c.Receber && Em(c.Tipo, {1, 2, 42}); }
bool ServicoEntrada(const C &c) { return !c.Receber && Em(c.Tipo, {4, 47}); }
bool ComICMS(const C &c) { return c.CalculaICMS; }
bool ComIPI(const C &c) { return c.CalculaIPI; }

// One table of what an item contributes; the entry and exit hooks and the removal of an item all
// read it, so a contribution added is taken out by the same rule.
const EntradaDeContribuicao kTabela[] = {
    // The customer who withholds the ISS pays it as an expense of the sale; otherwise the ISS
    // goes to its payable.
    {K::ISS, "ISS", "ISS", M::Produto, [](const C &c) { return ServicoSaida(c) && c.ISSRetido; },
     D::Cabecalho, "DESPESAS", nullptr, P::ISS, marca::Retencao | marca::Reclassifica},
    {K::ISS, "ISS", "ISS", M::Produto,
     [](const C &c) {
         return (ServicoSaida(c) && !c.ISSRetido)
             || (!c.Receber && (c.Tipo == 5 || (Em(c.Tipo, {4, 47}) && c.RetemISSNaContratacao)));
     },
     D::Pagavel, nullptr, nullptr, P::ISS, marca::Retencao | marca::Reclassifica},
    {K::IRRF, "IRRF", "IRRF", M::Produto, [](const C &c) { return ServicoSaida(c) && !c.IRRFRecolhido; },
     D::Cabecalho, "IRRF", nullptr, P::IRRF, marca::Retencao | marca::Reclassifica},
    {K::IRRF, "IRRF", "IRRF", M::Produto, ServicoEntrada, D::Pagavel, nullptr, &T::TotalIRRFItens, P::IRRF,
     marca::Retencao | marca::RestauraIRRF | marca::ReclassificaSempre},
    {K::ValorSegSocial, "ValorSegSocial", "ValorSegSocial", M::Produto, ServicoSaida, D::Cabecalho, "ValorSegSocial",
     nullptr, P::INSS, marca::Retencao | marca::Reclassifica},
    {K::ValorSegSocial, "ValorSegSocial", "ValorSegSocial", M::Produto, ServicoEntrada, D::Pagavel, nullptr, nullptr,
     P::INSS, marca::Retencao | marca::Reclassifica},
    {K::BaseSegSocial, "BaseSegSocial", "BaseSegSocial", M::Produto,
     [](const C &c) { return ServicoSaida(c) || ServicoEntrada(c); }, D::Cabecalho, "BaseSegSocial", nullptr, P::INSS,
     marca::Retencao | marca::Reclassifica},
    {K::CSLLRetida, "CSLLRetida", "CSLLRetida", M::Produto, [](const C &c) { return ServicoSaida(c) && !c.TFRecolhido; },
     D::Cabecalho, "CSLLRetida", nullptr, P::ISS, marca::Retencao | marca::Reclassifica},
    {K::COFINSRetida, "COFINSRetida", "COFINSRetida", M::Produto,
     [](const C &c) { return ServicoSaida(c) && !c.TFRecolhido; }, D::Cabecalho, "COFINSRetida", nullptr, P::ISS,
     marca::Retencao | marca::Reclassifica},
    {K::PISRetido, "PISRetido", "PISRetido", M::Produto, [](const C &c) { return ServicoSaida(c) && !c.TFRecolhido; },
     D::Cabecalho, "PISRetido", nullptr, P::ISS, marca::Retencao | marca::Reclassifica},
    // A contracting company that withholds keeps the supplier's share only when the supplier
    // retains that tax.
    {K::CSLLRetida, "CSLLRetida", "CSLLRetida", M::Produto,
     [](const C &c) { return ServicoEntrada(c) && c.RetentorTributosContratacao; }, D::Cabecalho, "CSLLRetida",
     nullptr, P::ISS, marca::Retencao | marca::Reclassifica | marca::ZeraSemRetencao},
    {K::COFINSRetida, "COFINSRetida", "COFINSRetida", M::Produto,
     [](const C &c) { return ServicoEntrada(c) && c.RetentorTributosContratacao; }, D::Cabecalho, "COFINSRetida",
     nullptr, P::ISS, marca::Retencao | marca::Reclassifica | marca::ZeraSemRetencao},
    {K::PISRetido, "PISRetido", "PISRetido", M::Produto,
     [](const C &c) { return ServicoEntrada(c) && c.RetentorTributosContratacao; }, D::Cabecalho, "PISRetido",
     nullptr, P::ISS, marca::Retencao | marca::Reclassifica | marca::ZeraSemRetencao},
    {K::CMV, "CMV", nullptr, M::Produto, [](const C &c) { return c.Receber && c.ContabilizaCMV; }, D::Acumulado,
     nullptr, &T::TotalCMV, P::ISS, 0},
    // A payable and a return carry the IPI even where the document does not compute it.
    {K::IPI, "IPI", "IPI", M::Produto, [](const C &c) { return c.CalculaIPI || !c.Receber || c.Tipo == 20; },
     D::Acumulado, nullptr, &TotaisDoDocumento::TotalIPI, P::ISS, marca::Reclassifica},
    {K::BASEIPI, "BASEIPI", "BASEIPI", M::Produto, ComIPI, D::Acumulado, nullptr, &TotaisDoDocumento::TotalBaseIPI,
     P::ISS, 0},
    {K::ISENTASIPI, "ISENTASIPI", "ISENTASIPI", M::Produto, ComIPI, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalIsentasIPI, P::ISS, 0},
    {K::OUTRASIPI, "OUTRASIPI", "OUTRASIPI", M::Produto, ComIPI, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalOutrasIPI, P::ISS, 0},
    {K::ICMS, "ICM", "ICMS", M::Produto, ComICMS, D::Acumulado, nullptr, &TotaisDoDocumento::TotalICMS, P::ISS,
     marca::Reclassifica},
    {K::BASECALC, "BASECALC", "BASECALC", M::Produto, ComICMS, D::Acumulado, nullptr, &TotaisDoDocumento::TotalBaseICMS,
     P::ISS, 0},
    {K::BASESTRIB, "BASESTRIB", "BASESTRIB", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalBaseICMSST, P::ISS, 0},
    {K::ICMSSTINC, "ICMSSTINC", "ICMSSTINC", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalICMSST, P::ISS, 0},
    {K::FCP, "FCP", "FCP", M::Produto, ComICMS, D::Acumulado, nullptr, &TotaisDoDocumento::TotalFCP, P::ISS, 0},
    {K::IcmsSemIsencao, "IcmsSemIsenção", nullptr, M::Produto, [](const C &c) { return c.CalculaICMS && c.Receber; },
     D::Acumulado, nullptr, &TotaisDoDocumento::TotalICMSSemIsencao, P::ISS, 0},
    {K::LF_ISENCAO, "LF_ISENCAO", "LF_ISENCAO", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalIsencao, P::ISS, 0},
    {K::LF_SUSPENS, "LF_SUSPENS", "LF_SUSPENS", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalSuspensao, P::ISS, 0},
    {K::LF_SUBSTRB, "LF_SUBSTRB", "LF_SUBTRIB", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalSubstituicao, P::ISS, 0},
    {K::LF_NAOINCI, "LF_NAOINCI", "LF_NAOINCI", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalNaoIncidencia, P::ISS, 0},
    {K::LF_BASEREDUZIDA, "LF_BASEREDUZIDA", "LF_BASEREDUZIDA", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalBaseReduzida, P::ISS, 0},
    {K::LF_DIFERIM, "LF_DIFERIM", "LF_DIFERIM", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalDiferimento, P::ISS, 0},
    {K::LF_OUTRAS, "LF_OUTRAS", "LF_OUTRAS", M::Produto, ComICMS, D::Acumulado, nullptr,
     &TotaisDoDocumento::TotalOutras, P::ISS, 0},
    {K::PesoBruto, "PesoBruto", nullptr, M::Tal,
     [](const C &c) { return c.Receber && c.UsaEmbalagem && Em(c.Tipo, {14, 15, 28, 30, 43}); }, D::Cabecalho,
     "PESOBRT", nullptr, P::ISS, 0},
    {K::PesoLiquido, "PesoLiquido", nullptr, M::Tal,
     [](const C &c) { return c.Receber && c.UsaEmbalagem && Em(c.Tipo, {14, 15, 28, 30, 43}); }, D::Cabecalho,
     "PESOLIQ", nullptr, P::ISS, 0},
    {K::Frete, "Frete", nullptr, M::Produto, [](const C &c) { return c.Receber && c.UsarFretePorItem; }, D::Cabecalho,
     "FRETE", nullptr, P::ISS, 0},
    {K::Total, "VALOR", "VALOR", M::Total, Sempre, D::Acumulado, nullptr, &TotaisDoDocumento::TotalItensComIPI, P::ISS,
     marca::Reclassifica | marca::TOTITENS},
    // The part of the items outside the financial value: a CFOP that is not financial.
    {K::NaoFinanceiro, "CODFIS", "CODFIS", M::NaoFinanceiro,
     [](const C &c) {
         return (c.CFOPNoCabecalho && Em(c.Tipo, {7, 8, 14, 30, 42, 47})) || (!c.Receber && c.Tipo == 4);
     },
     D::Cabecalho, "DescontoNaoIncluso", nullptr, P::ISS, 0},
};

bool Mudou(double a, double b) { return std::fabs(a - b) > ToleranciaValor; }

bool FornecedorRetem(const C &c, K k)
{
    switch (k) {
    case K::CSLLRetida: return c.FornecedorRetemCSLL;
    case K::COFINSRetida: return c.FornecedorRetemCOFINS;
    case K::PISRetido: return c.FornecedorRetemPIS;
    default: return true;
    }
}

} // namespace

QString TipoDoPagavel(Pagavel p)
{
    switch (p) {
    case P::ISS: return QStringLiteral("ISS");
    case P::IRRF: return QStringLiteral("IRRF");
    case P::INSS: return QStringLiteral("INSS");
    }
    return {};
}

std::span<const EntradaDeContribuicao> TabelaDeContribuicoes() { return kTabela; }

namespace {
// The table's column names as texts, made once: every item is read through them at each change.
const QString &NomeDaColuna(const char *coluna)
{
    thread_local std::unordered_map<const char *, QString> nomes;
    auto it = nomes.find(coluna);
    if (it == nomes.end())
        it = nomes.emplace(coluna, QString::fromUtf8(coluna)).first;
    return it->second;
}
}

ValoresDoItem LerContribuicoes(const CondicoesDoItem &c, const LeitorDoItem &item)
{
    ValoresDoItem v;
    static const QString kQtde = QStringLiteral("QTDE");
    const double q = item.Numero(kQtde);
    const auto produto = [&](const char *coluna) { return Arredondar(q * item.Numero(NomeDaColuna(coluna))); };
    const double total = produto("VALOR") + produto("IPI");
    std::array<bool, NumeroDeContribuicoes> lido{};
    for (const EntradaDeContribuicao &e : kTabela) {
        const char *coluna = c.Receber ? e.ColunaReceber : e.ColunaPagar;
        const std::size_t i = std::size_t(e.Qual);
        if (!coluna || lido[i])
            continue;
        lido[i] = true;
        switch (e.Como) {
        case M::Produto: v.Valor[i] = produto(coluna); break;
        case M::Tal: v.Valor[i] = item.Numero(NomeDaColuna(coluna)); break;
        case M::Total: v.Valor[i] = total; break;
        case M::NaoFinanceiro: {
            QString cfop = item.Texto(NomeDaColuna(coluna)).trimmed();
            if (cfop.isEmpty())
                cfop = item.CFOPDoCabecalho.trimmed();
            v.Valor[i] = !cfop.isEmpty() && item.CFOPNaoFinanceiro && item.CFOPNaoFinanceiro(cfop) ? total : 0.0;
            break;
        }
        }
    }
    if (c.UsarCategoriaPorItem) {
        v.CategoriaIT = item.Texto(QStringLiteral("CategoriaIT"));
        v.CentroCustoIT = item.Texto(QStringLiteral("CentroCustoIT"));
    }
    return v;
}

EfeitoNoDocumento AplicarDiferencas(const CondicoesDoItem &c, const ValoresDoItem &antes, const ValoresDoItem &depois,
                                    AlvosDoItem &alvos)
{
    EfeitoNoDocumento r;
    if (c.UsarCategoriaPorItem && (antes.CategoriaIT != depois.CategoriaIT || antes.CentroCustoIT != depois.CentroCustoIT))
        r.Reclassificar = true;
    MembrosDosTributos &acumulados = alvos.Acumulados();
    for (const EntradaDeContribuicao &e : kTabela) {
        if (!(c.Receber ? e.ColunaReceber : e.ColunaPagar) || !e.Conta(c))
            continue;
        const double velho = antes[e.Qual], novo = depois[e.Qual];
        if (!Mudou(velho, novo))
            continue;
        const double diferenca = novo - velho;
        switch (e.Para) {
        case D::Cabecalho:
            if ((e.Marcas & marca::ZeraSemRetencao) && !FornecedorRetem(c, e.Qual))
                alvos.DefinirCabecalho(e.ColunaDoCabecalho, 0);
            else
                alvos.DefinirCabecalho(e.ColunaDoCabecalho, alvos.Cabecalho(e.ColunaDoCabecalho) + diferenca);
            break;
        case D::Acumulado:
            acumulados.*e.Acumulado += diferenca;
            if (e.Marcas & marca::TOTITENS) {
                r.TotalAlterado = true;
                alvos.DefinirCabecalho("TOTITENS", Arredondar(acumulados.*e.Acumulado));
            }
            break;
        case D::Pagavel:
            if (!alvos.PagavelExiste(e.QualPagavel))
                break;
            if (!alvos.PagavelPendente(e.QualPagavel)) {
                alvos.PagavelQuitado(e.QualPagavel);
                break;
            }
            if ((e.Marcas & marca::RestauraIRRF) && e.Acumulado && !ValorPositivo(alvos.ValorDoPagavel(e.QualPagavel))
                && ValorPositivo(velho) && ValorPositivo(acumulados.*e.Acumulado))
                alvos.DefinirPagavel(e.QualPagavel, acumulados.*e.Acumulado);
            if (e.Acumulado)
                acumulados.*e.Acumulado += diferenca;
            alvos.DefinirPagavel(e.QualPagavel, alvos.ValorDoPagavel(e.QualPagavel) + diferenca);
            break;
        }
        if (e.Marcas & marca::Retencao)
            r.RetencaoAlterada = true;
        if ((e.Marcas & marca::ReclassificaSempre) || ((e.Marcas & marca::Reclassifica) && c.UsarCategoriaPorItem))
            r.Reclassificar = true;
    }
    return r;
}

void ZerarAcumulados(const CondicoesDoItem &c, MembrosDosTributos &acumulados)
{
    for (const EntradaDeContribuicao &e : kTabela)
        if (e.Acumulado && (c.Receber ? e.ColunaReceber : e.ColunaPagar) && e.Conta(c))
            acumulados.*e.Acumulado = 0;
}

void SomarAcumulados(const CondicoesDoItem &c, const ValoresDoItem &item, MembrosDosTributos &acumulados)
{
    for (const EntradaDeContribuicao &e : kTabela)
        if (e.Acumulado && (c.Receber ? e.ColunaReceber : e.ColunaPagar) && e.Conta(c))
            acumulados.*e.Acumulado += item[e.Qual];
}

} // namespace sf
