/*
 * Lets the user choose or type an order number on a document item, checks it against the database
 * and copies the order line's data into the item. The lookup lists open orders of the document's
 * client or supplier for the item's product and writes just the number. The validation handlers,
 * one for purchases and one for sales, query the order, throw to refuse it, warn, and fill an item
 * that has no quantity. Both paths share the product-type condition. The change handler links a
 * sales item to its order line, and registration hands all the handlers to the editor.
 */
#include "Sf/itens/PedidosNoEditor.h"

#include "Sf/itens/PedidosDosItens.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>


#include <algorithm>

namespace sf {

namespace pedidosnoeditor {

using sf::leitura::kTolerancia;

QVariant ValorDoPedido(const db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(QString::fromUtf8(coluna));
    return f ? f->value() : QVariant();
}

double NumeroDoPedido(const db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(QString::fromUtf8(coluna));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

QString TextoDoPedido(const db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(QString::fromUtf8(coluna));
    return f ? f->asString().trimmed() : QString();
}

// Returns an empty text when the data module is absent or the product is not in REF;
// CondicaoDoTipoDeProduto treats that as a type other than G.
QString TipoDoProdutoDoItem(const db::Dataset &itens)
{
    if (!ModuloDados)
        return {};
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select Tipo from REF where NUMREF = :NUMREF"));
    d.paramByName(QStringLiteral("NUMREF")).setValue(ValorDoPedido(itens, "NUMREF"));
    d.open();
    return d.isEmpty() ? QString() : d.field(0).asString().trimmed();
}

// The kinds whose condition depends on the product's own type read it first.
QString CondicaoDoItem(TEdicaoDocFinanceiro &e, const db::Dataset &itens)
{
    const int tipo = e.TipoDocumento();
    // Only these two combinations use the type in CondicaoDoTipoDeProduto; the rest skip the query
    // and pass an empty text that does not affect the result.
    const bool lerTipo = (e.Receber() && tipo == 42) || (!e.Receber() && tipo == 47);
    return CondicaoDoTipoDeProduto(e.Receber(), tipo, lerTipo ? TipoDoProdutoDoItem(itens) : QString());
}

// Only a browsing dataset is switched to edit: a row being inserted or edited keeps its state and
// its pending values.
void Editar(db::Dataset &d)
{
    if (d.state() == db::DatasetState::Browse)
        d.edit();
}



// The empty item takes the balance, the unit value, the IPI and, on a sale with freight by
// item, the freight of the order line, through the item hooks.
void PreencherDoPedido(TEdicaoDocFinanceiro &e, db::Dataset &itens, double saldo, const db::Dataset &linha, bool frete)
{
    Editar(itens);
    // The two hooks enclose the writes and must stay a pair around all of them; a field set after
    // the second would change without it.
    e.ExecutarAntesDeAlterarItem(nullptr);
    itens.fieldByName(QStringLiteral("QTDE")).setValue(std::max(saldo, 0.0));
    itens.fieldByName(QStringLiteral("VALOR")).setValue(ValorDoPedido(linha, "Valor unitário"));
    itens.fieldByName(QStringLiteral("IPI")).setValue(ValorDoPedido(linha, "IPI unitário"));
    if (frete)
        if (db::Field *f = itens.findField(QStringLiteral("Frete")))
            f->setValue(ValorDoPedido(linha, "Frete unitário"));
    e.ExecutarDepoisDeAlterarItem(nullptr);
}

// Builds the lookup's SQL. The condition is pasted in as text and names Ref, so both queries join
// that table. The caller must set the parameters: CLIENTE on sales, FORNECEDOR on purchases, and
// NUMREF on both.
QString ListaDoProduto(TEdicaoDocFinanceiro &e, const QString &condicao)
{
    // Sales show a row for each matching PedVendaAtd row. The delivered value is a share of the
    // order's value: VALORLCTO 1000 for 10 pieces with 4 delivered gives 400, and the case avoids
    // dividing by a zero quantity. Approval is required only when the parameter is A.
    if (e.Receber())
        return QStringLiteral(
                   "select p.NUMPED as Pedido, a.[Qtde pedida], a.[Valor unitário], a.[IPI unitário], a.[Qtde entregue], "
                   "a.[Qtde faturada], "
                   "case when a.[Qtde pedida] > 0 then p.VALORLCTO / a.[Qtde pedida] * a.[Qtde entregue] else 0 end as [Valor entregue], "
                   "case when a.[Qtde pedida] > 0 then p.VALORLCTO / a.[Qtde pedida] * a.[Qtde faturada] else 0 end as [Valor faturado], "
                   "a.[Qtde a entregar] as [A entregar], a.[Qtde a faturar] as [A faturar], p.LOCAL as Local, "
                   "l.DESCLOC as [Descrição do local] "
                   "from PEDVENDA p inner join PedVendaAtd a on a.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = a.NUMREF "
                   "left join LOCAL l on l.LOCAL = p.LOCAL "
                   "where p.SITPED = 'A' and %1 %2 and (a.[Qtde a entregar] > 0 or a.[Qtde a faturar] > 0) "
                   "and p.CLIENTE = :CLIENTE and a.NUMREF = :NUMREF order by p.NUMPED")
            .arg(condicao, leitura::Parametro("SitPedVendaFaturamento").toUpper() == u"A"
                               ? QStringLiteral("and p.SitAprovado = 'A'")
                               : QString());
    // Purchases are grouped by order and place, so two rows of the product with 6 and 4 pieces
    // show as one of 10, at the higher unit price.
    return QStringLiteral(
               "select p.NUMPED as Pedido, sum(a.[Qtde pedida]) as [Qtde pedida], max(a.[Valor unitário]) as [Valor unitário], "
               "max(a.[IPI unitário]) as [IPI unitário], sum(a.[Qtde entregue]) as [Qtde entregue], "
               "sum(a.[Qtde faturada]) as [Qtde faturada], "
               "case when sum(a.[Qtde pedida]) > 0 then max(p.PAGAR) / sum(a.[Qtde pedida]) * sum(a.[Qtde entregue]) else 0 end as [Valor entregue], "
               "case when sum(a.[Qtde pedida]) > 0 then max(p.PAGAR) / sum(a.[Qtde pedida]) * sum(a.[Qtde faturada]) else 0 end as [Valor faturado], "
               "sum(a.[Qtde a entregar]) as [A entregar], sum(a.[Qtde a faturar]) as [A faturar], p.LOCAL as Local, "
               "l.DESCLOC as [Descrição do local] "
               "from PEDIDO p inner join PEDIDOATD a on a.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = a.NUMREF "
               "left join LOCAL l on l.LOCAL = p.LOCAL "
               "where p.SITPED = 'A' and %1 and p.FORNECEDOR = :FORNECEDOR and a.NUMREF = :NUMREF "
               "group by p.NUMPED, p.LOCAL, l.DESCLOC "
               "having sum(a.[Qtde a entregar]) > 0 or sum(a.[Qtde a faturar]) > 0 order by p.NUMPED")
        .arg(condicao);
}

// Opens the order lookup from the keyboard in an item grid. The editor is the parent and so
// deletes the filter; the guarded pointer turns null once the editor is gone.
class TeclaDaConsulta : public QObject {
public:
    explicit TeclaDaConsulta(TEdicaoDocFinanceiro *editor) : QObject(editor), editor_(editor) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || !editor_)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // F4 or Alt+Down, the usual keys for opening a drop-down; plain Down stays with the grid
        // for moving between rows.
        if (tecla->key() != Qt::Key_F4 && !(tecla->key() == Qt::Key_Down && tecla->modifiers().testFlag(Qt::AltModifier)))
            return false;
        auto *grade = qobject_cast<ui::DatasetGrid *>(objeto);
        const db::Field *coluna = grade ? grade->fieldAtColumn(grade->currentIndex().column()) : nullptr;
        if (!coluna || coluna->fieldName().compare(QLatin1String("PEDIDO"), Qt::CaseInsensitive) != 0)
            return false;
        // Qt does not support exceptions passing through its event delivery, so errors are shown
        // here and the key still counts as handled.
        try {
            edtPedidoItemMenuLookup(*editor_);
        } catch (const std::exception &erro) {
            MostrarException(editor_, erro, QStringLiteral("TEdicaoDocFinanceiro::edtPedidoItemMenuLookup"));
        }
        return true;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace pedidosnoeditor

using namespace pedidosnoeditor;

// Offers the open orders for the current item and stores the chosen number in PEDIDO. It checks no
// balance and fills nothing else: that work belongs to the PEDIDO validation handlers.
void edtPedidoItemMenuLookup(TEdicaoDocFinanceiro &e)
{
    const int tipo = e.TipoDocumento();
    db::Dataset *itens = e.ItensDoDocumento();
    if (tipo == 31 || tipo == 32 || tipo == 33 || !itens || !itens->isActive() || !ModuloDados)
        return;
    TAmpulheta ampulheta;
    const bool receber = e.Receber();
    const char *pessoa = receber ? "CLIENTE" : "FORNECEDOR";
    if (NumeroDoPedido(e.TabelaEdicao, pessoa) < 1) {
        MensagemErro(receber ? QString::fromUtf8("Não há cliente definido") : QString::fromUtf8("Não há fornecedor definido"));
        return;
    }
    if (NumeroDoPedido(*itens, "NUMREF") < 1) {
        MensagemErro(QString::fromUtf8("Não há produto definido"));
        return;
    }
    db::Dataset lista(receber ? QStringLiteral("qryPedVendaEmAbertoParaProduto") : QStringLiteral("qryPedidosEmAbertoParaProduto"));
    lista.setLockType(db::LockType::ReadOnly);
    lista.setConnection(&ModuloDados->Empresa);
    lista.setSql(ListaDoProduto(e, CondicaoDoItem(e, *itens)));
    lista.paramByName(QString::fromUtf8(pessoa)).setValue(ValorDoPedido(e.TabelaEdicao, pessoa));
    lista.paramByName(QStringLiteral("NUMREF")).setValue(ValorDoPedido(*itens, "NUMREF"));
    lista.open();
    for (const char *dinheiro : {"Valor unitário", "IPI unitário", "Valor entregue", "Valor faturado"})
        if (db::Field *f = lista.findField(QString::fromUtf8(dinheiro)))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
    std::unique_ptr<TConsultaTabela> janela = TConsultaTabela::LocalizaTabela(
        &e, true, lista,
        receber ? QStringLiteral("PedVendaEmAbertoParaProduto de EdicaoDocFinanceiro") : QStringLiteral("PedidosEmAbertoParaProduto de EdicaoDocFinanceiro"));
    // Confirming an empty list must change nothing, as there would be no current row to read
    // Pedido from.
    if (ui::runModal(janela.get()) != int(ui::ModalResult::Ok) || lista.isEmpty())
        return;
    Editar(*itens);
    itens->fieldByName(QStringLiteral("PEDIDO")).setValue(lista.fieldByName(QStringLiteral("Pedido")).value());
}

// A grid that is still null is skipped, so call this after the grids are built; otherwise F4 does
// not open the lookup there.
void LigarConsultaDoPedidoDoItem(TEdicaoDocFinanceiro &e)
{
    for (QWidget *grade : {static_cast<QWidget *>(e.dbgDocfinit), static_cast<QWidget *>(e.dbgDocpagit)})
        if (grade)
            grade->installEventFilter(new TeclaDaConsulta(&e));
}

// Returns a fixed SQL condition on Ref, never user text, because callers paste it into their
// queries. Type G is the fallback for kinds not named here. For kind 47 on purchases, a product of
// type S or with no type gives the S condition, while one of type G falls to the last line.
QString CondicaoDoTipoDeProduto(bool receber, int tipo, const QString &tipoDoProduto)
{
    const bool naoMercadoria = tipoDoProduto.trimmed().toUpper() != u"G";
    if (!receber && tipo == 4)
        return QStringLiteral("(Ref.Tipo='S' or Ref.EntradaComoServico = 'S')");
    if (!receber && tipo == 47 && naoMercadoria)
        return QStringLiteral("Ref.Tipo='S'");
    if (receber && (tipo == 1 || tipo == 2 || (tipo == 42 && naoMercadoria)))
        return QStringLiteral("Ref.Tipo='S'");
    return QStringLiteral("Ref.Tipo='G'");
}

// Checks a purchase item's order number, then links and fills the item. The refusals made here are
// thrown before the first write, so a refused number leaves the other item fields as they were;
// keep new checks above the link.
void qryDocpagitPEDIDOValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    const int tipo = e.TipoDocumento();
    if (tipo == 32 || !ModuloDados)
        return;
    db::Dataset &itens = campo.dataset();
    // No number means no order line either: a link left behind would still point the item at the
    // former order.
    if (campo.isNull() || campo.asFloat() <= 0) {
        if (db::Field *linha = itens.findField(QStringLiteral("Id_ItemPedidoIt")); linha && !linha->isNull()) {
            Editar(itens);
            linha->clear();
        }
        return;
    }
    db::Dataset v(QStringLiteral("qryVerificaPedido"));
    v.setLockType(db::LockType::ReadOnly);
    v.setConnection(&ModuloDados->Empresa);
    // Saldo changes its unit with the order's type: a quantity for Estoque or no type, otherwise
    // the value left, so lines worth 1000 with 400 delivered give 600. Rows of the same product
    // and complement are added together, and a null complement equals an empty one.
    v.setSql(QStringLiteral(
                 "select case when coalesce(p.Tipo, 'Estoque') = 'Estoque' then sum(a.[Qtde a entregar]) "
                 "else sum(a.[Valor total]) - sum(a.[Valor entregue]) end as Saldo, "
                 "sum(a.[Qtde a faturar]) as [Saldo a faturar], p.SITPED as Situacao, max(a.[Valor unitário]) as [Valor unitário], "
                 "min(a.ID_ITEM) as ID_ITEM, count(*) as Itens, max(a.[IPI unitário]) as [IPI unitário], p.Autorizado, p.Tipo "
                 "from PEDIDO p inner join PEDIDOATD a on a.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = a.NUMREF "
                 "where %1 and p.FORNECEDOR = :FORNECEDOR and a.NUMREF = :NUMREF "
                 "and coalesce(a.COMPLEMENT, '') = coalesce(:COMPLEMENT, '') and p.NUMPED = :NUMPED "
                 "group by p.SITPED, p.Autorizado, p.Tipo")
                 .arg(CondicaoDoItem(e, itens)));
    v.paramByName(QStringLiteral("FORNECEDOR")).setValue(ValorDoPedido(e.TabelaEdicao, "FORNECEDOR"));
    v.paramByName(QStringLiteral("NUMREF")).setValue(ValorDoPedido(itens, "NUMREF"));
    v.paramByName(QStringLiteral("COMPLEMENT")).setValue(ValorDoPedido(itens, "COMPLEMENT"));
    v.paramByName(QStringLiteral("NUMPED")).setValue(campo.value());
    v.open();
    if (v.isEmpty())
        throw EErro(QStringLiteral("Pedido não encontrado ou inválido para este produto/fornecedor"));
    const QString situacao = TextoDoPedido(v, "Situacao").toUpper();
    // P is accepted when typed although the lookup lists only A; the sales handler takes A alone.
    if (situacao != u"A" && situacao != u"P")
        throw EErro(QStringLiteral("Pedido já foi baixado ou cancelado"));
    // A null Autorizado counts as not authorised, but only where the parameter turns this check
    // on.
    if (leitura::Parametro("UsarAutorizacaoPedidoDeCompra").toUpper() == u"S" && TextoDoPedido(v, "Autorizado").toUpper() != u"S")
        throw EErro(QStringLiteral("Pedido não está autorizado."));

    const QString tipoDoPedido = TextoDoPedido(v, "Tipo");
    SaldosDaLinha saldos{NumeroDoPedido(v, "Saldo"), NumeroDoPedido(v, "Saldo a faturar"), 0};
    // The service-order balance costs a second query, so it is read only when the rule will use
    // it.
    if (RegraDoSaldoDoPedido(tipo, false, tipoDoPedido).Saldo == SaldoDoPedido::DaOS) {
        db::Dataset os(QStringLiteral("VerificaOS"));
        os.setLockType(db::LockType::ReadOnly);
        os.setConnection(&ModuloDados->Empresa);
        os.setSql(QStringLiteral("select dbo.CalculaSaldoDePedidosOS(NUMPED) as Saldo from PEDIDO where NUMPED = :Pedido and tipo = 'OS'"));
        os.paramByName(QStringLiteral("Pedido")).setValue(campo.value());
        os.open();
        saldos.DaOS = os.isEmpty() ? 0.0 : NumeroDoPedido(os, "Saldo");
    }
    const Achado achado = VerificarSaldoDoPedido(tipo, false, tipoDoPedido, saldos, NumeroDoPedido(itens, "ValorBrutoSV"),
                                                 [](int n) { return PersonalizacaoCliente(n); });
    if (achado.Recusa)
        throw EErro(achado.Mensagem);
    if (!achado.Mensagem.isEmpty())
        MensagemAdvertencia(achado.Mensagem);
    const double saldo = SaldoParaOItem(tipo, false, tipoDoPedido, saldos);
    // ID_ITEM is the lowest of the matching rows, so it identifies the order line only when there
    // is exactly one.
    if (NumeroDoPedido(v, "Itens") == 1)
        if (db::Field *linha = itens.findField(QStringLiteral("Id_ItemPedidoIt"))) {
            Editar(itens);
            linha->setValue(ValorDoPedido(v, "ID_ITEM"));
        }
    // A quantity already typed is kept, together with its price; only an item whose quantity is
    // practically zero is filled. This also lets the handler run again on a filled item without
    // overwriting it.
    if (NumeroDoPedido(itens, "QTDE") < kTolerancia)
        PreencherDoPedido(e, itens, saldo, v, false);
}

// Sales counterpart of the purchase check, without authorisation or link; qryDocfinitPEDIDOChange
// sets the link. After the warning of a spent balance the filling still goes on, with quantity 0.
void qryDocrecitPEDIDOValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    const int tipo = e.TipoDocumento();
    if (tipo == 31 || tipo == 33 || campo.isNull() || campo.asFloat() <= 0 || !ModuloDados)
        return;
    db::Dataset &itens = campo.dataset();
    db::Dataset v(QStringLiteral("qryVerificaPedVenda"));
    v.setLockType(db::LockType::ReadOnly);
    v.setConnection(&ModuloDados->Empresa);
    v.setSql(QStringLiteral(
                 "select sum(a.[Qtde a entregar]) as Saldo, sum(a.[Qtde a faturar]) as [Saldo a faturar], p.SITPED as Situacao, "
                 "max(a.[Valor unitário]) as [Valor unitário], max(a.[IPI unitário]) as [IPI unitário], max(a.[Frete unitário]) as [Frete unitário] "
                 "from PedVenda p inner join PedVendaAtd a on a.NUMPED = p.NUMPED inner join Ref on Ref.NUMREF = a.NUMREF "
                 "where %1 and p.CLIENTE = :CLIENTE and a.NUMREF = :NUMREF "
                 "and coalesce(a.COMPLEMENT, '') = coalesce(:COMPLEMENT, '') and p.NUMPED = :NUMPED "
                 "group by p.SITPED")
                 .arg(CondicaoDoItem(e, itens)));
    v.paramByName(QStringLiteral("CLIENTE")).setValue(ValorDoPedido(e.TabelaEdicao, "CLIENTE"));
    v.paramByName(QStringLiteral("NUMREF")).setValue(ValorDoPedido(itens, "NUMREF"));
    // The item column is COMPLEMENTO on sales and COMPLEMENT on purchases; ValorDoPedido would
    // return an empty value for a wrong name without any error.
    v.paramByName(QStringLiteral("COMPLEMENT")).setValue(ValorDoPedido(itens, "COMPLEMENTO"));
    v.paramByName(QStringLiteral("NUMPED")).setValue(campo.value());
    v.open();
    if (v.isEmpty())
        throw EErro(QStringLiteral("Pedido não encontrado ou inválido para este produto/cliente"));
    if (TextoDoPedido(v, "Situacao").toUpper() != u"A")
        throw EErro(QStringLiteral("Pedido já foi baixado ou cancelado"));
    const SaldosDaLinha saldos{NumeroDoPedido(v, "Saldo"), NumeroDoPedido(v, "Saldo a faturar"), 0};
    // a sales order's balance only warns
    const Achado achado = VerificarSaldoDoPedido(tipo, true, QString(), saldos, 0, nullptr);
    if (!achado.Mensagem.isEmpty())
        MensagemAdvertencia(achado.Mensagem);
    const double saldo = SaldoParaOItem(tipo, true, QString(), saldos);
    if (NumeroDoPedido(itens, "QTDE") < kTolerancia)
        PreencherDoPedido(e, itens, saldo, v, e.Estado.Parametros.UsarFretePorItem);
}

// Keeps PedVendaIt in step with PEDIDO. It searches with the values now in the item, so it must
// run after the new number is stored. An item with no order number matches no row, since SQL
// equality with null is never true, and its link is cleared.
void qryDocfinitPEDIDOChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    if (!e.Receber() || !itens || !ModuloDados)
        return;
    db::Field *linha = itens->findField(QStringLiteral("PedVendaIt"));
    if (!linha)
        return;
    db::Dataset b(QStringLiteral("qryBuscaPedvendait"));
    b.setLockType(db::LockType::ReadOnly);
    b.setConnection(&ModuloDados->Empresa);
    // When several lines match, the ordering makes the choice repeatable: the lowest Id_item is
    // taken.
    b.setSql(QStringLiteral("select i.* from PEDVENDAIT i inner join PEDVENDA p on p.NUMPED = i.NUMPED "
                            "where p.CLIENTE = :CLIENTE and i.NUMPED = :NUMPED and i.NUMREF = :NUMREF "
                            "and coalesce(i.COMPLEMENT, '') = coalesce(:COMPLEMENT, '') order by i.Id_item"));
    b.paramByName(QStringLiteral("CLIENTE")).setValue(ValorDoPedido(e.TabelaEdicao, "CLIENTE"));
    b.paramByName(QStringLiteral("NUMPED")).setValue(ValorDoPedido(*itens, "PEDIDO"));
    b.paramByName(QStringLiteral("NUMREF")).setValue(ValorDoPedido(*itens, "NUMREF"));
    b.paramByName(QStringLiteral("COMPLEMENT")).setValue(ValorDoPedido(*itens, "COMPLEMENTO"));
    b.open();
    Editar(*itens);
    if (b.isEmpty())
        linha->clear();
    else
        linha->setValue(b.fieldByName(QStringLiteral("Id_item")).value());
}

// A service order's balance is compared with the item's gross value, so a new value needs the
// whole order check again. With 500 left, going from 400 to 800 brings a warning or a refusal.
void qryDocpagitValorBrutoSVValidate(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    if (!itens || e.Receber())
        return;
    if (db::Field *pedido = itens->findField(QStringLiteral("PEDIDO")); pedido && !pedido->isNull() && pedido->asFloat() > 0)
        qryDocpagitPEDIDOValidate(e, *pedido);
}

// The handlers capture a bare pointer to the editor that stores them, so a copy of them must not
// outlive it. The change and gross-value handlers ignore the field they receive and find the item
// through the editor.
void RegistrarManipuladoresDosPedidos(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.qryDocpagitPEDIDOValidate = [editor](db::Field &f) { qryDocpagitPEDIDOValidate(*editor, f); };
    e.Manipuladores.qryDocrecitPEDIDOValidate = [editor](db::Field &f) { qryDocrecitPEDIDOValidate(*editor, f); };
    e.Manipuladores.qryDocfinitPEDIDOChange = [editor](db::Field &) { qryDocfinitPEDIDOChange(*editor); };
    e.Manipuladores.qryDocpagitValorBrutoSVValidate = [editor](db::Field &) { qryDocpagitValorBrutoSVValidate(*editor); };
}

} // namespace sf
