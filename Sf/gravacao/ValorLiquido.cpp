/*
 * Works out a document's net value from the items total plus a list of signed terms chosen by the
 * document's kind. EntradasDoDocumento gathers the amounts from the master row and, for payables,
 * from the retention payables the document generates. ValorLiquidoDoTipo then applies the kind's
 * terms without touching the editor, and CalcularValorLancamento writes the result to VALORLCTO. A
 * handler on the DESCINC field repeats that path when the discount changes. Two further
 * calculations share the same readings: a proportional share of added charges and the total of
 * federal taxes retained.
 */
#include "Sf/gravacao/ValorLiquido.h"

#include "Repositorio/core/Numeros.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/TiposDeDocumento.h"

#include <cmath>
#include <vector>

namespace sf {

namespace valorliquido {

using T = TermoDoValor;

// One signed step of the sum: the term's amount is multiplied by the sign, so amounts are expected
// positive and a retention is subtracted by -1.
struct Parcela {
    T Termo;
    int Sinal;
};

// The kinds that share one formula. An empty list of terms is valid and leaves the items total as
// the net value, as for kinds 32 and 39.
struct GrupoDoValor {
    ConjuntoDeTipos Tipos;
    std::vector<Parcela> Parcelas; // applied in order after the items total
};

constexpr ConjuntoDeTipos Mercadorias{7, 8, 9, 11, 14, 15, 19, 20, 28, 29, 30, 33, 37, 43};
// These four kinds also stand in Mercadorias. Their own group differs by one term, the subtraction
// of DescontoNaoIncluso.
constexpr ConjuntoDeTipos ComDescontoNaoIncluso{7, 8, 14, 30};

const std::vector<GrupoDoValor> &Grupos()
{
    // The search takes the first group that contains the kind, so the ComDescontoNaoIncluso group
    // must stay ahead of Mercadorias. With the two swapped, kind 7 would match Mercadorias and its
    // DescontoNaoIncluso would no longer be subtracted.
    static const std::vector<GrupoDoValor> grupos = {
        {ComDescontoNaoIncluso, {{T::Frete, +1}, {T::DescontoIncluso, -1}, {T::Seguro, +1}, {T::ICMSSTIncluso, +1}, {T::FCP, +1},
                                 {T::Despesas, +1}, {T::IPIDespesas, +1}, {T::DescontoNaoIncluso, -1}, {T::ICMSSTDoFrete, -1}}},
        {Mercadorias, {{T::Frete, +1}, {T::DescontoIncluso, -1}, {T::Seguro, +1}, {T::ICMSSTIncluso, +1}, {T::FCP, +1},
                       {T::Despesas, +1}, {T::IPIDespesas, +1}, {T::ICMSSTDoFrete, -1}}},
        {{1}, {{T::IRRF, -1}, {T::CSLL, -1}, {T::COFINS, -1}, {T::PIS, -1}, {T::SegSocial, -1}, {T::ISSDoCliente, -1},
               {T::DescontoIncluso, -1}, {T::Seguro, +1}}},
        {{2}, {{T::IRRF, -1}, {T::CSLL, -1}, {T::COFINS, -1}, {T::PIS, -1}, {T::SegSocial, -1}, {T::ISSDoCliente, -1}}},
        {{5}, {{T::IRRF, -1}, {T::ISS, -1}, {T::INSSRPA, -1}, {T::SESTSENAT, -1}, {T::Despesas, +1}}},
        {{38}, {{T::IRRF, -1}}},
        {{4}, {{T::INSS, -1}, {T::IRRF, -1}, {T::CSLL, -1}, {T::COFINS, -1}, {T::PIS, -1}, {T::CSLLCOFINSPIS, -1},
               {T::ISSDaContratacao, -1}, {T::DescontoIncluso, -1}, {T::DescontoNaoIncluso, -1}}},
        {{32, 39}, {}},
        {{42}, {{T::Frete, +1}, {T::DescontoIncluso, -1}, {T::Seguro, +1}, {T::ICMSSTIncluso, +1}, {T::FCP, +1}, {T::IPIDespesas, +1},
                {T::IRRF, -1}, {T::CSLL, -1}, {T::COFINS, -1}, {T::PIS, -1}, {T::SegSocial, -1}, {T::ISSDoCliente, -1},
                {T::DescontoNaoIncluso, -1}}},
        {{47}, {{T::Frete, +1}, {T::DescontoIncluso, -1}, {T::Seguro, +1}, {T::ICMSSTIncluso, +1}, {T::FCP, +1}, {T::Despesas, +1},
                {T::IPIDespesas, +1}, {T::DescontoNaoIncluso, -1}, {T::IRRF, -1}, {T::INSS, -1}, {T::CSLL, -1}, {T::COFINS, -1},
                {T::PIS, -1}, {T::CSLLCOFINSPIS, -1}, {T::ISSDaContratacao, -1}}},
    };
    return grupos;
}

long double Termo(const EntradasDoValor &e, T t)
{
    // ISSDoCliente and ISSDaContratacao are conditional views of the amount kept under ISS;
    // nothing is stored under their own index. With ISS at 50 and the customer not withholding it,
    // ISSDoCliente gives 0 while ISS itself still gives 50.
    switch (t) {
    case T::DescontoNaoIncluso: return Arredondar(e[t]);
    case T::ICMSSTDoFrete: return e.AquisicaoServicoTransporte ? e[t] : 0;
    case T::ISSDoCliente: return e.ISSRetidoPeloCliente ? e[T::ISS] : 0;
    case T::ISSDaContratacao: return e.RetemISSNaContratacao ? e[T::ISS] : 0;
    default: return e[t];
    }
}

using namespace leitura;

// The retentions of a payable are the payables it generates: as the editor holds them while
// open, as stored otherwise; a document not yet stored has none stored.
double Gerado(const TEdicaoDocFinanceiro &e, const QStringList &tipos)
{
    const db::Dataset &m = e.TabelaEdicao;
    if (tipos.size() == 1)
        if (db::Dataset *d = DespesaAberta(e, tipos.front())) {
            // The value column depends on the retention's type; a type without a registered member
            // falls back to VALORLCTO.
            const MembroVinculado *membro = MembroDoTipo(tipos.front());
            // A row being inserted counts although the data set may hold no stored row yet. An
            // open data set without a row gives 0 and ends the search here, so a retention removed
            // on screen is not brought back from the database.
            const bool temLinha = d->state() == db::DatasetState::Insert || !d->isEmpty();
            return temLinha ? Numero(*d, membro ? membro->CampoDoValor : "VALORLCTO") : 0.0;
        }
    if (Nulo(m, "NUMINT"))
        return 0;
    QStringList citados;
    for (const QString &t : tipos)
        citados << QStringLiteral("'%1'").arg(t);
    const auto d = Consulta(QStringLiteral("select coalesce(sum(VALORLCTO), 0) from DOCPAG where despesapag = :N and Tipo in (%1)")
                                .arg(citados.join(u',')), {Valor(m, "NUMINT")});
    return d->isEmpty() ? 0 : d->field(0).asFloat();
}

} // namespace valorliquido

bool ValorLiquidoDoTipo(int tipo, const EntradasDoValor &e, double &valor)
{
    using namespace valorliquido;
    for (const GrupoDoValor &g : Grupos()) {
        if (!g.Tipos.Contem(tipo))
            continue;
        // The sum runs in long double and is narrowed once at the end. For kind 38, items of 1000
        // and IRRF of 15 give 1000 - 15 = 985.
        long double v = e.TotalDosItens;
        for (const Parcela &p : g.Parcelas)
            v += p.Sinal * Termo(e, p.Termo);
        valor = double(v);
        return true;
    }
    // The kind is in no group; valor is left untouched, so the caller must test the result before
    // using it.
    return false;
}

EntradasDoValor EntradasDoDocumento(TEdicaoDocFinanceiro &editor)
{
    using namespace valorliquido;
    const db::Dataset &m = editor.TabelaEdicao;
    // All terms start at zero and all flags at false, so what a side does not fill, such as INSS
    // on a receivable, adds nothing to the sum.
    EntradasDoValor e;
    e.TotalDosItens = Numero(m, "TOTITENS");
    const std::pair<T, const char *> colunas[] = {{T::Frete, "FRETE"}, {T::DescontoIncluso, "DESCINC"}, {T::Seguro, "SEGURO"},
                                                  {T::ICMSSTIncluso, "ICMSSTINC"}, {T::FCP, "FCP"}, {T::Despesas, "DESPESAS"},
                                                  {T::IPIDespesas, "IPIDESPINC"}, {T::DescontoNaoIncluso, "DescontoNaoIncluso"},
                                                  {T::SegSocial, "ValorSegSocial"}};
    for (const auto &[t, c] : colunas)
        e[t] = Numero(m, c);
    if (editor.Receber()) {
        // a sale's retentions are its own columns
        e[T::IRRF] = Numero(m, "IRRF");
        e[T::CSLL] = Numero(m, "CSLLRetida");
        e[T::COFINS] = Numero(m, "COFINSRetida");
        e[T::PIS] = Numero(m, "PISRetido");
        e[T::ISS] = Numero(m, "ValorISSRetido");
        e.ISSRetidoPeloCliente = Texto(m, "RetemIss").trimmed().toUpper() == u"S";
    } else {
        // On the payable side each retention is a document of its own, looked up by its type text;
        // the accents in these names are part of the key.
        e[T::IRRF] = Gerado(editor, {QStringLiteral("IRRF")});
        e[T::INSS] = Gerado(editor, {QStringLiteral("INSS")});
        e[T::ISS] = Gerado(editor, {QStringLiteral("ISS")});
        e[T::CSLL] = Gerado(editor, {QString::fromUtf8("RetençãoCSLL")});
        e[T::COFINS] = Gerado(editor, {QString::fromUtf8("RetençãoCOFINS")});
        e[T::PIS] = Gerado(editor, {QString::fromUtf8("RetençãoPIS")});
        e[T::CSLLCOFINSPIS] = Gerado(editor, {QString::fromUtf8("RetençãoCSLL_COFINS_PIS")});
        e[T::ICMSSTDoFrete] = Gerado(editor, {QStringLiteral("ICMSSTCT")});
        e[T::INSSRPA] = Gerado(editor, {QStringLiteral("INSSRPA")});
        // a share of a rounded base, kept to the cent like every other withholding
        e[T::SESTSENAT] = Arredondar(Gerado(editor, {QStringLiteral("SESTSENAT")}));
        e.RetemISSNaContratacao = editor.Estado.Parametros.RetemISS;
        const int tipo = editor.TipoDocumento();
        e.AquisicaoServicoTransporte = (tipo == 23 || tipo == 30)
                                       && EhAquisicaoServicoTransporte(editor.Estado.Parametros.ICMSSTCTConfigurado, Texto(m, "CODFIS"));
    }
    return e;
}

void CalcularValorLancamento(TEdicaoDocFinanceiro &editor)
{
    db::Dataset &m = editor.TabelaEdicao;
    // Writing needs the master already in insert or edit state; this routine does not start an
    // edit by itself.
    if (!m.isActive() || !m.isEditing())
        return;
    double v = 0;
    if (!ValorLiquidoDoTipo(editor.TipoDocumento(), EntradasDoDocumento(editor), v))
        return;
    db::Field &valor = m.fieldByName(QStringLiteral("VALORLCTO"));
    // A null field is filled even when the result is 0. For a field with a value, this test also
    // keeps a handler that recalculates from writing again and again over floating-point noise.
    if (!valor.isNull() && std::abs(valor.asFloat() - v) < 4e-7)
        return;
    valor.setValue(v);
}

double ValorComAcrescimosProporcionais(double valor, double acrescimos, double totitens, double descinc)
{
    // Nothing to share out. The same tolerance on the base below avoids a division by zero when
    // the discount takes the whole items total.
    if (acrescimos <= 4e-7)
        return valor;
    const double base = descinc > 4e-7 ? totitens - descinc : totitens;
    if (base <= 4e-7)
        return valor;
    // The share is cut, not rounded, at six decimals. With a value of 100, charges of 30, items of
    // 1100 and a discount of 100, the base is 1000 and the result 100 + 3 = 103.
    return valor + TruncarCasas(acrescimos * valor / base, 6);
}

double TotalTributosFederaisRetidos(TEdicaoDocFinanceiro &editor, bool naQuitacao)
{
    using namespace valorliquido;
    const db::Dataset &m = editor.TabelaEdicao;
    const auto soma = [&m](const char *csll, const char *cofins, const char *pis) { return Numero(m, csll) + Numero(m, cofins) + Numero(m, pis); };
    if (editor.Receber()) {
        if (!editor.ClienteRetemTF || editor.TributosFederaisNaEmissao)
            return 0;
        return naQuitacao ? soma("CSLLRetidaNaQuitação", "COFINSRetidaNaQuitação", "PISRetidoNaQuitação")
                          : soma("CSLLRetida", "COFINSRetida", "PISRetido");
    }
    if (!editor.RetencaoNaContratacao
        || !(editor.FornecedorRetemCSLL || editor.FornecedorRetemCOFINS || editor.FornecedorRetemPIS))
        return 0;
    if (!naQuitacao)
        return soma("CSLLRetida", "COFINSRetida", "PISRetido");
    // The generated payables are found through the document's number, so a document without one
    // has no retentions to add up at settlement.
    if (Nulo(m, "NUMINT"))
        return 0;
    return PrimeiroValor(QString::fromUtf8("select coalesce(sum(valor), 0) as TotalTFRetidonaQuitacao from DOCPAG\n"
                                           "where Tipo in ('RetençãoCSLL_COFINS_PIS', 'RetençãoCSLL', 'RetençãoCOFINS', 'RetençãoPIS')\n"
                                           "and despesapag = :N"),
                         {Valor(m, "NUMINT")})
        .toDouble();
}

void RegistrarManipuladoresDoValor(TEdicaoDocFinanceiro &editor)
{
    TEdicaoDocFinanceiro *e = &editor;
    // after whatever another part of the editor registered for the field
    auto anterior = editor.Manipuladores.DocfinDESCINCChange;
    // The earlier handler is captured by value and runs first, so the calculation sees whatever
    // that handler changed.
    editor.Manipuladores.DocfinDESCINCChange = [e, anterior](db::Field &f) {
        if (anterior)
            anterior(f);
        CalcularValorLancamento(*e);
    };
}

} // namespace sf
