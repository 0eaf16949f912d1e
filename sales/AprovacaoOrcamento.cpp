/*
 * Lists the quotes still waiting for approval and turns a chosen one into a new sales order. The
 * window keeps three read-only datasets: the list, and the items and instalments that are reopened
 * for whichever quote is current. Approving creates an order editor, fills it from the quote
 * through the editor's own handlers and shows it to the operator. The fill does not touch the
 * quote's state; it leaves the approval as a hook on the editor, to run with the order's save.
 * After an OK the list is searched again, so the approved quote drops out.
 */
#include "sales/AprovacaoOrcamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "sales/EdicaoPedVenda.h"
#include "sales/EtapasOrcamento.h"
#include "sales/RegrasDoPedVenda.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

// The inner select gives the columns their display names, and the outer one lets the filter and
// the order use those names, which a where at the same level could not see. The filter therefore
// works on rows already limited to SITORC 'E' and the period, and an "or" in it cannot widen them.
// DATAFIN is exclusive: the caller passes the day after the last one wanted.
QString SqlDaAprovacaoDeOrcamentos(const QString &condicao, const QString &ordem, bool fechados)
{
    QStringList l = {
        QStringLiteral("select * from (select o.SITORC as Aprovado, o.NUMORC as [Orçamento], o.CLIENTE as [Número do cliente],"),
        QStringLiteral("c.NOMECAD as Cliente, o.DATAEMI as [Data de emissão], o.PRAZOENTREGA as [Prazo de entrega],"),
        QStringLiteral("o.OBSERVACOES as [Observações], o.OBSERVACAO as [Histórico], o.BASEVENC as [Base dos vencimentos],"),
        QStringLiteral("o.VALORLCTO as [Valor total], o.VALOR as [Valor da entrada], o.DATAVENC as [Vencimento da entrada],"),
        QStringLiteral("o.LOCAL as [Código do local], o.GerarRemessa, o.DESCONTO as Desconto, o.FRETE as Frete, o.SEGURO as Seguro,"),
        QStringLiteral("o.DESPESAS as Despesas, l.DESCLOC as Local, o.Transportadora, o.RESPONSAVEL as [Responsável],"),
        QStringLiteral("o.OPERACAO as [Código da operação], o.ICMSSTINC, o.IPIDESPINC, o.CODFIS, o.ICMSSTDespesasInclusas,"),
        QStringLiteral("op.DESCOPE as [Operação], o.ENDENT, o.BAIRROENT, o.CEPENT, o.NUMENT, o.CIDADEENT, o.ESTADOENT, o.COMPENT, o.FONEENT"),
        QStringLiteral("from [Orçamento] o inner join TabelasQVR..CADASTRO c on c.NUMCAD = o.CLIENTE"),
        QStringLiteral("left join LOCAL l on l.LOCAL = o.LOCAL left join OPERACAO op on op.OPERACAO = o.OPERACAO"),
        QStringLiteral("where o.SITORC = 'E' and coalesce(o.Liberado, 'S') = 'S' and"),
        fechados ? QStringLiteral("o.ETAPANEG = '9' and") : QString(),
        QStringLiteral("o.DATAEMI >= :DATAINI and o.DATAEMI < :DATAFIN) t"),
        condicao.trimmed().isEmpty() ? QString() : QStringLiteral("where ") + condicao,
        // the stored column is quoted as a name, never pasted as text
        ordem.isEmpty() || ordem == u"Data de emissão"
            ? QStringLiteral("order by [Data de emissão]")
            : QStringLiteral("order by %1, [Data de emissão]").arg(QuotarIdentificador(ordem)),
    };
    // Parts that do not apply stay as empty lines, which the statement tolerates. The issue date
    // is the second key of any other order; it has its own case above because SQL Server refuses a
    // column named twice in "order by".
    return l.join(u'\n');
}

// Test and change are one statement, so no other desk can come between reading the state and
// writing it. It opens no transaction of its own: it is meant to be called inside the one that
// saves the order. Raising, rather than returning a result, interrupts that save when the quote
// was not there to approve.
void AprovarOrcamentoNaTransacao(int orcamento)
{
    db::Dataset u(QStringLiteral("updOrcamento"));
    u.setConnection(&ModuloDados->Empresa);
    // two desks approving one quote: the second finds it approved already
    u.setSql(QStringLiteral("update [Orçamento] set SITORC='A' where NUMORC=:NUMORC and SITORC='E'"));
    u.paramByName(QStringLiteral("NUMORC")).setValue(orcamento);
    u.execSQL();
    if (u.rowsAffected() != 1)
        throw EErro(QStringLiteral("O orçamento %1 já foi aprovado.").arg(orcamento));
}

namespace {

// A null is not positive, and neither is a value at or below the tolerance, so rounding residue is
// not copied as an amount.
bool Positivo(const db::Field &f)
{
    return !f.isNull() && f.asFloat() > kToleranciaDeValor;
}

// Works on the current row of each dataset, and the destination must already be in insertion or
// edition. A pair with a field missing on either side is passed over without an error, so one list
// can serve tables that lack some columns.
void Copiar(db::Dataset &origem, db::Dataset &destino, const std::vector<CampoCopiado> &campos)
{
    for (const CampoCopiado &c : campos) {
        const db::Field *o = origem.findField(QString::fromUtf8(c.Origem));
        db::Field *d = destino.findField(QString::fromUtf8(c.Destino));
        if (!o || !d)
            continue;
        // A null in the quote leaves what the order already holds, such as a value the editor
        // filled in. Fields without this condition are copied even when null.
        if (c.Quando == CopiaDoOrcamento::NaoNulo && o->isNull())
            continue;
        if (c.Quando == CopiaDoOrcamento::Positivo && !Positivo(*o))
            continue;
        d->setValue(o->value());
    }
}

} // namespace

// Does nothing unless the company's parameters turn the copy on with "S", the order's extra
// dataset is open and the quote has an extra row. It changes qryPedVendaX only, and posts it at
// the end.
void CopiarCamposExtras(TEdicaoPedVenda &editor, int orcamento)
{
    db::Dataset &extras = editor.qryPedVendaX;
    // The parameters are looked at only when open and with a row; otherwise the option counts as
    // off. A missing column has the same effect.
    const db::Field *usar = ModuloDados->ParametrosEmpresa.isActive() && !ModuloDados->ParametrosEmpresa.isEmpty()
                                ? ModuloDados->ParametrosEmpresa.findField(QStringLiteral("UsarCamposExtrasOrçamento"))
                                : nullptr;
    if (!usar || usar->asString().trimmed() != u"S" || !extras.isActive())
        return;
    db::Dataset quote(QStringLiteral("qryOrcamentoX"));
    quote.setConnection(&ModuloDados->Empresa);
    quote.setLockType(db::LockType::ReadOnly);
    quote.setSql(QStringLiteral("select * from [OrçamentoX] where NUMORCX = :NUMORC"));
    quote.paramByName(QStringLiteral("NUMORC")).setValue(orcamento);
    quote.open();
    if (quote.isEmpty())
        return;
    // The extra row may not exist yet, may be only browsed or may already be open for changes;
    // each case has to end in a state that accepts values.
    if (extras.isEmpty())
        extras.append();
    else if (!extras.isEditing())
        extras.edit();
    // field by field of the same name; the quote's key has none
    for (int i = 0; i < quote.fieldCount(); ++i) {
        const db::Field &origem = quote.field(i);
        // The order's own key must not be replaced by a column of the same name coming from the
        // quote.
        if (origem.fieldName().compare(QStringLiteral("NUMPEDX"), Qt::CaseInsensitive) == 0)
            continue;
        // Columns that exist only in the quote, and those the order keeps read-only, are skipped.
        if (db::Field *destino = extras.findField(origem.fieldName()); destino && !destino->readOnly())
            destino->setValue(origem.value());
    }
    extras.post();
}

namespace {

void RatearPelaCategoria(TEdicaoPedVenda &editor)
{
    // one category with an apportionment of its own gives the order its cost centres, as the
    // category's documents get them; more than one are left to the operator's "Ratear"
    db::Dataset &categorias = editor.qryPedvendaEV;
    // Cost centres already present are kept: the apportionment is used only when the order has
    // none.
    if (!categorias.isActive() || categorias.recordCount() != 1 || !editor.qryPedvendaCC.isActive() || !editor.qryPedvendaCC.isEmpty())
        return;
    // The cursor may be on no particular row, so it is placed on the single category before its
    // CONTAEV is read.
    categorias.first();
    db::Dataset rateio(QStringLiteral("qryRateioDaCategoria"));
    rateio.setConnection(&ModuloDados->Empresa);
    rateio.setLockType(db::LockType::ReadOnly);
    rateio.setSql(QStringLiteral("select Rateio from EVENTO where CONTAEV = :CONTAEV"));
    rateio.paramByName(QStringLiteral("CONTAEV")).setValue(categorias.fieldByName(QStringLiteral("CONTAEV")).value());
    rateio.open();
    const QString codigo = rateio.isEmpty() ? QString() : rateio.field(0).asString().trimmed();
    if (!codigo.isEmpty())
        editor.RatearCentrosPelaTabela(codigo);
}

} // namespace

// Fills the editor in the order an operator would: header, items, discount, charges, instalments,
// sellers, categories and extra fields. The entry value, its due date, the operation and the issue
// date come last, after the handlers that work on the items and the discount. The caller owns the
// editor and must cancel its datasets if this raises, since the rows may be half copied. `hoje`
// becomes the order's issue date and the base of the items' delivery dates.
void PreencherPedidoDoOrcamento(TEdicaoPedVenda &editor, db::Dataset &orcamento, const QDate &hoje)
{
    db::Dataset &pedido = editor.TabelaEdicao;
    // An editor that is already inserting is used as it is; a second inclusion would start another
    // order.
    if (pedido.state() != db::DatasetState::Insert)
        editor.btnIncluirClick();
    const int numero = orcamento.fieldByName(QStringLiteral("Orçamento")).asInteger();
    Copiar(orcamento, pedido, CamposDoCabecalhoAprovado());
    const QDate emissao = orcamento.fieldByName(QStringLiteral("Data de emissão")).value().toDate();
    const int prazo = orcamento.fieldByName(QStringLiteral("Prazo de entrega")).asInteger();
    // The header's delivery date counts from the quote's issue date: issued on the 10th with 5
    // days gives the 15th. Without a valid issue date the field is left alone.
    if (emissao.isValid())
        pedido.fieldByName(QStringLiteral("ENTREGA")).setValue(QDateTime(emissao.addDays(prazo), QTime()));

    // Read by Id_item, so the order's items keep the sequence of the quote's.
    db::Dataset itens(QStringLiteral("qryOrcamentoit"));
    itens.setConnection(&ModuloDados->Empresa);
    itens.setLockType(db::LockType::ReadOnly);
    itens.setSql(QStringLiteral("select * from [Orçamentoit] where NUMORC = :NUMORC order by Id_item"));
    itens.paramByName(QStringLiteral("NUMORC")).setValue(numero);
    itens.open();
    db::Dataset &item = editor.qryPedvendaIT;
    // the hooks keep the totals item by item; the order value and what follows it come once,
    // when the grid is left below
    editor.DesabilitarAgregadosDoPedido();
    // Remembers whether the specification list was touched, so that its exit handler runs after
    // the loop only when it is needed.
    bool listaEstreitada = false;
    {
        // the grid and the header's controls hear of the copied rows and of the totals they
        // keep once, at the end, not row by row; the grid's exit below runs as the operator's
        item.disableControls();
        pedido.disableControls();
        // The destructor turns the controls back on in reverse order, also when an item raises, so
        // the editor is not left with dead controls.
        struct Religar {
            db::Dataset &a, &b;
            ~Religar()
            {
                b.enableControls();
                a.enableControls();
            }
        } religar{item, pedido};
        // Each item goes through the same sequence: append, the hook before the change, the
        // values, post, the hook after it. The hooks must enclose the values, because the totals
        // are kept from the difference they see.
        for (; !itens.eof(); itens.next()) {
            item.append();
            editor.ExecutarAntesDeAlterarItem();
            // NUMORC and id_Orcamentoit tie the order's item to the quote's. btnAplicarClick later
            // finds the new order's number through this NUMORC.
            item.fieldByName(QStringLiteral("NUMORC")).setValue(numero);
            item.fieldByName(QStringLiteral("id_Orcamentoit")).setValue(itens.fieldByName(QStringLiteral("Id_item")).value());
            Copiar(itens, item, CamposDoItemAprovado());
            // the item's product specification (REFESP) is chosen from the product's own list, as
            // the grid's cell does
            if (const db::Field &especificacao = itens.fieldByName(QStringLiteral("NUMESP"));
                !especificacao.isNull() && editor.UsaEspecificacaoDoProduto()) {
                // The enter handler runs on both sides of the assignment, so the list matches the
                // item's product before the value is set and again once it is there.
                editor.cbxNumespEnter(&editor);
                item.fieldByName(QStringLiteral("NUMESP")).setValue(especificacao.value());
                editor.cbxNumespEnter(&editor);
                listaEstreitada = true;
            }
            const db::Field &prazoDoItem = itens.fieldByName(QStringLiteral("PRAZOENTREGA"));
            // The item's own term wins and a null falls back on the header's. With today the 10th
            // and a header term of 5 days, a null gives the 15th, while an item term of 0 gives
            // the 10th.
            item.fieldByName(QStringLiteral("ENTREGA")).setValue(
                QDateTime(hoje.addDays(prazoDoItem.isNull() ? prazo : prazoDoItem.asInteger()), QTime()));
            // The layout is optional in the quote: without the column, or with a null, the item
            // keeps what it has.
            if (db::Field *leiaute = itens.findField(QStringLiteral("Leiaute")); leiaute && !leiaute->isNull())
                item.fieldByName(QStringLiteral("Leiaute")).setValue(leiaute->value());
            item.post();
            editor.ExecutarDepoisDeAlterarItem();
        }
    }
    // The aggregates must be on again before dbgItensExit, which brings the order value up to date
    // from all the items at once.
    editor.ReabilitarAgregadosDoPedido();
    // the list narrowed to the last item's product would leave the other items' descriptions
    // blank
    if (listaEstreitada)
        editor.cbxNumespExit(&editor);
    editor.dbgItensExit();

    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The discount takes the operator's path: text in the box, then the label's handler to spread
    // it. The text is therefore in the Brazilian form, 1234.5 as "1.234,50".
    editor.edtDescontoRateado->setText(br.toString(orcamento.fieldByName(QStringLiteral("Desconto")).asFloat(), 'f', 2));
    editor.lblRatearDescontoClick(nullptr);
    // The grid's exit and the discount handler may have posted the header, and the charges can be
    // copied only while it is being edited.
    if (!pedido.isEditing())
        pedido.edit();
    Copiar(orcamento, pedido, EncargosDoCabecalhoAprovado());

    // the quote's instalments replace the editor's
    db::Dataset vencimentos(QStringLiteral("qryOrcamentovc"));
    vencimentos.setConnection(&ModuloDados->Empresa);
    vencimentos.setLockType(db::LockType::ReadOnly);
    vencimentos.setSql(QStringLiteral("select DATAVENC, VALOR from [OrçamentoVC] where NUMORC = :NUMORC order by ID_vc"));
    vencimentos.paramByName(QStringLiteral("NUMORC")).setValue(numero);
    vencimentos.open();
    db::Dataset &vc = editor.qryPedvendaVC;
    // Rows are removed from the front until none is left, even when the quote has no instalments:
    // the order then has none either.
    while (!vc.isEmpty()) {
        vc.first();
        vc.remove();
    }
    // The values are taken by position, so field(0) and field(1) must follow the columns of the
    // select above.
    for (; !vencimentos.eof(); vencimentos.next()) {
        vc.append();
        vc.fieldByName(QStringLiteral("DATAVENC")).setValue(vencimentos.field(0).value());
        vc.fieldByName(QStringLiteral("VALOR")).setValue(vencimentos.field(1).value());
        vc.post();
    }

    db::Dataset vendedores(QStringLiteral("qryOrcamentoVnd"));
    vendedores.setConnection(&ModuloDados->Empresa);
    vendedores.setLockType(db::LockType::ReadOnly);
    vendedores.setSql(QStringLiteral("select Vendedor, [Participação], [Observação] from [OrçamentoVnd] where NUMORC = :NUMORC"));
    vendedores.paramByName(QStringLiteral("NUMORC")).setValue(numero);
    vendedores.open();
    // Unlike the instalments, the sellers are replaced only when the quote names some; otherwise
    // those the editor already put in remain.
    if (!vendedores.isEmpty()) {
        db::Dataset &vnd = editor.qryPedVendaVnd;
        while (!vnd.isEmpty()) {
            vnd.first();
            vnd.remove();
        }
        for (; !vendedores.eof(); vendedores.next()) {
            vnd.append();
            vnd.fieldByName(QStringLiteral("Vendedor")).setValue(vendedores.field(0).value());
            vnd.fieldByName(QStringLiteral("Participação")).setValue(vendedores.field(1).value());
            vnd.fieldByName(QStringLiteral("Observação")).setValue(vendedores.field(2).value());
            vnd.post();
        }
    }
    // RatearPelaCategoria counts the category rows as this handler leaves them, so the two must
    // keep this order.
    editor.lblDistribuirCatConfProdutosClick(nullptr);
    RatearPelaCategoria(editor);
    CopiarCamposExtras(editor, numero);

    // The steps above may have ended the header's edition, so it is opened again for the last
    // fields.
    if (!pedido.isEditing())
        pedido.edit();
    // With the aggregates off, the quote's entry value, due date and operation are stored as they
    // are, without each assignment setting off a recalculation.
    editor.DesabilitarAgregadosDoPedido();
    pedido.fieldByName(QStringLiteral("VALOR")).setValue(orcamento.fieldByName(QStringLiteral("Valor da entrada")).value());
    pedido.fieldByName(QStringLiteral("DATAVENC")).setValue(orcamento.fieldByName(QStringLiteral("Vencimento da entrada")).value());
    pedido.fieldByName(QStringLiteral("OPERACAO")).setValue(orcamento.fieldByName(QStringLiteral("Código da operação")).value());
    editor.ReabilitarAgregadosDoPedido();
    // The hooks around the issue date run with the aggregates on and only the assignment itself
    // with them off. The one before must run while the field still holds the old date.
    editor.ExecutarAntesDeAlterarDataemi();
    editor.DesabilitarAgregadosDoPedido();
    pedido.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(hoje, QTime()));
    editor.ReabilitarAgregadosDoPedido();
    editor.ExecutarDepoisDeAlterarDataemi();
    editor.edtNumped->setEnabled(false);
    // The number is captured by value: the hook runs after this function has returned, when the
    // list may be on another row. Nothing is approved if the operator cancels.
    editor.AoGravarNaTransacao = [numero] { AprovarOrcamentoNaTransacao(numero); };
}

} // namespace sales

using namespace sales;

// The sources hold plain pointers to the datasets, which the window owns along with them. The
// constructor opens an empty list first, then attaches the handlers and opens the details, so that
// they are not reopened while the window is still being built.
TMontarAprovacaoOrcamento::TMontarAprovacaoOrcamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), orcamentos_(std::make_unique<db::Dataset>(QStringLiteral("qryOrcamento"))),
      itens_(std::make_unique<db::Dataset>(QStringLiteral("qryOrcamentoit"))),
      vencimentos_(std::make_unique<db::Dataset>(QStringLiteral("qryOrcamentovc"))),
      fonteOrcamentos_(std::make_unique<db::DataSource>(orcamentos_.get())),
      fonteItens_(std::make_unique<db::DataSource>(itens_.get())),
      fonteVencimentos_(std::make_unique<db::DataSource>(vencimentos_.get()))
{
    setObjectName(QStringLiteral("MontarAprovacaoOrcamento"));
    setWindowTitle(QStringLiteral("Aprovação de orçamento"));
    for (db::Dataset *d : {orcamentos_.get(), itens_.get(), vencimentos_.get()}) {
        d->setLockType(db::LockType::ReadOnly);
        d->setConnection(&ModuloDados->Empresa);
        // the data module names the shared database in the statements
        d->beforeOpen.set([](db::Dataset &x) { ModuloDados->DoBeforeOpen(x); });
    }
    // The left join keeps items whose NUMREF has no row in REF; they show without an
    // identification.
    itens_->setSql(QStringLiteral("select i.Id_item, i.NUMREF, r.IDENT, i.QTDE, i.VALORCUSTO, i.VALORVENDA, i.IPI, i.PRAZOENTREGA, "
                                  "i.COMPLEMENTO, i.[Observações] from [Orçamentoit] i left join REF r on r.NUMREF = i.NUMREF "
                                  "where i.NUMORC = :ORC order by i.Id_item"));
    vencimentos_->setSql(QStringLiteral("select DATAVENC, VALOR from [OrçamentoVC] where NUMORC = :ORC order by ID_vc"));

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("De"), this));
    edtDe = new QDateEdit(this);
    edtDe->setObjectName(QStringLiteral("edtDe"));
    edtDe->setCalendarPopup(true);
    topo->addWidget(edtDe);
    topo->addWidget(new QLabel(QStringLiteral("Até"), this));
    edtAte = new QDateEdit(this);
    edtAte->setObjectName(QStringLiteral("edtAte"));
    edtAte->setCalendarPopup(true);
    topo->addWidget(edtAte);
    cbxMostrarFechados = new QCheckBox(QStringLiteral("Mostrar apenas os orçamentos fechados"), this);
    cbxMostrarFechados->setObjectName(QStringLiteral("cbxMostrarFechados"));
    // The box appears only for customers with this personalisation, and Pesquisar tests the same
    // condition before it reads the box.
    cbxMostrarFechados->setVisible(PersonalizacaoCliente(18));
    topo->addWidget(cbxMostrarFechados);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setMaximumHeight(50);
    topo->addWidget(memFiltro, 1);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnAplicar = new QPushButton(QStringLiteral("Aprovar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnPesquisar, btnAplicar, btnFechar})
        topo->addWidget(b);
    layout->addLayout(topo);
    // Creates a grid, stores it in the member passed by reference and returns it for the layout.
    // Each column is "field, width, title" separated by tabs. Cell editing is off, which also
    // leaves the double click free for approving.
    auto grade = [this](ui::DatasetGrid *&g, const char *nome, db::DataSource *fonte, const QStringList &colunas) {
        g = new ui::DatasetGrid(this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setUseDatasetFields(false);
        g->setSelected(colunas);
        g->setDataSource(fonte);
        return g;
    };
    layout->addWidget(grade(grdOrcamentos, "grdOrcamentos", fonteOrcamentos_.get(),
                            {QStringLiteral("Orçamento\t9\tOrçamento"), QStringLiteral("Cliente\t40\tCliente"),
                             QStringLiteral("Data de emissão\t12\tData de emissão"), QStringLiteral("Valor total\t12\tValor total"),
                             QStringLiteral("Valor da entrada\t12\tValor da entrada"),
                             QStringLiteral("Vencimento da entrada\t12\tVencimento da entrada"), QStringLiteral("Operação\t20\tOperação"),
                             QStringLiteral("Local\t20\tLocal")}),
                      2);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(grade(grdItens, "grdItens", fonteItens_.get(),
                           {QStringLiteral("NUMREF\t9\tProduto"), QStringLiteral("IDENT\t20\tIdentificação"),
                            QStringLiteral("QTDE\t10\tQuantidade"), QStringLiteral("VALORCUSTO\t10\tCusto unitário"),
                            QStringLiteral("VALORVENDA\t10\tValor unitário"), QStringLiteral("IPI\t8\tIPI"),
                            QStringLiteral("PRAZOENTREGA\t6\tPrazo de entrega"), QStringLiteral("COMPLEMENTO\t20\tComplemento")}),
                     3);
    baixo->addWidget(grade(grdVencimentos, "grdVencimentos", fonteVencimentos_.get(),
                           {QStringLiteral("DATAVENC\t12\tVencimento"), QStringLiteral("VALOR\t12\tValor")}),
                     1);
    layout->addLayout(baixo, 1);
    resize(900, 560);

    // Both dates start from the server's day, so a workstation with a wrong clock still proposes
    // the right period.
    const QDate hoje = ModuloDados->ObterDataServidor();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    // nothing is listed until the first search
    orcamentos_->setSql(SqlDaAprovacaoDeOrcamentos(QStringLiteral("[Orçamento] = -1"), QString(), false));
    orcamentos_->paramByName(QStringLiteral("DATAINI")).setValue(hoje);
    orcamentos_->paramByName(QStringLiteral("DATAFIN")).setValue(hoje.addDays(1));
    // Opened although it finds nothing: the first search hands this dataset to the filter builder
    // before running its own statement.
    orcamentos_->open();
    // Attached after the first opening, so that moving through the list reopens the details from
    // here on.
    orcamentos_->afterScroll.chain([this](db::Dataset &) { ReabrirDetalhes(); });
    // values in the Brazilian form, as the order editor shows them ("2.000,00", not "2000")
    const auto emReais = [](db::Dataset &d, std::initializer_list<const char *> campos) {
        // The names are copied into a vector because the handler lives on after the initializer
        // list is gone; the texts themselves are literals and last. Formats are set at each
        // opening, and a name that is not found is ignored.
        d.afterOpen.chain([campos = std::vector<const char *>(campos)](db::Dataset &x) {
            for (const char *c : campos)
                if (db::Field *f = x.findField(QString::fromUtf8(c)))
                    f->setDisplayFormat(QStringLiteral("#,##0.00"));
        });
    };
    // The list is already open here and takes its formats at the next search; the details are
    // opened only further down and have theirs from the start.
    emReais(*orcamentos_, {"Valor total", "Valor da entrada"});
    emReais(*itens_, {"VALORCUSTO", "VALORVENDA", "IPI"});
    // and the quantities with their thousands too ("1.000" beside "1.000,00")
    itens_->afterOpen.chain([](db::Dataset &x) {
        if (db::Field *f = x.findField(QStringLiteral("QTDE")))
            f->setDisplayFormat(QStringLiteral("#,0.####"));
    });
    emReais(*vencimentos_, {"VALOR"});
    ReabrirDetalhes();

    // The button repeats the search with the last order used, so a sort chosen by title survives a
    // new filter or period.
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarAprovacaoOrcamento::btnPesquisarClick"), [this] { Pesquisar(Ordem); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarAprovacaoOrcamento::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(grdOrcamentos, &QAbstractItemView::doubleClicked, this,
            Protegido(this, QStringLiteral("TMontarAprovacaoOrcamento::grdOrcamentosDblClick"), [this] { btnAplicarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // the titles sort the list
    connect(grdOrcamentos, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        // The guarded function is built and called on the spot, because it needs the field that
        // came with the signal. A null field changes nothing.
        Protegido(this, QStringLiteral("TMontarAprovacaoOrcamento::grdOrcamentosTitleClick"), [this, f] {
            if (f)
                Pesquisar(f->fieldName());
        })();
    });
    InicializarCustomizacao();
    btnPesquisar->setFocus();
}

TMontarAprovacaoOrcamento::~TMontarAprovacaoOrcamento() = default;

// Moves both details to the current quote. With no current row it asks for quote -1, which empties
// the grids but keeps the datasets open. The datasets are closed first because a new parameter
// value takes effect only when they open again.
void TMontarAprovacaoOrcamento::ReabrirDetalhes()
{
    const QVariant numero = orcamentos_->isActive() && !orcamentos_->isEmpty()
                                ? orcamentos_->fieldByName(QStringLiteral("Orçamento")).value()
                                : QVariant(-1);
    for (db::Dataset *d : {itens_.get(), vencimentos_.get()}) {
        d->close();
        d->paramByName(QStringLiteral("ORC")).setValue(numero);
        d->open();
    }
}

// The button, the titles and the approval all come here. An empty `ordem` sorts by issue date.
void TMontarAprovacaoOrcamento::Pesquisar(const QString &ordem)
{
    const bool fechados = PersonalizacaoCliente(18) && cbxMostrarFechados->isChecked();
    // the operator's filter reaches the statement only through the filter builder's quoting
    const QString condicao = memFiltro->toPlainText().trimmed().isEmpty() ? QString() : MontarFiltroSQL(memFiltro->toPlainText(), *orcamentos_);
    // Closed only now: the filter builder above takes the dataset as it was left by the previous
    // search.
    orcamentos_->close();
    orcamentos_->setSql(SqlDaAprovacaoDeOrcamentos(condicao, ordem, fechados));
    // whole days: the first from its start, the last to its end
    orcamentos_->paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date());
    // With both boxes on the 10th, the search covers from the 10th at midnight up to, but not
    // including, the 11th, so quotes stored with a time of day are found.
    orcamentos_->paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1));
    orcamentos_->open();
    // Kept only once the search has opened, so an order that fails is not repeated by the next
    // search.
    Ordem = ordem;
    // Called outright and not left to the scrolling, so that an empty result clears the details
    // too.
    ReabrirDetalhes();
    if (orcamentos_->isEmpty())
        MensagemAdvertencia(fechados ? QStringLiteral("Nenhum orçamento fechado foi encontrado")
                                     : QStringLiteral("Nenhum orçamento em análise foi encontrado"));
}

// Returns true when the editor was closed with OK. What prevents an approval is raised as an error
// before the editor exists, and the button and the double click show it through Protegido.
bool TMontarAprovacaoOrcamento::btnAplicarClick()
{
    if (!orcamentos_->isActive() || orcamentos_->isEmpty())
        throw EErro(QStringLiteral("Nenhum orçamento está selecionado"));
    // Customers with this personalisation need a delivery address; the complement (COMPENT) and
    // the telephone (FONEENT) may be missing.
    if (PersonalizacaoCliente(14))
        for (const char *c : {"ENDENT", "NUMENT", "BAIRROENT", "CEPENT", "CIDADEENT", "ESTADOENT"})
            if (orcamentos_->fieldByName(QString::fromLatin1(c)).isNull())
                throw EErro(QStringLiteral("Endereço de entrega está incompleto"));
    // The pointer owns the editor, so it is destroyed on every way out, also when the fill raises.
    auto editor = std::make_unique<TEdicaoPedVenda>(ui::mainWindow(), 0, false, 1);
    // The editor serves this one quote: the controls for repeating, locating and including orders
    // would lead away from it.
    editor->cbxRepetir->hide();
    editor->btnLocalizar->hide();
    editor->btnIncluir->hide();
    editor->Aprovacao = true;
    editor->btnAplicar->setText(QStringLiteral("OK"));
    editor->btnCancelar->setText(QStringLiteral("Cancelar"));
    try {
        PreencherPedidoDoOrcamento(*editor, *orcamentos_, ModuloDados->ObterDataServidor());
    } catch (...) {
        // nothing is written: the editor goes without being shown
        editor->DataSetsCancel();
        // The same error goes on to the caller once the datasets are cancelled, so the operator
        // reads the original reason.
        throw;
    }
    editor->edtDataemi->setFocus();
    // Taken before the editor is shown, so that the message below speaks of the quote that was
    // approved, wherever the list is by then.
    const int orcamento = orcamentos_->fieldByName(QStringLiteral("Orçamento")).asInteger();
    // MostrarEditor, when set, takes the place of the modal window and its result counts as the
    // operator's answer.
    const bool ok = MostrarEditor ? MostrarEditor(*editor) : ui::runModal(editor.get()) == int(ui::ModalResult::Ok);
    // The editor goes before the new queries and messages, as nothing below needs it.
    editor.reset();
    if (ok) {
        // the number is given at the save, inside the editor: the operator reads it here
        db::Dataset pedido(QStringLiteral("qryPedidoDoOrcamento"));
        pedido.setConnection(&ModuloDados->Empresa);
        pedido.setLockType(db::LockType::ReadOnly);
        // The highest number is the latest order if the quote has items in more than one. An
        // aggregate gives a row even when nothing matches, which is why the result is tested for
        // null as well.
        pedido.setSql(QStringLiteral("select max(NUMPED) from PEDVENDAIT where NUMORC = :NUMORC"));
        pedido.paramByName(QStringLiteral("NUMORC")).setValue(orcamento);
        pedido.open();
        if (!pedido.isEmpty() && !pedido.field(0).isNull())
            MensagemInformacao(QString::fromUtf8("O orçamento %1 foi aprovado no pedido de venda %2.").arg(orcamento).arg(pedido.field(0).asInteger()));
        // The quote is no longer in state 'E', so the same search leaves it out of the list.
        Pesquisar(Ordem);
    }
    return ok;
}

namespace sales {

// Ties the menu action to a function that builds a new window at each request and passes on the
// requester the menu supplies. Until it is called, the action has no handler from here.
void RegistrarAprovacaoOrcamento()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::immOrcamentoAprovacao, [](const TPedidoDoMenu &p) {
                                                          MostrarForm(new TMontarAprovacaoOrcamento(ui::mainWindow(), p.Solicitante()));
                                                      }}});
}

} // namespace sales
