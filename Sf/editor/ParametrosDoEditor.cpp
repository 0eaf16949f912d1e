/*
 * Turns the company's parameter row into a ParametrosDoEditor by walking one constant table from
 * top to bottom. For each row, LidoPor filters by kind, side and mode, a condition is checked
 * against the result built so far, and the member pointer set in the row decides how the column is
 * converted and stored. Because conditions read members filled by earlier rows, the order of the
 * table is part of the logic. After the loop, a few rules tied to kinds and installation switches
 * override what the table gave.
 */
#include "Sf/editor/ParametrosDoEditor.h"

#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Dataset.h"

namespace sf {

// Named, so that its short names stay apart from the other files of the library.
namespace leitura_dos_parametros {

using P = ParametrosDoEditor;
using T = Teste;
using C = Condicao;

// clang-format off
constexpr ParametroDoEditor Parametros[] = {
    {.Coluna = "MovimentacoesAutomaticas", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::MovimentacoesAutomaticas},
    {.Coluna = "CalcularICMSPorEstados", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::CalcularICMSPorEstados},
    {.Coluna = "UsarLocalPorItem", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposComLocalPorItem, .Marca = &P::UsarLocalPorItem},
    {.Coluna = "UsarCategoriaPorItem", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposComCategoriaPorItem, .Marca = &P::UsarCategoriaPorItem},
    {.Coluna = "UsarFretePorItem", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposComFretePorItem, .Marca = &P::UsarFretePorItem},
    {.Coluna = "PedirBemConsumidor", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::PedirBemConsumidor},
    {.Coluna = "ImprimirVendaAposInclusao", .TesteDoValor = T::PrimeiroCaractere, .Valor = nullptr, .Tipos = TodosOsTipos, .Caractere = &P::ImprimirVendaAposInclusao},
    {.Coluna = "ImprimirTrfAposInclusao", .TesteDoValor = T::PrimeiroCaractere, .Valor = nullptr, .Tipos = TodosOsTipos, .Caractere = &P::ImprimirTrfAposInclusao},
    {.Coluna = "UsarComposiçãoProduto", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposComComposicao, .Marca = &P::UsarComposicaoProduto},
    {.Coluna = "CtbIntegradaFin", .TesteDoValor = T::UmDe, .Valor = "SO", .Tipos = Exceto(TodosOsTipos, TiposSemContabilizacao), .Marca = &P::ContabilizaDocumento},
    {.Coluna = "CtbIntegradaFin", .TesteDoValor = T::Igual, .Valor = "O", .Tipos = Exceto(TodosOsTipos, TiposSemContabilizacao), .Marca = &P::IntegracaoO},
    {.Coluna = "UsarCentroDeCustoNaCtb", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Requer = C::ComIntegracao, .Marca = &P::UsarCentroDeCustoNaCtb},
    {.Coluna = "ContabilizarPISCOFINS", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Requer = C::ComIntegracao, .Marca = &P::ContabilizarPISCOFINS},
    {.Coluna = "ContabilizarRetençãoFornecedor", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Requer = C::ComIntegracao, .Marca = &P::ContabilizarRetencaoFornecedor},
    {.Coluna = "UsarAdiantamento", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = Exceto(TodosOsTipos, TiposDeAdiantamento), .Marca = &P::UsarAdiantamento},
    {.Coluna = "SubstitutoTributario", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::SubstitutoTributario},
    {.Coluna = "IPINasEntradas", .TesteDoValor = T::PrimeiroCaractere, .Valor = nullptr, .Tipos = TodosOsTipos, .Caractere = &P::IPINasEntradas},
    {.Coluna = "UsarServicoeMercadoria", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::UsarServicoeMercadoria},
    {.Coluna = "InformarCFOPNaContratacao", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::InformarCFOPNaContratacao},
    {.Coluna = "RetemISS", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::RetemISS},
    {.Coluna = "RetentorTributosContratacao", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::RetentorTributosContratacao},
    {.Coluna = "RetemCSLLVenda", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::RetemCSLLVenda},
    {.Coluna = "RetemCOFINSVenda", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::RetemCOFINSVenda},
    {.Coluna = "RetemPISVenda", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::RetemPISVenda},
    {.Coluna = "RetemSestSenatRPA", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::RetemSestSenatRPA},
    // The three parts of the ICMS ST of transport, each read only when those above it are set.
    {.Coluna = "ForICMSSTCT", .TesteDoValor = T::NaoNulo, .Valor = nullptr, .Tipos = TiposComICMSSTCT, .LadoDoParametro = SoNoLado::Pagar, .Marca = &P::ICMSSTCTConfigurado},
    {.Coluna = "DocICMSSTCT", .TesteDoValor = T::NaoVazio, .Valor = nullptr, .Tipos = TiposComICMSSTCT, .LadoDoParametro = SoNoLado::Pagar, .Requer = C::ComICMSSTCT, .Marca = &P::ICMSSTCTConfigurado},
    {.Coluna = "CatICMSSTCT", .TesteDoValor = T::NaoVazio, .Valor = nullptr, .Tipos = TiposComICMSSTCT, .LadoDoParametro = SoNoLado::Pagar, .Requer = C::ComICMSSTCT, .Marca = &P::ICMSSTCTConfigurado},
    {.Coluna = "TratarTributosFederais", .TesteDoValor = T::IgualMaiusculo, .Valor = "E", .Tipos = TodosOsTipos, .Marca = &P::TratarTributosFederais},
    {.Coluna = "UsarSimplificaçãoOperacional", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::UsarSimplificacaoOperacional},
    {.Coluna = "UsarFaturamentoTerceirizado", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TiposComFaturamentoTerceirizado, .LadoDoParametro = SoNoLado::Pagar, .Marca = &P::UsarFaturamentoTerceirizado},
    {.Coluna = "UsarCategorizaçãoDespesasCS", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TiposComCategorizacaoDespesas, .Marca = &P::UsarCategorizacaoDespesasCS},
    {.Coluna = "UsarBemContrataçãoServiços", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TiposComBemNaContratacao, .Marca = &P::UsarBemContratacaoServicos},
    {.Coluna = "MostrarApenasProdutosDeVenda", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposDeProdutosDeVenda, .Marca = &P::MostrarApenasProdutosDeVenda},
    {.Coluna = "UsarCamposExtrasConTrp", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposDeTransporte, .Marca = &P::UsarCamposExtrasConTrp},
    {.Coluna = "SeguroCTNFVinculadas", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposDeTransporte, .Marca = &P::SeguroCTNFVinculadas},
    {.Coluna = "RestEdEdicaoDocSaidaSRemessa", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = {28}, .LadoDoParametro = SoNoLado::Receber, .Modo = 1, .Marca = &P::TravarNoDocumento},
    {.Coluna = "DevoluçãoComFinanceiro", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = {20}, .LadoDoParametro = SoNoLado::Receber, .Marca = &P::DevolucaoComFinanceiro},
    {.Coluna = "UsarEmbalagem", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::UsarEmbalagem},
    {.Coluna = "DadosFiscaisEmCompra", .TesteDoValor = T::Texto, .Valor = nullptr, .Tipos = TodosOsTipos, .TextoDoParametro = &P::DadosFiscaisEmCompra},
    {.Coluna = "DadosFiscaisEmCompraVenda", .TesteDoValor = T::Texto, .Valor = nullptr, .Tipos = TodosOsTipos, .TextoDoParametro = &P::DadosFiscaisEmCompraVenda},
    {.Coluna = "UsarCFOPPorItem", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Requer = C::ComAbaFiscal, .Marca = &P::UsarCFOPPorItem},
    {.Coluna = "CalcularPIS", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = Exceto(TodosOsTipos, TiposSemAbaPISCOFINS), .Marca = &P::CalcularPIS},
    {.Coluna = "UsarCamposExtrasVenda", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposComCamposExtrasVenda, .LadoDoParametro = SoNoLado::Receber, .Marca = &P::UsarCamposExtrasVenda},
    {.Coluna = "IRRFMin", .TesteDoValor = T::Numero, .Valor = nullptr, .Tipos = TodosOsTipos, .NumeroDoParametro = &P::IRRFMin},
    {.Coluna = "CatINSSVenda", .TesteDoValor = T::Texto, .Valor = nullptr, .Tipos = TodosOsTipos, .TextoDoParametro = &P::CatINSSVenda},
    {.Coluna = "CMPEXTCHQ", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Requer = C::ComParteFinanceira, .Marca = &P::ChequeNaQuitacao},
    {.Coluna = "UsarCCVincCat", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = Exceto(TodosOsTipos, TiposDePrevisao), .Marca = &P::UsarCCVincCat},
    {.Coluna = "MáximoItensVendaProdutos", .TesteDoValor = T::Inteiro, .Valor = nullptr, .Tipos = TodosOsTipos, .InteiroDoParametro = &P::MaximoItensVendaProdutos},
    {.Coluna = "UsarValorPrevisão", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TodosOsTipos, .Marca = &P::UsarValorPrevisao},
    {.Coluna = "UsarDataDeCompetência", .TesteDoValor = T::Diferente, .Valor = "N", .Tipos = TodosOsTipos, .Requer = C::ComParteFinanceira, .Marca = &P::UsarDataDeCompetencia},
    {.Coluna = "UsarDataDeCompetência", .TesteDoValor = T::Igual, .Valor = "L", .Tipos = TodosOsTipos, .Requer = C::ComParteFinanceira, .Marca = &P::CompetenciaLivre},
    {.Coluna = "DiaLimiteDaCompetência", .TesteDoValor = T::Inteiro, .Valor = nullptr, .Tipos = TodosOsTipos, .Requer = C::ComCompetenciaFixa, .InteiroDoParametro = &P::DiaLimiteDaCompetencia},
    {.Coluna = "ClassificaçãoDocSóFiscal", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposSoFiscais, .Marca = &P::ClassificacaoDocSoFiscal},
    {.Coluna = "ContabilizarCMV", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposComCMV, .LadoDoParametro = SoNoLado::Receber, .Marca = &P::ContabilizarCMV},
    {.Coluna = "LANCARBCO", .TesteDoValor = T::Texto, .Valor = nullptr, .Tipos = TodosOsTipos, .Requer = C::ComParteFinanceira, .TextoDoParametro = &P::LANCARBCO},
    {.Coluna = "LANCARBCO", .TesteDoValor = T::UmDe, .Valor = "SO", .Tipos = TodosOsTipos, .Requer = C::ComParteFinanceira, .Marca = &P::LancamentoBancarioNaQuitacao},
    {.Coluna = "UsarTransfEntreCentroCusto", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposComTransfEntreCentros, .Requer = C::ComParteFinanceira, .Marca = &P::UsarTransfEntreCentroCusto},
    {.Coluna = "UsarEspecificacaoProduto", .TesteDoValor = T::Igual, .Valor = "S", .Tipos = TiposComEspecificacaoProduto, .LadoDoParametro = SoNoLado::Receber, .Marca = &P::UsarEspecificacaoProduto},
    {.Coluna = "GerarDPMP", .TesteDoValor = T::IgualMaiusculo, .Valor = "S", .Tipos = TiposComDPMP, .Marca = &P::GerarDPMP},
};
// clang-format on

QString Texto(const db::Field *campo)
{
    // A missing column and a null value both become empty text here, so the text comparisons need
    // no null check of their own.
    return campo && !campo->isNull() ? campo->asString() : QString();
}

// Answers the tests that feed a bool member. The converting tests, such as Texto, Numero or
// PrimeiroCaractere, have no case here because LerParametrosDoEditor stores those values itself.
bool Passa(const ParametroDoEditor &p, const db::Field *campo)
{
    const QString texto = Texto(campo);
    const QString valor = p.Valor ? QString::fromUtf8(p.Valor) : QString();
    switch (p.TesteDoValor) {
    case Teste::Igual:
        // Case and blanks count: against "S", a text of "s" or "S " fails.
        return texto == valor;
    case Teste::IgualMaiusculo:
        // Only the stored text is raised, so Valor must be written in upper case in the table. "s"
        // passes against "S", but a Valor with a lower-case letter could not match.
        return texto.toUpper() == valor;
    case Teste::UmDe:
        // The length check is needed because contains looks for a substring: with Valor "SO", both
        // empty text and "SO" itself would be found, yet only "S" or "O" may pass.
        return texto.size() == 1 && valor.contains(texto);
    case Teste::Diferente:
        // Empty text differs from "N", so an unset or missing UsarDataDeCompetência turns the
        // competence date on for a document with a financial part.
        return texto != valor;
    case Teste::NaoNulo:
        // Asks the field and not its text, so a value that is not null but has empty text still
        // counts; NaoVazio is the stricter test.
        return campo && !campo->isNull();
    case Teste::NaoVazio:
        return !texto.trimmed().isEmpty();
    default:
        return false;
    }
}

} // namespace leitura_dos_parametros

// Kind, side and mode must all agree for the row to be read. The row of
// RestEdEdicaoDocSaidaSRemessa, for instance, is read for kind 28, Receber and mode 1, but not for
// the same kind and side in mode 2.
bool ParametroDoEditor::LidoPor(int tipo, Lado lado, int modo) const
{
    if (!Tipos.Contem(tipo))
        return false;
    // Ambos matches neither half of this test, so such a row goes on to the mode check from both
    // sides.
    if ((LadoDoParametro == SoNoLado::Receber && lado != Lado::Receber) || (LadoDoParametro == SoNoLado::Pagar && lado != Lado::Pagar))
        return false;
    return Modo == 0 || Modo == modo;
}

// The span points at the constant table itself, so it stays valid for the whole run and copies
// nothing.
std::span<const ParametroDoEditor> ParametrosLidosPeloEditor()
{
    return leitura_dos_parametros::Parametros;
}

// AbaFiscal keeps its default of false here. A caller whose document shows the fiscal tab must set
// it before calling LerParametrosDoEditor, or UsarCFOPPorItem stays off.
ContextoDosParametros ContextoDosParametros::DaInstalacao(int tipo, Lado lado, int modo)
{
    ContextoDosParametros c;
    c.Tipo = tipo;
    c.LadoDoDocumento = lado;
    c.Modo = modo;
    c.Personalizacao17 = PersonalizacaoCliente17();
    c.Personalizacao26 = PersonalizacaoCliente26();
    return c;
}

// A kind marked Sim ignores the second argument, one marked SeDevolucaoComFinanceiro follows it,
// and a kind with another mark has no financial part.
bool TemParteFinanceira(const TipoDeDocumento &tipo, bool devolucaoComFinanceiro)
{
    return tipo.ParteFinanceira == Financeiro::Sim ||
           (tipo.ParteFinanceira == Financeiro::SeDevolucaoComFinanceiro && devolucaoComFinanceiro);
}

// Members that no row reaches keep the defaults of ParametrosDoEditor. The result is built in r,
// which is at once the output and the memory that the conditions consult.
ParametrosDoEditor LerParametrosDoEditor(const ContextoDosParametros &contexto, const db::Dataset &parametros)
{
    const TipoDeDocumento tipo = TipoDeDocumentoDoEditor(contexto.Tipo, contexto.LadoDoDocumento);
    ParametrosDoEditor r;
    // Captures r by reference, so each answer reflects the rows handled up to the moment it is
    // asked.
    auto atende = [&](Condicao c) {
        switch (c) {
        case Condicao::Nenhuma:
            return true;
        case Condicao::ComParteFinanceira:
            // DevoluçãoComFinanceiro stands in the table above the rows that carry this condition.
            // Moved below them, its flag would still be false when they ask, and a kind that
            // depends on it would lose those parameters.
            return TemParteFinanceira(tipo, r.DevolucaoComFinanceiro);
        case Condicao::ComIntegracao:
            // Set by the first CtbIntegradaFin row, so both "S" and "O" open the rows that ask for
            // integration.
            return r.ContabilizaDocumento;
        case Condicao::ComAbaFiscal:
            return contexto.AbaFiscal;
        case Condicao::ComCompetenciaFixa:
            // With "S" the date is used and not free, so DiaLimiteDaCompetência is read. With "L"
            // both flags are on, and with "N" both are off; in either case the limit day stays 0.
            return r.UsarDataDeCompetencia && !r.CompetenciaLivre;
        case Condicao::ComICMSSTCT:
            // Three table rows write this one flag in turn. The first tests ForICMSSTCT with no
            // condition, and each later one runs only while the flag is still true and replaces it
            // with its own result. With ForICMSSTCT and DocICMSSTCT filled but CatICMSSTCT blank,
            // the flag goes true, true, false. Once false, it stays false, so a later part cannot
            // make up for a lacking earlier one.
            return r.ICMSSTCTConfigurado;
        }
        // A value outside the enumeration counts as a condition not met.
        return false;
    };
    for (const ParametroDoEditor &p : leitura_dos_parametros::Parametros) {
        // A skipped row writes nothing, so its member keeps the default or what an earlier row
        // gave it.
        if (!p.LidoPor(contexto.Tipo, contexto.LadoDoDocumento, contexto.Modo) || !atende(p.Requer))
            continue;
        // A dataset that is not active is treated as one with no columns: texts come out empty,
        // numbers 0 and flags off, except where the test is Diferente.
        const db::Field *campo = parametros.isActive() ? parametros.findField(QString::fromUtf8(p.Coluna)) : nullptr;
        // The member pointer picks the conversion, not TesteDoValor, so the two must agree in a
        // new row. Exactly one pointer should be set: with none the row stores nothing, and with
        // several only the first in this chain counts.
        if (p.Marca)
            r.*p.Marca = leitura_dos_parametros::Passa(p, campo);
        else if (p.Caractere) {
            const QString texto = leitura_dos_parametros::Texto(campo);
            // toLatin1 gives 0 for a character outside Latin-1, so such a text ends up like an
            // empty one.
            r.*p.Caractere = texto.isEmpty() ? 0 : texto.at(0).toLatin1();
        } else if (p.TextoDoParametro)
            r.*p.TextoDoParametro = leitura_dos_parametros::Texto(campo);
        else if (p.NumeroDoParametro)
            r.*p.NumeroDoParametro = campo && !campo->isNull() ? campo->asFloat() : 0;
        else if (p.InteiroDoParametro)
            r.*p.InteiroDoParametro = campo && !campo->isNull() ? campo->asInteger() : 0;
    }

    // The entries for direct consumption move no item to a place of its own; kind 9 was refused
    // already when the company has no places per item.
    if (TiposDeEntradaComConsumo.Contem(contexto.Tipo))
        r.UsarLocalPorItem = false;
    // Only the "O" variant is dropped; ContabilizaDocumento keeps the value from the table. The
    // override has to follow the loop, since the CtbIntegradaFin row would otherwise set the flag
    // again.
    if (contexto.Personalizacao17 && (contexto.Tipo == 10 || contexto.Tipo == 16))
        r.IntegracaoO = false;
    // Construction works are always in use, and their lines carry the cost centres.
    r.UsarCentroDeCustoNaCtb = false;
    // Kind 36 has this on whatever the company's column UsarCCVincCat holds.
    if (contexto.Tipo == 36)
        r.UsarCCVincCat = true;
    // Kind 28 belongs to TiposComCMV, so the table may have turned the flag on for a Receber
    // document. The installation switch has the last word.
    if (contexto.Personalizacao26 && contexto.Tipo == 28)
        r.ContabilizarCMV = false;
    return r;
}

} // namespace sf
