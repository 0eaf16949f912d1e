/*
 * Turns a saved entry into the documents that move its goods on: a transfer for each destination
 * branch that needs one and, for kind 8, an output. GerarTransferenciaAutomatica queries the
 * unlinked items branch by branch and hands each set to GerarTransferenciaDaFilial, which fills a
 * second editor kept in the entry's Gerados and saves it through SalvarGerado. The copied items
 * carry IEVinculado, the entry item's ID_ITEM; the item query and RecusarItensJaTransferidos both
 * rely on that link to keep goods from moving twice. MovimentacoesAutomaticas decides whether
 * generation runs inside the entry's save or after it with dialogs. The manual transfer of kind 7
 * is built separately, in an editor that is not kept.
 */
#include "Sf/gravacao/TransferenciaAutomatica.h"
#include "Sf/itens/BuscarPedido.h"
#include "Sf/parcelas/ClassificacaoPorPedidos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

#include <QRegularExpression>
#include <QTabWidget>

#include <cmath>
#include <memory>
#include <optional>

using namespace sf::leitura;

namespace sf {

namespace {

// Quantities at or below this count as nothing to move, and values smaller than this in magnitude
// count as zero.
constexpr double ToleranciaDoGerado = 4e-7;

// A column the dataset lacks is skipped without an error, so one set of assignments serves
// documents whose tables differ. A misspelt column name therefore shows up only as an unfilled
// field.
void PorNoGerado(db::Dataset &d, const char *coluna, const QVariant &v)
{
    if (db::Field *f = d.findField(QString::fromUtf8(coluna)))
        f->setValue(v);
}

QString ParametroOuPadrao(const char *coluna, const char *padrao)
{
    const QString v = Parametro(coluna);
    return v.isEmpty() ? QString::fromUtf8(padrao) : v;
}

// The destination of an item: its own local, else its purchase-order line's, else the order's,
// else the entry's. The order line is the one the item names, else the first of its order with
// the same product and complement.
QString DestinoDoItem()
{
    // Under this customisation the purchase orders play no part in the destination;
    // DistribuirNoGerado leaves them out of the classification under the same condition.
    if (PersonalizacaoCliente(17))
        return QStringLiteral("coalesce(i.LOCALIT, d.LOCAL)");
    return QStringLiteral("coalesce(i.LOCALIT, p.LOCALIT, pe.LOCAL, d.LOCAL)");
}

// The untransferred items of the entries, with their destination and branch; `filial` keeps one
// branch's rows.
QString SqlDosItensDaTransferencia(int entradas, bool porFilial)
{
    // One named placeholder per entry, so two entries give ":N0,:N1". AbrirItens binds by the same
    // names and must receive as many entries as were counted here.
    QStringList marcas;
    for (int n = 0; n < entradas; ++n)
        marcas << QStringLiteral(":N%1").arg(n);
    const QString destino = DestinoDoItem();
    // The inner join on LOCAL drops an item whose destination is empty or not registered. An item
    // linked from any DOCRECIT row counts as already moved, which is what lets a later run take
    // only what is left. The order tables are left joined, so an item without an order still comes
    // through.
    const QString corpo = QStringLiteral(
        "from DOCPAGIT i\n"
        "inner join DOCPAG d on d.NUMINT = i.NUMINT\n"
        "left join Pedidoit p on p.ID_ITEM = coalesce(i.Id_ItemPedidoIt, (select min(x.ID_ITEM) from Pedidoit x\n"
        "  where x.NUMPED = i.PEDIDO and x.NUMREF = i.NUMREF and coalesce(x.COMPLEMENT, '') = coalesce(i.COMPLEMENT, '')))\n"
        "left join PEDIDO pe on pe.NUMPED = p.NUMPED\n"
        "inner join LOCAL l on l.LOCAL = %1\n"
        "where i.NUMINT in (%2)\n"
        "  and not exists (select 1 from DOCRECIT r where r.IEVinculado = i.ID_ITEM)\n")
                              .arg(destino, marcas.join(u','));
    // This form yields one row per branch and has no :FILIAL parameter; the other one needs it.
    if (porFilial)
        return QStringLiteral("select l.FILIAL ") + corpo + QStringLiteral("group by l.FILIAL order by l.FILIAL");
    // The alias LOCAL is the resolved destination, while LocalDeEntrada looks only at the item and
    // its entry, because that is where the goods are now. Ordering by ID_ITEM makes the first row
    // stable, and GerarTransferenciaDaFilial takes the document's destination from that row.
    return QStringLiteral("select i.*, %1 as LOCAL, coalesce(i.LOCALIT, d.LOCAL) as LocalDeEntrada ").arg(destino) + corpo
           + QStringLiteral("  and l.FILIAL = :FILIAL\norder by i.ID_ITEM");
}

std::unique_ptr<db::Dataset> AbrirItens(const QString &sql, const QVariantList &entradas, const QVariant &filial = {})
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("qryDocpagitDaFilial"));
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&ModuloDados->Empresa);
    d->setSql(sql);
    for (int n = 0; n < entradas.size(); ++n)
        d->paramByName(QStringLiteral("N%1").arg(n)).setValue(entradas[n]);
    // Left invalid for the branch list, whose SQL has no such parameter to bind.
    if (filial.isValid())
        d->paramByName(QStringLiteral("FILIAL")).setValue(filial);
    d->open();
    return d;
}

// The editor is created once and reused for the entry's later branches, so its caller must open a
// new record in it each time. Until initialisation has been checked the unique_ptr holds it, so a
// failure frees it and leaves the member empty for another attempt.
TEdicaoDocFinanceiro *EditorGerado(TEdicaoDocFinanceiro &entrada, QPointer<TEdicaoDocFinanceiro> &membro, int tipo,
                                   const char *falha)
{
    if (!membro) {
        auto g = std::make_unique<TEdicaoDocFinanceiro>(&entrada, tipo, 1, QStringLiteral("DOCREC"));
        if (g->NaoInicializado())
            throw EErro(QString::fromUtf8(falha));
        g->Estado.GeracaoAutomatica = true;
        membro = g.release();
    }
    return membro;
}

void AbrirDocumentoGerado(TEdicaoDocFinanceiro &g)
{
    // Non-interactive while the record is opened and filled; SalvarGerado turns interaction back
    // on only when the operator is to see the document.
    g.Interativo = false;
    g.AbrirNovoregistro();
    if (!g.TabelaEdicao.isEditing())
        g.TabelaEdicao.edit();
}

void AplicarParametros(TEdicaoDocFinanceiro &g)
{
    for (const ParametroDoGerado &p : ParametrosDosGerados()) {
        // The 0 that fills an unused second slot matches nothing, since the documents passed here
        // are of kinds 10, 11 and 12.
        if (p.Tipos[0] != g.TipoDocumento() && p.Tipos[1] != g.TipoDocumento())
            continue;
        const QString valor = Parametro(p.Parametro);
        // an unset parameter leaves the new document's own default
        if (!valor.isEmpty())
            PorNoGerado(g.TabelaEdicao, p.Coluna, valor + QString::fromUtf8(p.Sufixo));
    }
}

// Saved in the entry's transaction, or shown for the operator; a dialog given up ends the
// generation, the documents saved before it staying.
void SalvarGerado(TEdicaoDocFinanceiro &entrada, TEdicaoDocFinanceiro &g)
{
    // The silent path joins the transaction the entry's save has open. In the dialog path an abort
    // raised here also stops the branches still to come.
    if (entrada.Estado.Parametros.MovimentacoesAutomaticas) {
        GravarEmTransacaoUnica(g);
        return;
    }
    g.Interativo = true;
    const int resultado = ui::runModal(&g);
    // closed any other way than its OK, the document was not saved either
    if (g.TransferenciaCancelada || resultado != int(ui::ModalResult::Ok))
        throw EAbort();
}

// Read from the table, so a local added since the lookups were loaded has its branch.
QString FilialDoLocal(const QString &local)
{
    // A local that is unknown or has no branch gives an empty text, which the caller compares like
    // any other branch.
    return PrimeiroValor(QStringLiteral("select FILIAL from LOCAL where LOCAL = :L and FILIAL is not null"), {local})
        .toString()
        .trimmed();
}

bool Branco(const db::Dataset &d, const char *coluna) { return Texto(d, coluna).trimmed().isEmpty(); }

} // namespace

std::span<const ParametroDoGerado> ParametrosDosGerados()
{
    // Static, because the returned span only points at the rows. ConsDirHistórico appears twice:
    // with the text "Consumo" a transfer of kind 11 or 12 gets "Consumo - Transferência" and an
    // output of kind 10 gets just "Consumo".
    static const ParametroDoGerado tabela[] = {
        {"OprNaTransferenciaAutomatica", "OPERACAO", {11, 12}, ""},
        {"DocNaTransferenciaAutomatica", "CODDOC", {11, 12}, ""},
        {"CFOPTransferencia", "CodFis", {11, 0}, ""},
        {"CFOPTransferenciaDestino", "CODFISTRF", {11, 0}, ""},
        {"ConsDirHistórico", "HISTORICO", {11, 12}, " - Transferência"},
        {"ConsDirHistórico", "HISTORICO", {10, 0}, ""},
        {"ConsDirOperacao", "OPERACAO", {10, 0}, ""},
        {"ConsDirCoddoc", "CODDOC", {10, 0}, ""},
    };
    return tabela;
}

QVariantList NumerosDasEntradas(const QString &lista)
{
    // One bracket is taken off each end, if present: "(12,15)" becomes "12,15" and then the
    // numbers 12 and 15. "()" gives an empty list, for which the caller generates nothing.
    QString t = lista.trimmed();
    if (t.startsWith(u'('))
        t.remove(0, 1);
    if (t.endsWith(u')'))
        t.chop(1);
    QVariantList numeros;
    // Empty parts are dropped, so "12,,15" still gives two numbers, but a part holding only a
    // space is not empty and is refused like any other non-number.
    for (const QString &parte : t.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (!ok)
            throw EErro(QStringLiteral("Lista de entradas inválida: ") + lista);
        numeros << n;
    }
    return numeros;
}

bool GeraTransferenciaAutomatica(const TEdicaoDocFinanceiro &entrada)
{
    const int tipo = entrada.TipoDocumento();
    // Only payable entries of kinds 8 and 9 qualify. Both the silent and the dialog generation ask
    // here, so the rule stays the same for the two.
    if (entrada.Receber() || (tipo != 8 && tipo != 9))
        return false;
    return Texto(entrada.TabelaEdicao, "SITPGTO").trimmed().toUpper() != u"C";
}

void GerarTransferenciaAutomatica(TEdicaoDocFinanceiro &entrada, const QString &lista)
{
    TAmpulheta ampulheta;
    const bool editada = lista.trimmed().isEmpty();
    const QVariantList entradas = editada ? QVariantList{Valor(entrada.TabelaEdicao, "NUMINT")} : NumerosDasEntradas(lista);
    if (entradas.isEmpty())
        return;
    // The update changes no value; it is there for the row locks, which last until the transaction
    // ends. Outside a transaction they would be released at once and protect nothing, so it is
    // skipped.
    if (ModuloDados->Empresa.inTransaction()) {
        // the entries taken first: another workstation saving one of them waits here and then
        // finds the items this one linked
        QStringList marcas;
        db::Params p;
        for (int n = 0; n < entradas.size(); ++n) {
            marcas << QStringLiteral(":N%1").arg(n);
            p.add(db::Param(QStringLiteral("N%1").arg(n))).setValue(entradas[n]);
        }
        ModuloDados->Empresa.execute(
            QStringLiteral("update DOCPAG set LOCAL = LOCAL where NUMINT in (%1)").arg(marcas.join(u',')), p);
    }
    const auto filiais = AbrirItens(SqlDosItensDaTransferencia(int(entradas.size()), true), entradas);
    for (filiais->first(); !filiais->eof(); filiais->next()) {
        // Queried afresh for each branch, so links written while saving an earlier branch are
        // taken into account, and a branch left without items is skipped.
        const auto itens = AbrirItens(SqlDosItensDaTransferencia(int(entradas.size()), false), entradas,
                                      filiais->field(0).value());
        if (itens->isEmpty())
            continue;
        itens->first();
        // The edited entry supplies its own local and dates. For a list the editor's record is not
        // the source of these: the local comes from the branch's first item, the issue is the
        // server's date at midnight and the exit its current date and time.
        if (editada) {
            GerarTransferenciaDaFilial(entrada, Texto(entrada.TabelaEdicao, "LOCAL").trimmed(), *itens,
                                       Valor(entrada.TabelaEdicao, "DATAEMI").toDateTime(),
                                       Valor(entrada.TabelaEdicao, "DATENT").toDateTime());
        } else {
            GerarTransferenciaDaFilial(entrada, Texto(*itens, "LocalDeEntrada").trimmed(), *itens,
                                       ModuloDados->ObterDataServidor().startOfDay(), ModuloDados->ObterDataHoraServidor());
        }
    }
}

namespace {

// A generated document takes its classification from the purchase orders of the entry's items.
void DistribuirNoGerado(TEdicaoDocFinanceiro &gerado, db::Dataset &itens, double total)
{
    if (PersonalizacaoCliente(17))
        return;
    db::Dataset *categorias = gerado.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *centros = gerado.Conjunto(QStringLiteral("qryDocpagcc"));
    // Both classification datasets must be present and open; otherwise the document keeps the
    // classification it already has.
    if (!categorias || !centros || !categorias->isActive() || !centros->isActive())
        return;
    // The distribution is handed the items dataset and may move it, so the current row is
    // remembered and put back afterwards, or the first row taken when the bookmark no longer
    // holds.
    const db::Bookmark marca = itens.bookmark();
    DistribuirClassificacaoConformePedidos(gerado, itens, *centros, *categorias, total);
    if (marca && itens.bookmarkValid(marca))
        itens.gotoBookmark(marca);
    else
        itens.first();
}

} // namespace

void GerarTransferenciaDaFilial(TEdicaoDocFinanceiro &entrada, const QString &localDeEntrada, db::Dataset &itens,
                                const QDateTime &emissao, const QDateTime &saida)
{
    const db::Dataset &e = entrada.TabelaEdicao;
    itens.first();
    const QString primeiro = Texto(itens, "LOCAL").trimmed();
    const QString fe = FilialDoLocal(localDeEntrada);
    const QString fd = FilialDoLocal(primeiro);
    // A transfer is needed when the branches differ or when at least one item is destined away
    // from the entry's local. With the entry at local 1 and items for 1 and 5 of the same branch,
    // the second row sets it, and the copy then leaves out the item that stays at 1.
    bool precisa = fe != fd;
    for (itens.first(); !precisa && !itens.eof(); itens.next())
        precisa = Texto(itens, "LOCAL").trimmed() != localDeEntrada;
    itens.first();
    EditoresGerados &g = entrada.Gerados;

    if (precisa) {
        // Within one branch the transfer is of kind 12, between branches of kind 11; the kind also
        // selects which rows of the parameter table apply.
        TEdicaoDocFinanceiro *t = fe == fd ? EditorGerado(entrada, g.MesmaFilial, 12, MensagemErroTransferencia)
                                           : EditorGerado(entrada, g.EntreFiliais, 11, MensagemErroTransferencia);
        g.Transferencia = t;
        AbrirDocumentoGerado(*t);
        db::Dataset &m = t->TabelaEdicao;
        PorNoGerado(m, "DATAEMI", emissao);
        PorNoGerado(m, "DATSAI", saida);
        if (entrada.TipoDocumento() == 8)
            PorNoGerado(m, "DATENTTRF", Branco(e, "DATENT") ? QVariant(ModuloDados->ObterDataHoraServidor()) : Valor(e, "DATENT"));
        PorNoGerado(m, "LOCAL", localDeEntrada);
        // The document has a single destination, taken from the first row; each copied item keeps
        // its own in LOCALIT.
        PorNoGerado(m, "DESTINO", primeiro);
        AplicarParametros(*t);
        // Items already at the entry's local are left out. Between branches this drops none,
        // because the rows belong to the destination's branch and the entry's local does not.
        CopiarItensParaDocumentoGerado(entrada, *t, itens, localDeEntrada);
        // Must follow the copy, since the amount distributed is the total of the items just added.
        DistribuirNoGerado(*t, itens, Numero(m, "TOTITENS"));
        // the classification lines of either side are the editor's qryDocpagev and qryDocpagcc
        if (PersonalizacaoCliente(12) && entrada.TipoDocumento() == 9)
            if (db::Dataset *cc = t->Conjunto(QStringLiteral("qryDocpagcc")); cc && cc->isActive())
                while (!cc->isEmpty()) {
                    // Each removal shrinks the set, so the first row is taken again until none is
                    // left.
                    cc->first();
                    cc->remove();
                }
        // Saved before the output is begun: if it fails or the operator gives up its dialog, the
        // exception leaves here and no output is built.
        SalvarGerado(entrada, *t);
    }

    // Kind 9 ends with the transfer; only kind 8 goes on to consume the goods.
    if (entrada.TipoDocumento() == 9)
        return;
    TEdicaoDocFinanceiro *s = EditorGerado(entrada, g.SaidaDireta, 10, MensagemErroSaida);
    AbrirDocumentoGerado(*s);
    db::Dataset &m = s->TabelaEdicao;
    PorNoGerado(m, "SaidaDireta", QStringLiteral("S"));
    // the entry's arrival, else its issue, else today
    PorNoGerado(m, "DATAEMI", !Branco(e, "DATENT")    ? Valor(e, "DATENT")
                              : !Branco(e, "DATAEMI") ? Valor(e, "DATAEMI")
                                                      : QVariant(ModuloDados->ObterDataServidor().startOfDay()));
    PorNoGerado(m, "DATSAI", Branco(e, "DATENT") ? QVariant(ModuloDados->ObterDataHoraServidor()) : Valor(e, "DATENT"));
    // Goods that stayed in the entry's branch go out from the entry's local; goods sent to another
    // branch go out from the first item's destination there.
    PorNoGerado(m, "LOCAL", fe == fd ? localDeEntrada : primeiro);
    AplicarParametros(*s);
    // Nothing is skipped this time: the items that needed no transfer are consumed as well.
    CopiarItensParaDocumentoGerado(entrada, *s, itens, QString());
    // Set after the copy, when TOTITENS covers the items; the distributions below share out this
    // same amount.
    PorNoGerado(m, "VALORLCTO", Valor(m, "TOTITENS"));
    DistribuirNoGerado(*s, itens, Numero(m, "VALORLCTO"));
    // the output's cost centres are those of the assets consuming its items; an output without
    // categories (no orders, none per item) keeps what it has instead of refusing the entry
    if (entrada.Estado.Parametros.PedirBemConsumidor)
        if (db::Dataset *centros = s->Conjunto(QStringLiteral("qryDocpagcc")), *categorias = s->Conjunto(QStringLiteral("qryDocpagev"));
            centros && categorias && centros->isActive() && categorias->isActive() && s->ItensDoDocumento()
            && (!categorias->isEmpty() || s->Estado.Parametros.UsarCategoriaPorItem))
            DistribuirCentrosDeCustoPelosBens(*s, *centros, *s->ItensDoDocumento(), Numero(m, "VALORLCTO"), *categorias);
    SalvarGerado(entrada, *s);
}

// An item with ID_TEMP 7 and two destinations, 2 units for one asset and 3 for another, gives two
// output items of 2 and 3. The quantities come from the destinations alone and are not compared
// with the entry item's QTDE.
bool GerarItensPorBemDestino(const std::vector<DestinoDoBem> &destinos, TEdicaoDocFinanceiro &gerado, db::Dataset &itens,
                             const QString &consDirValor, bool categoria)
{
    const int temporario = int(Numero(itens, "ID_TEMP"));
    bool algum = false;
    for (const DestinoDoBem &d : destinos) {
        // An item without a positive ID_TEMP cannot be matched to a destination. The negated
        // comparison also rejects a quantity that is not a number.
        if (temporario <= 0 || d.IdTemporario != temporario || !(d.Qtde > ToleranciaDoGerado))
            continue;
        algum = true;
        // The same VALOR goes to each asset's item, undivided. It is written for "V", or for "E"
        // when it is practically zero; in the other cases the field is not set here.
        const double valor = Numero(itens, "VALOR");
        gerado.AlterarItemDoDocumento(true, [&](db::Dataset &r) {
            PorNoGerado(r, "NUMREF", Valor(itens, "NUMREF"));
            PorNoGerado(r, "QTDE", d.Qtde);
            PorNoGerado(r, "LOCALIT", Texto(itens, "LOCAL").trimmed());
            if (consDirValor == u"V" || (consDirValor == u"E" && std::abs(valor) < ToleranciaDoGerado))
                PorNoGerado(r, "VALOR", valor);
            if (categoria)
                PorNoGerado(r, "CategoriaIT", Valor(itens, "CategoriaIT"));
            PorNoGerado(r, "COMPLEMENTO", Valor(itens, "COMPLEMENT"));
            PorNoGerado(r, "BEM", d.Bem);
            PorNoGerado(r, "IEVinculado", Valor(itens, "ID_ITEM"));
        });
    }
    // an item no asset was given for is copied whole
    return algum;
}

// Returns a reference to one process-wide function, so assigning to it changes how later copies
// treat their items. It must not be left empty: CopiarItensParaDocumentoGerado calls it for each
// item it does not skip, even with no destinations, and calling an empty std::function throws.
TGerarItensPorBem &GerarItensPorBem()
{
    static TGerarItensPorBem gerar = GerarItensPorBemDestino;
    return gerar;
}

void CopiarItensParaDocumentoGerado(TEdicaoDocFinanceiro &entrada, TEdicaoDocFinanceiro &gerado, db::Dataset &itens,
                                    const QString &pular)
{
    // Only the first letter of the parameter counts, in either case. An empty parameter matches
    // neither "V" nor "E", so VALOR is not written.
    const QString v = Parametro("ConsDirValor").left(1).toUpper();
    const bool categoria = entrada.Regras.UsarCategoriaPorItem;
    // a direct consumption's output splits each item among the assets that consume it
    const std::vector<DestinoDoBem> destinos = entrada.Estado.Parametros.PedirBemConsumidor && &gerado == entrada.Gerados.SaidaDireta
                                                   ? DestinosDosBens(entrada)
                                                   : std::vector<DestinoDoBem>{};
    // Disabling must be paired with enabling on both ways out, hence the catch that enables and
    // rethrows. The loop leaves the dataset at its end, so a caller needing a particular row has
    // to position it again.
    itens.disableControls();
    try {
        for (itens.first(); !itens.eof(); itens.next()) {
            if (!pular.isEmpty() && Texto(itens, "LOCAL").trimmed() == pular)
                continue;
            const double valor = Numero(itens, "VALOR");
            // True means the item has already been added once per asset; copying it whole too
            // would move its quantity twice.
            if (GerarItensPorBem()(destinos, gerado, itens, v, categoria))
                continue;
            gerado.AlterarItemDoDocumento(true, [&](db::Dataset &r) {
                PorNoGerado(r, "NUMREF", Valor(itens, "NUMREF"));
                PorNoGerado(r, "QTDE", Valor(itens, "QTDE"));
                // Takes the resolved destination, not the entry item's own LOCALIT, which may be
                // empty when the destination came from an order or from the entry.
                PorNoGerado(r, "LOCALIT", Texto(itens, "LOCAL").trimmed());
                if (v == u"V" || (v == u"E" && std::abs(valor) < ToleranciaDoGerado))
                    PorNoGerado(r, "VALOR", valor);
                if (categoria) {
                    PorNoGerado(r, "CategoriaIT", Valor(itens, "CategoriaIT"));
                    PorNoGerado(r, "CentroCustoIT", Valor(itens, "CentroCustoIT"));
                }
                // the product complement and the item's memo have each other's names on this side
                PorNoGerado(r, "COMPLEMENTO", Valor(itens, "COMPLEMENT"));
                PorNoGerado(r, "COMPLEMENT", Valor(itens, "Complemento"));
                // the output's items are linked too, so a second save never moves them again
                PorNoGerado(r, "IEVinculado", Valor(itens, "ID_ITEM"));
            });
        }
    } catch (...) {
        itens.enableControls();
        throw;
    }
    itens.enableControls();
}

// With no company transaction open, one is started on both databases and committed here. With one
// already open neither guard is created, and the commit stays with the caller, so the document
// stands or falls with the rest of that work.
void GravarEmTransacaoUnica(TEdicaoBase &editor, int *chave)
{
    const bool externa = editor.EmTransacaoExterna;
    std::optional<db::TransactionGuard> geral, empresa;
    if (!ModuloDados->Empresa.inTransaction()) {
        geral.emplace(ModuloDados->Geral);
        empresa.emplace(ModuloDados->Empresa);
    }
    // Set only for the duration of the save; the earlier value is restored on success and on an
    // exception, because the editor is kept and may be saved again.
    editor.EmTransacaoExterna = true;
    QString mensagem;
    try {
        editor.GravarRegistro(false, mensagem, chave, true);
    } catch (...) {
        editor.EmTransacaoExterna = externa;
        throw;
    }
    editor.EmTransacaoExterna = externa;
    // The save can report failure through the message instead of raising. "abort" becomes the
    // quiet EAbort, other text an error to show, and only an empty message reaches the commits.
    if (mensagem == QLatin1String("abort"))
        throw EAbort();
    if (!mensagem.isEmpty())
        throw EErro(mensagem);
    // The company database commits first, so if that raises, the general one is not committed
    // either.
    if (empresa)
        empresa->commit();
    if (geral)
        geral->commit();
}

void DescartarGerados(TEdicaoDocFinanceiro &entrada)
{
    EditoresGerados &g = entrada.Gerados;
    // Deletion is deferred to the event loop, so the QPointers would not clear by themselves yet.
    // They are emptied at once, and the next generation then builds new editors instead of reusing
    // the discarded ones.
    for (QPointer<TEdicaoDocFinanceiro> *p : {&g.SaidaDireta, &g.EntreFiliais, &g.MesmaFilial}) {
        if (*p)
            (*p)->deleteLater();
        *p = nullptr;
    }
    // Only cleared, because it refers to one of the two transfer editors already scheduled above.
    g.Transferencia = nullptr;
}

void GerarTransferenciaNaGravacao(TEdicaoDocFinanceiro &entrada)
{
    // GerarTransferenciaAposGravar tests the same parameter the other way round, so for a given
    // setting only one of the two generates.
    if (!entrada.Estado.Parametros.MovimentacoesAutomaticas || !GeraTransferenciaAutomatica(entrada))
        return;
    try {
        GerarTransferenciaAutomatica(entrada);
    } catch (...) {
        // the entry's save is undone with them: the half-built documents go without a question
        DescartarGerados(entrada);
        // Rethrown, EAbort included, so that the failure reaches the entry's save.
        throw;
    }
}

void GerarTransferenciaAposGravar(TEdicaoDocFinanceiro &entrada)
{
    if (entrada.Estado.Parametros.MovimentacoesAutomaticas || !GeraTransferenciaAutomatica(entrada))
        return;
    // Only the operator's giving up is absorbed; another error still reaches the caller, although
    // the entry is already committed by then.
    try {
        GerarTransferenciaAutomatica(entrada);
    } catch (const EAbort &) {
        // a dialog given up: the entry and what was saved before it stay
    }
}

void RecusarItensJaTransferidos(TEdicaoDocFinanceiro &gerado)
{
    const int tipo = gerado.TipoDocumento();
    db::Dataset *itens = gerado.ItensDoDocumento();
    if (!gerado.Receber() || tipo < 10 || tipo > 12 || !itens || !itens->isActive())
        return;
    // Items without a link do not come from an entry, and a document with none has nothing to
    // check.
    QVariantList vinculados;
    ParaCadaLinha(*itens, [&](db::Dataset &i) {
        if (!Nulo(i, "IEVinculado"))
            vinculados << Valor(i, "IEVinculado");
    });
    if (vinculados.isEmpty())
        return;
    // The update that changes nothing locks the entry's row before the count. A second save over
    // the same entry waits here until the first transaction ends and can then count the items it
    // linked.
    db::Params trava;
    trava.add(db::Param(QStringLiteral("I"))).setValue(vinculados.first());
    ModuloDados->Empresa.execute(
        QStringLiteral("update DOCPAG set LOCAL = LOCAL where NUMINT in (select NUMINT from DOCPAGIT where ID_ITEM = :I)"), trava);
    // An unsaved document has no number yet. Zero stands in for it because a comparison with NULL
    // is never true in SQL, and the count would then find no other document.
    const QVariant proprio = Nulo(gerado.TabelaEdicao, "NUMINT") ? QVariant(0) : Valor(gerado.TabelaEdicao, "NUMINT");
    // an output and a transfer of one entry carry the same items: only a document of the same
    // type counts
    const QString tipoDoDocumento = tipo == 10 ? QStringLiteral("Saída") : QStringLiteral("Transferência");
    for (const QVariant &id : vinculados)
        if (PrimeiroValor(QStringLiteral("select count(*) from DOCRECIT r inner join DOCREC d on d.NUMINT = r.NUMINT "
                                         "where r.IEVinculado = :I and d.NUMINT <> :N and d.TIPO = :T "
                                         "and coalesce(d.SITPGTO, '') <> 'C'"),
                          {id, proprio, tipoDoDocumento})
                .toInt()
            > 0)
            throw EErro(QString::fromUtf8(MensagemItensJaTransferidos));
}

TEdicaoDocFinanceiro *MontarTransferenciaManual(TEdicaoDocFinanceiro &entrada)
{
    // Held by the unique_ptr until everything is filled, so an exception on the way frees the
    // editor. It is not one of the kept editors in Gerados.
    auto n = std::make_unique<TEdicaoDocFinanceiro>(&entrada, 16, 1, QStringLiteral("DOCREC"));
    if (n->NaoInicializado())
        throw EErro(QString::fromUtf8(MensagemErroInclusao));
    n->Estado.GeracaoAutomatica = true;
    // Changed only in this editor's own state, so the entry's setting is untouched.
    n->Estado.Parametros.ImprimirVendaAposInclusao = 0;
    AbrirDocumentoGerado(*n);
    db::Dataset &m = n->TabelaEdicao;
    const db::Dataset &e = entrada.TabelaEdicao;
    PorNoGerado(m, "TIPO", QStringLiteral("Transferência"));
    PorNoGerado(m, "DATAEMI", ModuloDados->ObterDataServidor().startOfDay());
    PorNoGerado(m, "LOCAL", Valor(e, "LOCAL"));
    PorNoGerado(m, "DESTINO", ParametroOuPadrao("DestinoDaTransferenciaManual", "301"));
    // An entry with code NF, number 123 and internal number 45 gives "Transferência de estoque
    // referente a entrada NF 123 N° Interno: 45".
    PorNoGerado(m, "HISTORICO", QStringLiteral("Transferência de estoque referente a entrada ") + Texto(e, "CODDOC").trimmed()
                                    + u' ' + Texto(e, "NUMDOC").trimmed() + QStringLiteral(" N° Interno: ") + Texto(e, "NUMINT"));
    PorNoGerado(m, "CODDOC", ParametroOuPadrao("DocumentoDaTransferenciaManual", "Tra"));
    PorNoGerado(m, "DATSAI", ModuloDados->ObterDataHoraServidor());
    PorNoGerado(m, "SITPGTO", QStringLiteral("I"));
    if (db::Dataset *itens = entrada.ItensDoDocumento())
        ParaCadaLinha(*itens, [&](db::Dataset &i) {
            // VALOR is always copied here, whatever ConsDirValor says, and no IEVinculado is
            // written: the check on items already moved covers only kinds 10 to 12.
            n->AlterarItemDoDocumento(true, [&](db::Dataset &r) {
                PorNoGerado(r, "NUMREF", Valor(i, "NUMREF"));
                PorNoGerado(r, "QTDE", Valor(i, "QTDE"));
                // the entry's memo goes to the memo, its product complement to the complement
                PorNoGerado(r, "COMPLEMENTO", Valor(i, "COMPLEMENT"));
                PorNoGerado(r, "COMPLEMENT", Valor(i, "Complemento"));
                PorNoGerado(r, "VALOR", Valor(i, "VALOR"));
            });
        });
    // No operator leaves the items grid while it is filled by code, so its exit handler is called
    // directly, after the last item and while the editor is still non-interactive.
    n->dbgDocfinitExit(nullptr);
    n->Interativo = true;
    return n.release();
}

void btnTransferirClick(TEdicaoDocFinanceiro &entrada)
{
    // only a saved kind-7 entry shown as stored
    if (entrada.TipoDocumento() != 7 || entrada.TabelaEdicao.isEditing() || Numero(entrada.TabelaEdicao, "NUMINT") < 1)
        return;
    std::unique_ptr<TEdicaoDocFinanceiro> n;
    {
        // The inner block ends the hourglass before the dialog opens, so it covers only the
        // building.
        TAmpulheta ampulheta;
        n.reset(MontarTransferenciaManual(entrada));
    }
    // The result is not needed: saving is done from the dialog itself, and the editor is destroyed
    // when this method ends, whichever way it was closed.
    ui::runModal(n.get());
}

} // namespace sf
