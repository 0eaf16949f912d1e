// The editor's tax handlers: each reads the editor's rows, asks the tax routine and writes its
// columns back in the routine's order, where each write fires the handlers of its field.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/itens/ProdutoDoItem.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/impostos/PedeChaveNFeEntrada.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "Sf/gravacao/ValorLiquido.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ContextoFiscal.h"
#include "tributos/ICMSDocumento.h"
#include "tributos/ImpostosDoDocumento.h"
#include "tributos/SubApuracao.h"

#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QPointer>
#include <QTabWidget>

#include <memory>

using namespace sf;
using namespace sf::leitura;

namespace {

// Builds the lookup object on the two connections of `ModuloDados`, a new one for each
// calculation. It throws when there is no data module, so handlers that must stay quiet without a
// connection test `itemAtual` first.
tributos::ConsultasNoBanco consultasDosEventos()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Os dados tributários precisam da conexão com o banco de dados"));
    return tributos::ConsultasNoBanco(ModuloDados->Empresa, ModuloDados->Geral);
}

// True when there is an item row to calculate on. A row still being inserted counts even though
// the set is empty until it is posted, so the first item of a new document gets its taxes too.
bool itemAtual(const db::Dataset *itens)
{
    // without a company there is nothing to look the taxes up in
    return ModuloDados && itens && itens->isActive() && (!itens->isEmpty() || itens->state() == db::DatasetState::Insert);
}

// The kinds of goods that spread their accessory charges over the PIS/COFINS bases.
constexpr ConjuntoDeTipos TiposDeMercadoriaPISCOFINS{7, 8, 9, 14, 19, 20, 28, 29, 30, 33, 37, 42, 43, 47};
// The kinds whose header carries PIS and COFINS itself.
constexpr ConjuntoDeTipos TiposSemItensPISCOFINS{0, 21, 34, 44};

} // namespace

// --- Items: product and quantity.

void TEdicaoDocFinanceiro::qryDocfinitNUMREFChange(db::Field *campo)
{
    // `execucao` is a named local so that it lives until the handler returns, covering the field
    // writes below and the handlers they fire. When it tests false the handler does nothing.
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitNUMREFChange"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !itemAtual(itens))
        return;
    // The product's data go in first because the ICMS, contribution and IBS/CBS steps below read
    // them from the row. The item is tested again afterwards, since they all need a current row.
    PreencherDoProduto(campo);
    if (!itemAtual(itens))
        return;
    const int tipo = Estado.TipoDocumento;
    // Kinds 1, 2, 4 and 5 never hold goods and the other kinds do, except 42 and 47, which can mix
    // both. For those two the product decides: a `Tipo` of `G` in `REF` makes the item goods, and
    // another value or no row at all does not.
    ItemDeMercadoria = !ConjuntoDeTipos{1, 2, 4, 5}.Contem(tipo);
    if (tipo == 42 || tipo == 47)
        ItemDeMercadoria = PrimeiroValor(QStringLiteral("select Tipo from REF where NUMREF=:N"), {Valor(*itens, "NUMREF")})
                               .toString()
                               .trimmed()
                               .toUpper()
                           == u"G";
    // Kept aside because the calls below may set `ItemDeMercadoria` again. It is put back before
    // the last calculations, so they see the answer worked out for this product.
    const bool mercadoria = ItemDeMercadoria;
    // The states must be loaded before the ICMS data are filled, because `UFOrigem` and
    // `UFDestino` are passed to it as they stand.
    CarregarUFsDoDocumento();
    const QString aplicacao = BuscarAplicacao(itens, true);
    // Without a `Tributos` object only the ICMS data are skipped; the contributions, IBS/CBS and
    // item taxes are still worked out.
    if (Tributos)
        // computed once the product's data are all in: the contributions' bases read its ICMS
        ComCalculoDoItemRetido(
            [&] {
                // a sale return comes back from the customer's state
                if (tipo == 19)
                    Tributos->PreencherDadosICMSDoItem(*itens, UFDestino, UFOrigem, aplicacao, true, true);
                else
                    Tributos->PreencherDadosICMSDoItem(*itens, UFOrigem, UFDestino, aplicacao, true, true);
            },
            true);
    // For kinds 42 and 47 this reads `ItemDeMercadoria` instead of deriving it, so the lookup in
    // `REF` above has to come first.
    DefinirCSTPISCOFINSDoItem();
    ItemDeMercadoria = mercadoria;
    CalcularBaseIBSCBSItem(*itens);
    CalcularImpostosItem(*itens);
    sf::CompletarItemDoProduto(*this);
}

void TEdicaoDocFinanceiro::qryDocfinitQTDEChange(db::Field *campo)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitQTDEChange"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    const int tipo = Estado.TipoDocumento;
    // Kind 44 leaves here, so a change of quantity brings it neither a price nor taxes.
    if (!execucao || !itemAtual(itens) || tipo == 44)
        return;
    // The sale price is fetched before the taxes, which are then calculated on the row as the
    // price left it. Kind 30 takes a price only on the receivable side.
    if (ConjuntoDeTipos{1, 2, 14, 37, 42}.Contem(tipo) || (tipo == 30 && Estado.Receber))
        BuscarPrecoDeVendaDoItem(campo);
    // Kinds 45 and 46 both check the minimum stock, and 46 goes on to check the compartment's
    // capacity as well.
    if (tipo == 45 || tipo == 46)
        VerificarEstoqueMinimo();
    if (tipo == 46)
        VerificarCapacidadeDoCompartimento();
    CalcularImpostosItem(*itens);
    CalcularBaseIBSCBSItem(*itens);
}

// Recalculates the current item only: the row is copied into the routine's own structure, and the
// columns that come back are written to the same row. The totals of the document are left to
// `CalcularImpostosItens`.
void TEdicaoDocFinanceiro::CalcularImpostosItem(db::Dataset &itens)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("CalcularImpostosItem"));
    if (!execucao || !itemAtual(&itens))
        return;
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    EscreverNoItem(itens, tributos::CalcularImpostosItem(ContextoDosTributos(), CabecalhoDosTributos(),
                                                         ItemDaLinha(itens, Estado.Receber), consultas));
}

// Totals the document over all its items. The routine works on a copy of the rows and gives back
// the totals, the columns to correct on the last item and a warning, each applied separately
// below. `finalizar` is handed on to it unchanged.
void TEdicaoDocFinanceiro::CalcularImpostosItens(db::Dataset &itens, bool finalizar)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("CalcularImpostosItens"));
    // without the ICMS the items total nothing here: their rows are not read
    if (!execucao || !itens.isActive() || !CalculaICMS)
        return;
    const auto linhas = LinhasDosItens(itens);
    // An empty result means there is nothing to apply, and the totals the editor already holds
    // stay as they are.
    const auto r = tributos::CalcularImpostosItens(ContextoDosTributos(), CabecalhoDosTributos(), *linhas, finalizar);
    if (!r)
        return;
    // The editor derives from the totals structure, so this assignment replaces just that part of
    // it and leaves the rest of the editor alone.
    static_cast<tributos::TotaisDoDocumento &>(*this) = r->Totais;
    if (!r->UltimoItem.empty()) {
        // The operator's row is remembered because the correction belongs to the last one. The
        // bookmark is tested before going back, since writing and posting may have made it
        // invalid; in that case the cursor stays where the post left it.
        const db::Bookmark marca = itens.bookmark();
        itens.last();
        EscreverNoItem(itens, r->UltimoItem);
        itens.post();
        if (itens.bookmarkValid(marca))
            itens.gotoBookmark(marca);
    }
    // The warning is shown only in interactive use; otherwise it is dropped and the totals are
    // applied all the same.
    if (!r->Aviso.isEmpty() && Interativo)
        MensagemAdvertencia(r->Aviso);
}

// --- Opening the items and their aggregates.

void TEdicaoDocFinanceiro::qryDocfinitAfterOpen(db::Dataset &itens)
{
    // Other item sets may share this handler, but only the one the document's kind uses sets the
    // totals.
    if (&itens != ItensDoDocumento())
        return;
    // Starts from the total stored in the header, before any recalculation on the rows.
    TotalItensComIPI = Numero(TabelaEdicao, "TOTITENS");
    if (!itens.isEmpty()) {
        CalcularImpostosItens(itens, false);
        CalcularCMVDosItens(itens);
    }
    const int tipo = Estado.TipoDocumento;
    if (!Estado.Receber && (tipo == 4 || tipo == 47)) {
        // The `IRRF` column is an amount per unit: a quantity of 3 at 2.50 adds 7.50. Each row is
        // rounded before it is added, so the total matches the sum of the rows' rounded amounts.
        // It is reset first because the set can be opened more than once.
        TotalIRRFItens = 0;
        ParaCadaLinha(itens, [&](db::Dataset &d) { TotalIRRFItens += Arredondar(Numero(d, "QTDE") * Numero(d, "IRRF")); });
    }
    if (!itens.isEmpty())
        RecalcularAcumuladosDosItens(itens);
    // The list starts empty at each opening of the items, so entries from the rows shown before do
    // not carry over.
    RetencoesQuitadasAvisadas.clear();
}

// Adds up the cost of goods sold, quantity times unit cost, rounded row by row. When the cost is
// not posted to the accounts, or on the payable side, it returns before the reset and `TotalCMV`
// keeps its earlier value.
void TEdicaoDocFinanceiro::CalcularCMVDosItens(db::Dataset &itens)
{
    if (!ContabilizaCMV || !Estado.Receber)
        return;
    TotalCMV = 0;
    ParaCadaLinha(itens, [&](db::Dataset &d) { TotalCMV += Arredondar(Numero(d, "QTDE") * Numero(d, "CMV")); });
}

// Reads the receivable's items by name, not through `ItensDoDocumento`. A closed or absent set
// gives 0, the same answer as items without DIFAL, and `AtualizarValorDIFAL` then clears the
// payable's amount.
double TEdicaoDocFinanceiro::TotalDIFALDosItens()
{
    db::Dataset *itens = Conjunto(QStringLiteral("qryDocrecit"));
    if (!itens || !itens->isActive())
        return 0;
    return tributos::TotalDIFALDosItens(ItensDosTributos(*itens));
}

// Each row is posted before the walk moves on, so the cleared columns are kept row by row. With
// the items closed nothing is changed.
void TEdicaoDocFinanceiro::LimparDIFALDosItens()
{
    db::Dataset *itens = Conjunto(QStringLiteral("qryDocrecit"));
    if (!itens || !itens->isActive())
        return;
    ParaCadaLinha(*itens, [&](db::Dataset &d) {
        EscreverNoItem(d, tributos::LimparDIFALDoItem());
        d.post();
    });
}

void TEdicaoDocFinanceiro::DocfinBASECALCChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinBASECALCChange"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    // The routine is told whether the header's own ICMS box is showing. Qt reports a widget as not
    // visible when one of its parents is hidden, so the answer also depends on the page that holds
    // the box.
    EscreverNoCabecalho(tributos::DocfinBASECALCChange(ContextoDosTributos(), CabecalhoDosTributos(),
                                                       gbxICMSSemItens && gbxICMSSemItens->isVisible()));
}

// Recalculates the header's ICMS and then the payables that depend on it. The states are loaded
// and checked against the CFOP first, and the header is read only after that, so the routine
// receives what those two steps left behind.
void TEdicaoDocFinanceiro::CalcularICMSDocumento()
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("CalcularICMSDocumento"));
    if (!execucao || !TabelaEdicao.isActive() || !tributos::CalculaICMSDoDocumento(ContextoDosTributos(), CabecalhoDosTributos()))
        return;
    CarregarUFsDoDocumento();
    VerificarEstadosDoCFOP();
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    db::Dataset *itens = ItensDoDocumento();
    // Declared outside the block below because `doDocumento` keeps a pointer to it, which has to
    // stay valid until the routine returns. With the items closed, the pointer is never set.
    std::vector<tributos::Item> linhas;
    tributos::ItensDoDocumento doDocumento;
    if (itens && itens->isActive()) {
        // Tells the routine that an item is being edited at this moment, apart from the rows
        // themselves.
        doDocumento.EmEdicao = itens->isEditing();
        linhas = ItensDosTributos(*itens);
        doDocumento.Itens = &linhas;
    }
    // A reference to the totals part of the editor itself, so the routine reads the figures left
    // by the last totalling of the items; nothing here recalculates them.
    const tributos::TotaisDoDocumento &totais = *this;
    EscreverNoCabecalho(
        tributos::CalcularICMSDocumento(ContextoDosTributos(), CabecalhoDosTributos(), totais, doDocumento, consultas));
    // the two linked payables that follow the document's ICMS
    if (ContextoDosTributos().GeraICMSSTDeFrete) {
        AtualizarICMSSTDeFrete();
        CalcularValorLancamento(*this);
    }
    // DIFAL is followed only on the receivable side, and after the ICMS has been written.
    if (Estado.Receber)
        AtualizarValorDIFAL();
}

void TEdicaoDocFinanceiro::DocrecDESTINOChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocrecDESTINOChange"), Interativo);
    if (!execucao)
        return;
    if (LocalPorItem) {
        // the item locals offered are those of the destination's branch
        const QString destino = Texto(TabelaEdicao, "DESTINO").trimmed();
        if (db::Dataset *locais = Conjunto(QStringLiteral("qryLocaisDaFilial")); locais && !destino.isEmpty()) {
            // A destination missing from `LOCAL`, or one without a branch, leaves the list of
            // locals as it was.
            const QVariant filial = PrimeiroValor(QStringLiteral("select FILIAL from LOCAL where LOCAL=:L"), {destino});
            if (!filial.isNull()) {
                // The set is closed before its parameter changes and opened again after it,
                // because the new branch takes effect only when the query runs again.
                locais->close();
                if (db::Param *p = locais->findParam(QStringLiteral("FILIAL")))
                    p->setValue(filial);
                locais->open();
            }
        }
    }
    // Outside the test for locals per item: a new destination recalculates the ICMS of every
    // document that calculates it.
    if (CalculaICMS)
        CalcularICMSDocumento();
}

// --- PIS and COFINS.

void TEdicaoDocFinanceiro::DefinirCSTPISCOFINSDoItem()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itemAtual(itens))
        return;
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    const int tipo = Estado.TipoDocumento;
    // Kinds 42 and 47 take the flag the product handler has already set, since only the product
    // can tell; for the other kinds it follows from the kind alone.
    const bool mercadoria = tipo == 42 || tipo == 47 ? ItemDeMercadoria : !ConjuntoDeTipos{1, 2, 4, 5}.Contem(tipo);
    const tributos::CSTPISCOFINSDoItem r = tributos::DefinirCSTPISCOFINSDoItem(
        ContextoDosTributos(), CabecalhoDosTributos(), ItemDaLinha(*itens, Estado.Receber), TemPISCOFINS(), mercadoria, consultas);
    // These members must be set before the write below. The CST handlers it fires pass
    // `IPINaBasePISCOFINS` to the base calculation, which would otherwise use the value of the
    // item handled before. `AplicacaoItem` is read later, when the expenses are spread.
    ItemDeMercadoria = mercadoria;
    AplicacaoItem = r.AplicacaoItem;
    IPINaBasePISCOFINS = r.IPINaBasePISCOFINS;
    // the CSTs fire their handlers, which build each contribution's base
    EscreverNoItem(*itens, r.Escritas);
}

void TEdicaoDocFinanceiro::qryDocfinitCST_PISChange(db::Field *)
{
    BaseDoCSTAlterado(QStringLiteral("qryDocfinitCST_PISChange"), true);
}

void TEdicaoDocFinanceiro::qryDocfinitCST_COFINSChange(db::Field *)
{
    BaseDoCSTAlterado(QStringLiteral("qryDocfinitCST_COFINSChange"), false);
}

// A PIS (`pis`) or COFINS situation changed: its contribution's base follows it.
void TEdicaoDocFinanceiro::BaseDoCSTAlterado(const QString &evento, bool pis)
{
    // The name comes from the caller, so the PIS and COFINS handlers are told apart although they
    // share this body.
    ExecucaoDoTributo execucao(*this, evento, Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !itemAtual(itens))
        return;
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    // Only the contribution named by `pis` gets a new base.
    EscreverNoItem(*itens, tributos::BasePISCOFINSDoCST(ContextoDosTributos(), CabecalhoDosTributos(),
                                                        ItemDaLinha(*itens, Estado.Receber), pis, IPINaBasePISCOFINS,
                                                        consultas));
}

// Brings the rates and amounts of both contributions up to date with the item's bases.
// `DocfinPISCOFINSCumulativoChange` also calls it directly, once per row, and relies on it working
// on the current row.
void TEdicaoDocFinanceiro::qryDocfinitBasePISCOFINSChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitBasePISCOFINSChange"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !itemAtual(itens))
        return;
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    EscreverNoItem(*itens, tributos::AliquotasPISCOFINSDoItem(ContextoDosTributos(), CabecalhoDosTributos(),
                                                              ItemDaLinha(*itens, Estado.Receber), consultas));
    // With categories per item and the contributions posted to the accounts, a new PIS or COFINS
    // amount changes the item's classification. It is only marked as out of date here, not
    // rebuilt.
    if (Estado.Parametros.UsarCategoriaPorItem && Estado.Parametros.ContabilizarPISCOFINS)
        ClassificacaoItensDesatualizada = true;
}

// Sums the items' bases and amounts into the editor's PIS/COFINS totals. They are zeroed before
// the test, so a document whose items are closed ends with zeros and not with the figures of an
// earlier call.
void TEdicaoDocFinanceiro::CalcularBasePISCOFINSDosItens()
{
    db::Dataset *itens = ItensDoDocumento();
    static_cast<tributos::TotaisPISCOFINS &>(*this) = {};
    if (!itens || !itens->isActive())
        return;
    static_cast<tributos::TotaisPISCOFINS &>(*this) = tributos::CalcularBasePISCOFINSDosItens(ItensDosTributos(*itens));
}

// Spreads the header's charges over the contribution bases of the items, for PIS or COFINS
// according to `pis`. The unnamed flag has no effect here.
void TEdicaoDocFinanceiro::RatearDespesasNaBasePISCOFINS(db::Dataset &itens, bool, bool pis)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("RatearDespesasNaBasePISCOFINS"));
    if (!execucao || !itens.isActive())
        return;
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    const auto linhas = LinhasDosItens(itens);
    const tributos::TotaisPISCOFINS &totais = *this;
    // the whole spread is worked out before any item is written
    const tributos::RateioPISCOFINS r = tributos::RatearDespesasNaBasePISCOFINS(
        ContextoDosTributos(), CabecalhoDosTributos(), *linhas, pis, AplicacaoItem, totais, consultas);
    EscreverNosItens(itens, r.Itens);
    // The totals returned already include the spread, so they replace the ones passed in. The
    // difference left by the spread is kept on the editor beside them.
    static_cast<tributos::TotaisPISCOFINS &>(*this) = r.Totais;
    DiferencaRateioPISCOFINS = r.DiferencaRateioPISCOFINS;
}

// Recalculates the header's PIS from its situation, and only for the kinds that carry the
// contributions in the header. In the other kinds the header receives the sum of the items, which
// this must not overwrite.
void TEdicaoDocFinanceiro::DocfinCST_PISChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinCST_PISChange"), Interativo);
    if (!execucao || !TiposSemItensPISCOFINS.Contem(Estado.TipoDocumento) || !TabelaEdicao.isActive())
        return;
    EscreverNoCabecalho(tributos::DocfinCST_PISCOFINSChange(ContextoDosTributos(), CabecalhoDosTributos(), true));
}

// The COFINS side of `DocfinCST_PISChange`, under the same limit of kinds.
void TEdicaoDocFinanceiro::DocfinCST_COFINSChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinCST_COFINSChange"), Interativo);
    if (!execucao || !TiposSemItensPISCOFINS.Contem(Estado.TipoDocumento) || !TabelaEdicao.isActive())
        return;
    EscreverNoCabecalho(tributos::DocfinCST_PISCOFINSChange(ContextoDosTributos(), CabecalhoDosTributos(), false));
}

// Unlike the CST handlers this one does not look at the kind, so a base written into the header is
// followed by its amount in documents with items as well.
void TEdicaoDocFinanceiro::DocfinBasePISChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinBasePISChange"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    EscreverNoCabecalho(tributos::DocfinBasePISCOFINSChange(CabecalhoDosTributos(), true));
}

void TEdicaoDocFinanceiro::DocfinBaseCOFINSChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinBaseCOFINSChange"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    EscreverNoCabecalho(tributos::DocfinBasePISCOFINSChange(CabecalhoDosTributos(), false));
}

// Switching between the cumulative and non-cumulative regimes changes the rates, so all the
// figures are redone. Kinds without items redo the header from its two CSTs; the others redo each
// item, sum the items and write the sums to the header, in that order.
void TEdicaoDocFinanceiro::DocfinPISCOFINSCumulativoChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinPISCOFINSCumulativoChange"), Interativo);
    // Asks for a header in edit or insert state, not just an open one, because the steps below
    // write to it.
    if (!execucao || !TabelaEdicao.isEditing())
        return;
    if (TiposSemItensPISCOFINS.Contem(Estado.TipoDocumento)) {
        DocfinCST_PISChange();
        DocfinCST_COFINSChange();
        return;
    }
    if (db::Dataset *itens = ItensDoDocumento(); itens && itens->isActive())
        ParaCadaLinha(*itens, [&](db::Dataset &d) {
            d.edit();
            // Called without a field: it takes its figures from the row the walk stands on, which
            // was put in edit state just before and is posted right after.
            qryDocfinitBasePISCOFINSChange();
            d.post();
        });
    // The members written to the header below are filled by this call, so it has to come after the
    // last item is posted.
    CalcularBasePISCOFINSDosItens();
    EscreverNoCabecalho({{QStringLiteral("Base PIS"), TotalBasePISItens},
                         {QStringLiteral("BaseCOFINS"), TotalBaseCOFINSItens},
                         {QStringLiteral("PIS"), TotalPISItens},
                         {QStringLiteral("COFINS"), TotalCOFINSItens}});
}


// --- CBS and IBS.

void TEdicaoDocFinanceiro::CalcularBaseIBSCBSItem(db::Dataset &itens)
{
    // Does nothing unless the document calculates IBS and CBS, so callers such as the product and
    // quantity handlers need not test that themselves.
    ExecucaoDoTributo execucao(*this, QStringLiteral("CalcularBaseIBSCBSItem"));
    if (!execucao || !CalculaIBSCBS || !itemAtual(&itens))
        return;
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    EscreverNoItem(itens, tributos::CalcularBaseIBSCBSItem(ContextoDosTributos(), ItemDaLinha(itens, Estado.Receber), consultas));
}

// A new tax classification goes through the same base calculation as a change of product. Outside
// interactive use the column can be written without starting it.
void TEdicaoDocFinanceiro::qryDocfinitcClassTribChange(db::Field *)
{
    if (!Interativo)
        return;
    if (db::Dataset *itens = ItensDoDocumento())
        CalcularBaseIBSCBSItem(*itens);
}

// Gives the base the current item would have, without writing it to the row; 0 when there is no
// current item.
double TEdicaoDocFinanceiro::ValorBaseIBSCBSItem(db::Dataset &itens)
{
    if (!itemAtual(&itens))
        return 0;
    return tributos::ValorBaseIBSCBSItem(ContextoDosTributos(), ItemDaLinha(itens, Estado.Receber));
}

// Works out the amounts from the item as it stands, without the document's context. It does not
// test `CalculaIBSCBS` itself, so that choice rests with the caller.
void TEdicaoDocFinanceiro::CalcularIBSCBSItem(db::Dataset &itens)
{
    if (!itemAtual(&itens))
        return;
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    EscreverNoItem(itens, tributos::CalcularIBSCBSItem(ItemDaLinha(itens, Estado.Receber), consultas));
}

// Sums the items into the header's IBS and CBS columns. No item is changed.
void TEdicaoDocFinanceiro::TotalizarIBSCBS(db::Dataset &itens)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("TotalizarIBSCBS"));
    if (!execucao || !CalculaIBSCBS || !itens.isActive())
        return;
    EscreverNoCabecalho(tributos::TotalizarIBSCBS(ContextoDosTributos(), CabecalhoDosTributos(), *LinhasDosItens(itens)));
}

void TEdicaoDocFinanceiro::RatearDespesasNaBaseIBSCBS(db::Dataset &itens)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("RatearDespesasNaBaseIBSCBS"));
    if (!execucao || !CalculaIBSCBS || !itens.isActive())
        return;
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    // The whole result is ready before the first write, so no share is worked out from a row
    // already changed. The items are written first and the header last.
    const tributos::RateioIBSCBS r =
        tributos::RatearDespesasNaBaseIBSCBS(ContextoDosTributos(), CabecalhoDosTributos(), *LinhasDosItens(itens), consultas);
    EscreverNosItens(itens, r.Itens);
    DiferencaRateioIBSCBS = r.DiferencaRateioIBSCBS;
    EscreverNoCabecalho(r.Cabecalho);
}


// --- Sub-apuração observations.

namespace {

// The fiscal observations as the routines read them, each row's place as its ID, which tells
// the rows kept even before they are saved.
std::vector<tributos::ObservacaoFiscal> ObservacoesDoConjunto(db::Dataset &obs)
{
    std::vector<tributos::ObservacaoFiscal> atuais;
    ParaCadaLinha(obs, [&](db::Dataset &d) {
        tributos::ObservacaoFiscal o;
        // The number of rows read so far is the row's place: the first gets 0, the second 1.
        // `AplicarObservacoes` finds the rows again by these numbers, so the set must not be
        // reordered or changed in between.
        o.ID = qlonglong(atuais.size());
        // Text that is not a whole number becomes 0.
        o.Observacao = Texto(d, "Observação").trimmed().toInt();
        o.CodAjuste = Texto(d, "CodAjuste").trimmed();
        o.BaseICMS = Numero(d, "BaseICMS");
        o.AliquotaICMS = Numero(d, "AlíquotaICMS");
        o.ValorICMS = Numero(d, "ValorICMS");
        o.ValorOutros = Numero(d, "ValorOutros");
        o.ItemNumref = qint64(Numero(d, "ItemNumref"));
        o.ComplementoObservacao = Texto(d, "ComplementoObservação");
        o.ComplementoAjuste = Texto(d, "ComplementoAjuste");
        atuais.push_back(o);
    });
    return atuais;
}

// The rows the rebuild dropped go, the ones it made are appended.
void AplicarObservacoes(db::Dataset &obs, std::size_t quantasHavia, const std::vector<tributos::ObservacaoFiscal> &novas)
{
    // An observation with an ID is a row that existed and stays; one without is new. With rows 0,
    // 1 and 2 and a result holding 0, 2 and one without an ID, row 1 is removed and one row is
    // appended. Rows that stay are not rewritten, so a change the routine made to their contents
    // would not reach the set.
    QSet<qlonglong> mantidos;
    for (const tributos::ObservacaoFiscal &o : novas)
        if (!o.ID.isNull())
            mantidos.insert(o.ID.toLongLong());
    obs.disableControls();
    // from the last row back, so a removal never moves the rows still to be looked at
    for (qlonglong linha = qlonglong(quantasHavia) - 1; linha >= 0; --linha) {
        if (mantidos.contains(linha))
            continue;
        // The row is reached by counting from the first, since its ID is only a position and not a
        // stored key. Going downwards, removing row 2 leaves 0 and 1 in their places.
        obs.first();
        for (qlonglong k = 0; k < linha; ++k)
            obs.next();
        obs.remove();
    }
    for (const tributos::ObservacaoFiscal &o : novas) {
        if (!o.ID.isNull())
            continue;
        obs.append();
        EscreverNaLinha(obs, {{QStringLiteral("Observação"), QString::number(o.Observacao)},
                              {QStringLiteral("CodAjuste"), o.CodAjuste},
                              {QStringLiteral("BaseICMS"), o.BaseICMS},
                              {QStringLiteral("AlíquotaICMS"), o.AliquotaICMS},
                              {QStringLiteral("ValorICMS"), o.ValorICMS},
                              {QStringLiteral("ValorOutros"), o.ValorOutros},
                              {QStringLiteral("ItemNumref"), o.ItemNumref},
                              {QStringLiteral("ComplementoObservação"), o.ComplementoObservacao},
                              {QStringLiteral("ComplementoAjuste"), o.ComplementoAjuste}});
        obs.post();
    }
    obs.enableControls();
}

} // namespace

// Rebuilds the sub-apuração observations for kinds 14 and 19, and for kind 28 on the receivable
// side. The other kinds, and documents that do not calculate ICMS, keep their observations
// untouched.
void TEdicaoDocFinanceiro::GerarObservacoesSubApuracao()
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("GerarObservacoesSubApuracao"));
    const int tipo = Estado.TipoDocumento;
    if (!execucao || !CalculaICMS || !(tipo == 14 || tipo == 19 || (tipo == 28 && Estado.Receber)))
        return;
    db::Dataset *obs = Conjunto(QStringLiteral("qryObservacaoFiscal"));
    db::Dataset *itens = ItensDoDocumento();
    if (!obs || !itens || !itens->isActive())
        return;
    if (!obs->isActive())
        obs->open();
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    // A copy of the rows as they are now: the routine receives it to decide which to keep, and its
    // size tells `AplicarObservacoes` how many old rows to go through.
    const std::vector<tributos::ObservacaoFiscal> atuais = ObservacoesDoConjunto(*obs);
    const tributos::TotaisDoDocumento &totais = *this;
    // The routine is an argument of this call, so it has finished before the first row is removed
    // or added. If it throws, the observations stay as they were.
    AplicarObservacoes(*obs, atuais.size(),
                       tributos::GerarObservacoesSubApuracao(ContextoDosTributos(), CabecalhoDosTributos(),
                                                             ItensDosTributos(*itens), totais, atuais, consultas));
}

void TEdicaoDocFinanceiro::tbsFiscalImpostosExit()
{
    // the complementary fiscal-only sale's debit row
    ExecucaoDoTributo execucao(*this, QStringLiteral("tbsFiscalImpostosExit"), Interativo);
    // Leaving the page matters only to kind 26; the other kinds pass through without opening the
    // observations.
    if (!execucao || Estado.TipoDocumento != 26 || !TabelaEdicao.isActive())
        return;
    db::Dataset *obs = Conjunto(QStringLiteral("qryObservacaoFiscal"));
    if (!obs)
        return;
    if (!obs->isActive())
        obs->open();
    tributos::ConsultasNoBanco consultas = consultasDosEventos();
    const std::vector<tributos::ObservacaoFiscal> atuais = ObservacoesDoConjunto(*obs);
    // Goes through the same merge as `GerarObservacoesSubApuracao`, but the new rows come from the
    // header and its complementary item, and the document's items are not needed.
    AplicarObservacoes(*obs, atuais.size(),
                       tributos::ObservacoesDaNotaComplementar(CabecalhoDosTributos(),
                                                               qint64(Numero(TabelaEdicao, "NumrefNFComplementar")),
                                                               atuais, consultas));
}

void TEdicaoDocFinanceiro::LigarGuiasDosTributos()
{
    // a tab is entered when its page becomes current, and the taxes' page of the fiscal tab left
    // when another page of it, or another tab of the window, takes its place
    const auto saiuDosImpostos = [this](QWidget *anterior, QTabWidget *paginas) {
        if (!anterior)
            return;
        // On the fiscal tab's own pages it is enough that the page left was `tbsICMS`. On the
        // window's tabs, leaving `tbsFiscal` counts only if `tbsICMS` was the page open inside it.
        if (paginas == pgcFiscal ? anterior == tbsICMS : anterior == tbsFiscal && pgcFiscal && pgcFiscal->currentWidget() == tbsICMS)
            tbsFiscalImpostosExit();
    };
    for (QTabWidget *paginas : {pgcInfo, pgcFiscal}) {
        if (!paginas)
            continue;
        // The signal tells only which page is now current, so the one before has to be remembered
        // for each tab widget. It is shared so that copies of the handler see the same value, and
        // a `QPointer` so that a page since destroyed reads as null, which is then ignored.
        auto anterior = std::make_shared<QPointer<QWidget>>(paginas->currentWidget());
        connect(paginas, &QTabWidget::currentChanged, this,
                Protegido(this, QStringLiteral("TEdicaoDocFinanceiro::GuiasDosTributos"), [this, paginas, anterior, saiuDosImpostos] {
                    // Read before the new page is stored over it; the exit check needs the old
                    // one.
                    QWidget *antes = anterior->data();
                    *anterior = paginas->currentWidget();
                    // The page left is dealt with before the one entered, so its observations are
                    // up to date by the time the new page takes the focus.
                    saiuDosImpostos(antes, paginas);
                    // Only the window's own tabs have pages with an entry handler.
                    if (paginas != pgcInfo)
                        return;
                    if (paginas->currentWidget() == tbsPISCOFINS)
                        tbsPISCOFINSEnter();
                    else if (paginas->currentWidget() == tbsCBSIBS)
                        tbsCBS_IBSEnter();
                }));
    }
}

void TEdicaoDocFinanceiro::tbsPISCOFINSEnter()
{
    // the tab's focus where the kind's figures begin
    const int tipo = Estado.TipoDocumento;
    QWidget *foco = nullptr;
    // The transport model is tested first and wins over the kind. When no case applies the focus
    // stays where it is.
    if (ModeloDeTransporte)
        foco = findChild<QWidget *>(QStringLiteral("edtTipoCTe"));
    else if (TiposSemItensPISCOFINS.Contem(tipo))
        foco = edtCSTPIS;
    else if (ConjuntoDeTipos{1, 2, 4}.Contem(tipo))
        foco = edtDataConclusao;
    // The control is checked for being visible and enabled because the layout varies with the
    // document; otherwise the focus is left alone.
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
}

void TEdicaoDocFinanceiro::tbsCBS_IBSEnter()
{
    // Brazilian format whatever the system's locale: 1234.5 is shown as 1.234,50.
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    const auto mostrar = [&](QLineEdit *edicao, const char *a, const char *b) {
        if (edicao)
            edicao->setText(local.toString(Numero(TabelaEdicao, a) + Numero(TabelaEdicao, b), 'f', 2));
    };
    // Each edit of the page that carries a `coluna` property shows that column of the header. The
    // figures are copied in as text when the page is entered, and a new edit needs only the
    // property to be included.
    if (tbsCBSIBS)
        for (QLineEdit *edicao : tbsCBSIBS->findChildren<QLineEdit *>())
            if (const QString coluna = edicao->property("coluna").toString(); !coluna.isEmpty())
                edicao->setText(local.toString(Numero(TabelaEdicao, coluna), 'f', 2));
    // The IBS is stored in two parts, the state's and the municipality's, and shown here as one
    // sum: 10.00 and 2.50 appear as 12,50.
    mostrar(edtValorTotalIBS, "vIBSUF", "vIBSMunicipio");
    mostrar(edtValorTotalDifIBS, "vDifUF", "vDifMunicipio");
    // The focus goes to the operation indicator only for kinds 1, 2 and 42, and only when it can
    // take it.
    if (ConjuntoDeTipos{1, 2, 42}.Contem(Estado.TipoDocumento) && edtcIndOp && edtcIndOp->isVisible() && edtcIndOp->isEnabled())
        edtcIndOp->setFocus();
}

// --- The electronic key, the linked coupon and the change of person.

void TEdicaoDocFinanceiro::lblDocumentoClick()
{
    if (!TabelaEdicao.isActive())
        return;
    const QString coddoc = Texto(TabelaEdicao, "CODDOC").trimmed();
    if (coddoc.isEmpty() || !qryDocumentoPrincipal.isActive())
        return;
    QString modelo;
    {
        // Looking up the model moves the cursor of the shared set of document types, so its place
        // is restored whether or not the type was found.
        const db::Bookmark marca = qryDocumentoPrincipal.bookmark();
        const bool achou = qryDocumentoPrincipal.locate(QStringLiteral("CODDOC"), coddoc, {});
        if (achou)
            modelo = Texto(qryDocumentoPrincipal, "MODFISCAL").trimmed();
        qryDocumentoPrincipal.gotoBookmark(marca);
        if (!achou)
            return;
    }
    const int tipo = Estado.TipoDocumento;
    // The key is asked for on the payable side, and on the receivable side only for kinds 19, 20
    // and 21. Even there the model must be an electronic one and the note not the company's own,
    // marked `P`.
    bool pedir = !(Estado.Receber && tipo != 19 && tipo != 20 && tipo != 21);
    if (pedir) {
        const bool eletronico = modelo == u"55" || modelo == u"57" || modelo == u"65" || modelo == u"67";
        const bool propria = Texto(TabelaEdicao, "EmissãoNotaFiscal").trimmed().toUpper() == u"P";
        pedir = eletronico && !propria;
    }
    // Kind 14 with model 65 is let through although the test above turned it down; with model 55
    // on the receivable side the same kind gets the message.
    if (!pedir && !(tipo == 14 && modelo == u"65")) {
        MensagemErro(QStringLiteral("A chave da NFe/CTe deve ser informada apenas para notas fiscais/conhecimentos de "
                                    "transporte eletrônicos (Modelos 55, 57, 65 ou 67) emitidas por terceiros"));
        return;
    }
    // the receivables keep a third party's key as the key of the entry note
    const QString colunaDaChave = Estado.Receber ? QStringLiteral("ChaveNFEEntrada") : QStringLiteral("ChaveNFe");
    TPedeChaveNFeEntrada dialogo(this);
    dialogo.DefinirDados(TabelaEdicao.findField(QStringLiteral("ID_DocXML")),
                         coddoc + Texto(TabelaEdicao, "NUMDOC").trimmed() + Texto(TabelaEdicao, "SERDOC").trimmed(),
                         Texto(TabelaEdicao, "HISTORICO"), TabelaEdicao.findField(colunaDaChave));
    // When the dialog is not confirmed, the method ends before storing the XML or writing the
    // key's data to the header.
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    dialogo.GuardarXML();
    tributos::Cabecalho cabecalho = CabecalhoDosTributos();
    // The routine knows the key only as `ChaveNFe`, so the receivable's column is handed to it
    // under that name, and the name is turned back in the writes below.
    cabecalho.ChaveNFe = Texto(TabelaEdicao, colunaDaChave).trimmed();
    // the key, its number and series are written together or not at all
    tributos::Escritas escritas = tributos::DadosDaChaveNFe(cabecalho, dialogo.Chave());
    for (tributos::Escrita &escrita : escritas)
        if (escrita.Coluna == u"ChaveNFe")
            escrita.Coluna = colunaDaChave;
    EscreverNoCabecalho(escritas);
    // With nothing to write, the Apply button keeps its state.
    if (!escritas.empty() && btnAplicar && btnAplicar->isVisible())
        btnAplicar->setEnabled(true);
    if (edtCoddoc)
        edtCoddoc->setFocus();
}

namespace {

// The linked coupon's row follows the header: a new row takes the fixed model, the box and both
// of the header's columns; an existing one only the column that changed. The observation names
// the coupon either way.
void AtualizarCupomVinculado(TEdicaoDocFinanceiro &e, const QString &manipulador, bool numeroMudou)
{
    ExecucaoDoTributo execucao(e, manipulador, e.Interativo);
    // A coupon number below 1 means no coupon is linked; the row and the observation are then left
    // as they are.
    if (!execucao || Numero(e.TabelaEdicao, "CupomVinculado") < 1)
        return;
    db::Dataset *cupons = e.Conjunto(QStringLiteral("qryCupomFiscalRef"));
    if (!cupons)
        return;
    if (!cupons->isActive())
        cupons->open();
    const QVariant numero = Valor(e.TabelaEdicao, "CupomVinculado");
    const QVariant emissao = Valor(e.TabelaEdicao, "EmissaoCupomVinculado");
    // An empty set gets a new row with the column that did not change; the write after this block
    // adds the one that did. If the number changed, the issue date goes in here and the number
    // below, so a new row ends up with both.
    if (cupons->isEmpty()) {
        cupons->append();
        EscreverNaLinha(*cupons, {{QStringLiteral("CodDocFiscal"), QStringLiteral("2D")},
                                  {QStringLiteral("ECF_CX"), 1},
                                  {numeroMudou ? QStringLiteral("Emissão") : QStringLiteral("Número"), numeroMudou ? emissao : numero}});
    } else {
        cupons->edit();
    }
    EscreverNaLinha(*cupons, {{numeroMudou ? QStringLiteral("Número") : QStringLiteral("Emissão"), numeroMudou ? numero : emissao}});
    cupons->post();
    // The text is the number, ` de ` and the date as dd/MM/yyyy. Without a valid date `toString`
    // gives nothing, so coupon 123 leaves just `123 de `.
    e.EscreverNoCabecalho({{QStringLiteral("CODOBS"), 1},
                           {QStringLiteral("ComplementoCODOBS"),
                            Texto(e.TabelaEdicao, "CupomVinculado").trimmed() + QStringLiteral(" de ")
                                + emissao.toDate().toString(QStringLiteral("dd/MM/yyyy"))}});
}

} // namespace

void TEdicaoDocFinanceiro::CupomVinculadoChange(db::Field *)
{
    AtualizarCupomVinculado(*this, QStringLiteral("CupomVinculadoChange"), true);
}

void TEdicaoDocFinanceiro::EmissaoCupomVinculadoChange(db::Field *)
{
    AtualizarCupomVinculado(*this, QStringLiteral("EmissaoCupomVinculadoChange"), false);
}

// Remembers the customer or supplier on entering the field, for `edtCadastroExit` to compare with
// on leaving it.
void TEdicaoDocFinanceiro::edtCadastroEnter()
{
    pessoaNaEntrada_ = Valor(TabelaEdicao, Estado.Receber ? "CLIENTE" : "FORNECEDOR");
}

void TEdicaoDocFinanceiro::edtCadastroExit()
{
    PessoaAlterada = false;
    const QVariant agora = Valor(TabelaEdicao, Estado.Receber ? "CLIENTE" : "FORNECEDOR");
    // Null is compared apart from the text, because a null value and an empty one or both read as
    // empty text. Going from no person to one, or back, therefore counts as a change, while typing
    // the same code again does not.
    PessoaAlterada = agora.isNull() != pessoaNaEntrada_.isNull() || agora.toString() != pessoaNaEntrada_.toString();
}

// --- The DIFAL payable follows the items.


void TEdicaoDocFinanceiro::AtualizarValorDIFAL()
{
    db::Dataset *difal = Conjunto(QStringLiteral("qryDIFAL"));
    if (!difal)
        return;
    if (TemDIFAL(true)) {
        if (!difal->isActive())
            difal->open();
        // a payable already settled, or otherwise moved on, is not brought up to date
        const QString situacao = Texto(*difal, "SITPGTO").trimmed().toUpper();
        // Only an empty situation or `P` lets the amount be changed.
        if (!situacao.isEmpty() && situacao != u"P")
            return;
        const double valor = TotalDIFALDosItens();
        // An equal amount leaves the row untouched, so it does not enter edit state and the
        // amount's change handler is not fired for nothing.
        if (!NaoZero(valor - Numero(*difal, "VALORLCTO")))
            return;
        difal->edit();
        db::Field &campo = difal->fieldByName(QStringLiteral("VALORLCTO"));
        // A total that is not positive is stored as null, not as 0, the same state the branch
        // without DIFAL leaves.
        if (ValorPositivo(valor))
            campo.setValue(valor);
        else
            campo.clear();
        return;
    }
    // A closed payable is not opened just to be cleared. An open one must have a row, or one being
    // edited, and an amount still filled in, so repeated calls change nothing more.
    if (difal->isActive() && (!difal->isEmpty() || difal->isEditing()) && !Nulo(*difal, "VALORLCTO")) {
        difal->edit();
        difal->fieldByName(QStringLiteral("VALORLCTO")).clear();
    }
}
