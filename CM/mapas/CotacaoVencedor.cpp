/*
 * Shows one quotation map as a header, a grid of items and a grid of bids for the current item,
 * and records which bids win. CarregarMapa closes and reopens the three datasets in turn; the bids
 * hang on the items through a master source. Winner marks go to servico_, either from the
 * validation of the Vencedor field or from the two bulk commands, which then reopen the bids. The
 * consulta_ flag given at construction decides whether the bids can be edited and which commands
 * appear.
 */
#include "CM/mapas/CotacaoVencedor.h"

#include "CM/mapas/CotVenLiberar.h"
#include "CM/mapas/ControlesDoMapa_p.h"
#include "CM/mapas/CotacaoPedidos.h"
#include "CM/mapas/MapaCotacao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace cm {

// Extra costs are spread over the smaller of the quantity available and the quantity wanted. With
// unit value 10, IPI 1, freight 30, discount 10, 10 wanted and 5 available, the result is 10 + 1 +
// 20 / 5 = 15. When the available or the wanted quantity is zero or null, the divisor is
// 1.79E+308, so the extras vanish instead of dividing by zero, and the same bid gives 11.
QString SqlDasPropostasDoVencedor()
{
    // The inner select is wrapped as x because T-SQL does not accept a select alias inside an
    // ORDER BY expression. A bid with neither a present nor a nominal value above zero sorts by
    // 99999999999999, which puts it after the priced ones, and NUMMAPSI keeps ties in a stable
    // order.
    return QString::fromUtf8(
        "select * from (\n"
        "select s.NUMMAPSI, s.NUMMAPIT, s.FORNECEDOR as [Número], c.NOMECAD as Fornecedor, s.COMPLEMENT as [Observações],\n"
        "  coalesce(s.VALORUNI, 0) + coalesce(s.IPI, 0) + (coalesce(s.FRETE, 0) + coalesce(s.OUTROS, 0) - coalesce(s.DESCONTO, 0)) * 1.0 /\n"
        "    case when coalesce(s.[Qtde disponível], 0) < coalesce(i.QTDE, 0) and coalesce(s.[Qtde disponível], 0) > 0 then s.[Qtde disponível]\n"
        "         when coalesce(s.[Qtde disponível], 0) >= coalesce(i.QTDE, 0) and coalesce(i.QTDE, 0) > 0 then i.QTDE\n"
        "         else 1.79E+308 end as [Valor nominal],\n"
        "  s.OPERACAO, o.DESCOPE as [Condições], s.ENTREGA as Entrega, s.VENCEDOR as Vencedor, s.[Qtde disponível] as [Disponível],\n"
        "  s.VALPRESENT as [Valor presente]\n"
        "from MapcotSI s\n"
        "join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
        "left join CADASTRO c on c.NUMCAD = s.FORNECEDOR\n"
        "left join OPERACAO o on o.OPERACAO = s.OPERACAO\n"
        "where s.NUMMAPIT = :NUMMAPIT\n"
        ") x\n"
        "order by case when coalesce([Valor presente], 0) > 0 then [Valor presente] when [Valor nominal] > 0 then [Valor nominal]\n"
        "  else 99999999999999 end, NUMMAPSI");
}

// Joins order lines and entry lines of the product in one union, so both halves must keep the same
// columns in the same order. The parts of the document number are each coalesced, since one null
// would make the whole concatenation null.
void MostrarHistoricoDoProduto(QWidget *dono, const QVariant &produto, const QString &nome)
{
    db::Dataset historico(QStringLiteral("qryHistorico"));
    historico.setConnection(&ModuloDados->Empresa);
    historico.setLockType(db::LockType::ReadOnly);
    historico.setSql(QString::fromUtf8(
        "select * from (\n"
        "select p.DATAEMI as Data, 'Pedido' as Tipo, p.NUMPED as [Número], '' as Documento, p.FORNECEDOR as Fornecedor,\n"
        "  c.NOMECAD as Nome, i.QTDE as Qtde, i.VALOR as Valor\n"
        "from PEDIDOIT i join PEDIDO p on p.NUMPED = i.NUMPED left join CADASTRO c on c.NUMCAD = p.FORNECEDOR\n"
        "where i.NUMREF = :NUMREF\n"
        "union all\n"
        "select d.DATAEMI, 'Entrada', d.NUMINT, coalesce(d.CODDOC, '') + ' ' + coalesce(cast(d.NUMDOC as varchar(20)), '') + ' '\n"
        "  + coalesce(d.SERDOC, ''), d.FORNECEDOR, c.NOMECAD, i.QTDE, i.VALOR\n"
        "from DOCPAGIT i join DOCPAG d on d.NUMINT = i.NUMINT left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
        "where i.NUMREF = :NUMREF\n"
        ") h order by Data desc"));
    historico.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    {
        // The block ends the ampulheta before the modal window opens, so it covers the query and
        // not the time the user spends reading.
        TAmpulheta ampulheta;
        historico.open();
    }
    // The window works on the local dataset; being declared after it, the window is also destroyed
    // before it.
    std::unique_ptr<TConsultaTabela> janela = TConsultaTabela::LocalizaTabela(dono, true, historico);
    janela->setObjectName(nome);
    ui::runModal(janela.get());
}

}

namespace {

// A box to show a value: it can't be typed in, belongs to its parent and can be found by its
// object name.
QLineEdit *Mostrador(QWidget *pai, const char *nome, int largura = 110)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setMaximumWidth(largura);
    return e;
}

using cm::controles::Ligacao;

// A missing field and a null one both give an empty text, so the header can be filled from an
// empty map without tests at each call.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->displayText() : QString();
}

}

// The two data sources take raw pointers to the datasets, which works because the header declares
// the datasets first. Keep that order: it also makes the sources go before the datasets on
// destruction.
TCotacaoVencedor::TCotacaoVencedor(QWidget *dono, bool consulta)
    : QWidget(dono), consulta_(consulta), servico_(std::make_unique<cm::TMapaCotacao>(ModuloDados->Empresa)),
      mapa_(std::make_unique<db::Dataset>(QStringLiteral("qryMapcot"))), itens_(std::make_unique<db::Dataset>(QStringLiteral("qryMapcotIt"))),
      propostas_(std::make_unique<db::Dataset>(QStringLiteral("qryMapcotSI"))),
      fonteItens_(std::make_unique<db::DataSource>(itens_.get())), fontePropostas_(std::make_unique<db::DataSource>(propostas_.get()))
{
    setObjectName(QStringLiteral("CotacaoVencedor"));
    setWindowTitle(consulta ? QString::fromUtf8("Mapa de Cotação: Consulta") : QString::fromUtf8("Mapa de Cotação: Definição dos vencedores"));
    // Closing deletes the window, so it must be created with new, as AbrirCotacaoVencedor does,
    // and no pointer to it may be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    for (db::Dataset *d : {mapa_.get(), itens_.get()}) {
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    // A map whose Tipo is not 'Comum' comes back as no row, so CarregarMapa reports it as not
    // found.
    mapa_->setSql(QStringLiteral("select m.NUMMAP, m.DATFECMAP, m.DATINIMAP, m.LOCAL, l.DESCLOC, m.OBSERVACAO, m.TAXA, m.Tipo, m.Pronto,\n"
                                 "  m.Autorizador, m.Concluido\n"
                                 "from MAPCOT m left join LOCAL l on l.LOCAL = m.LOCAL where m.NUMMAP = :NUMMAP and m.Tipo = 'Comum'"));
    // The left joins keep an item in the list when its product or place has no record. SITAUT is
    // not a grid column but is read when the bids open, to decide whether present values are
    // recalculated.
    itens_->setSql(QStringLiteral("select i.NUMMAPIT, i.NUMREF, r.Codref as CODREF, r.Ident as IDENT, i.COMPLEMENT, r.Unidade as UNIDADE,\n"
                                  "  i.LOCALIT, l.DESCLOC, i.QTDE, i.SITAUT\n"
                                  "from MapcotIt i left join REF r on r.Numref = i.NUMREF left join LOCAL l on l.LOCAL = i.LOCALIT\n"
                                  "where i.NUMMAP = :NUMMAP order by i.NUMREF, i.NUMMAPIT"));
    propostas_->setConnection(&ModuloDados->Empresa);
    // the marks are written by the map service as they are made, never by the dataset
    propostas_->setLockType(consulta ? db::LockType::ReadOnly : db::LockType::BatchOptimistic);
    propostas_->setSql(cm::SqlDasPropostasDoVencedor());
    // The bids' :NUMMAPIT is set nowhere in this class; it comes from the current row of itens_
    // through this link, so the items must be open before the bids.
    propostas_->setMasterSource(fonteItens_.get());

    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QGridLayout;
    edtNummap = new QLineEdit(this);
    edtNummap->setObjectName(QStringLiteral("edtNummap"));
    edtNummap->setMaximumWidth(90);
    edtData = Mostrador(this, "edtData");
    edtLocal = Mostrador(this, "edtLocal", 50);
    edtDescricaoLocal = Mostrador(this, "edtDescricaoLocal", 260);
    edtPrevisao = Mostrador(this, "edtPrevisao");
    edtTaxa = Mostrador(this, "edtTaxa", 70);
    edtObservacao = Mostrador(this, "edtObservacao", 600);
    // The buddy link lets a label's shortcut lead to its box.
    const auto rotulo = [this](const QString &t, QWidget *amigo) {
        auto *l = new QLabel(t, this);
        l->setBuddy(amigo);
        return l;
    };
    cabecalho->addWidget(rotulo(QStringLiteral("Mapa"), edtNummap), 0, 0);
    cabecalho->addWidget(edtNummap, 0, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Data"), edtData), 0, 2);
    cabecalho->addWidget(edtData, 0, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Local"), edtLocal), 0, 4);
    cabecalho->addWidget(edtLocal, 0, 5);
    cabecalho->addWidget(edtDescricaoLocal, 0, 6);
    cabecalho->addWidget(rotulo(QString::fromUtf8("Previsão"), edtPrevisao), 0, 7);
    cabecalho->addWidget(edtPrevisao, 0, 8);
    cabecalho->addWidget(rotulo(QStringLiteral("Taxa"), edtTaxa), 0, 9);
    cabecalho->addWidget(edtTaxa, 0, 10);
    cabecalho->addWidget(rotulo(QString::fromUtf8("Observações"), edtObservacao), 1, 0);
    cabecalho->addWidget(edtObservacao, 1, 1, 1, 10);
    layout->addLayout(cabecalho);

    auto *divisor = new QSplitter(Qt::Vertical, this);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    // Columns come from the list in setSelected and not from the dataset, so a field added to the
    // query stays out of the grid until it is listed there too.
    grdItens->setUseDatasetFields(false);
    grdItens->setSelected({QString::fromUtf8("NUMREF\t8\tNúmero\tT"), QString::fromUtf8("CODREF\t12\tCódigo\tT"),
                           QString::fromUtf8("IDENT\t35\tDescrição\tT"), QStringLiteral("COMPLEMENT\t25\tComplemento\tT"),
                           QStringLiteral("UNIDADE\t4\tUn.\tT"), QStringLiteral("LOCALIT\t5\tLoc\tT"), QString::fromUtf8("DESCLOC\t20\tDescrição\tT"),
                           QStringLiteral("QTDE\t10\tQtde\tT")});
    grdItens->setDataSource(fonteItens_.get());
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPropostas = new TGradeEdicao(this);
    grdPropostas->setObjectName(QStringLiteral("grdPropostas"));
    grdPropostas->setUseDatasetFields(false);
    // Vencedor loses its final T outside consultation, being the one column the user may change.
    // The names before the first tab must match the aliases in SqlDasPropostasDoVencedor, accents
    // included.
    grdPropostas->setSelected({QStringLiteral("Fornecedor\t30\tFornecedor\tT"), QStringLiteral("Valor nominal\t12\tValor nominal\tT"),
                               QString::fromUtf8("Condições\t25\tCondições\tT"), QStringLiteral("Valor presente\t12\tValor presente\tT"),
                               QStringLiteral("Entrega\t10\tEntrega\tT"), QString::fromUtf8("Disponível\t10\tDisponível\tT"),
                               consulta ? QStringLiteral("Vencedor\t4\tVencedor\tT") : QStringLiteral("Vencedor\t4\tVencedor"),
                               QString::fromUtf8("Observações\t30\tObservações\tT"), QString::fromUtf8("Número\t8\tNúmero\tT")});
    // The box stands for the texts S and N of the field; the validation handler below compares
    // with the same S.
    grdPropostas->setControlType({QStringLiteral("Vencedor;CheckBox;S;N")});
    grdPropostas->setDataSource(fontePropostas_.get());
    grdPropostas->setEditTriggers(consulta ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
    if (consulta)
        grdPropostas->setSelectionBehavior(QAbstractItemView::SelectRows);
    divisor->addWidget(grdItens);
    divisor->addWidget(grdPropostas);
    layout->addWidget(divisor, 1);

    lblMarcarAutomaticamente = Ligacao(
        this, "lblMarcarAutomaticamente",
        QString::fromUtf8("Marcar automaticamente como vencedor o fornecedor com melhor preço para cada produto"));
    lblLiberar = Ligacao(this, "lblLiberar", QString::fromUtf8("Liberar para autorização e indicar o autorizador"));
    layout->addWidget(lblMarcarAutomaticamente, 0, Qt::AlignLeft);
    layout->addWidget(lblLiberar, 0, Qt::AlignLeft);
    // Marking is for definition mode only, and releasing for authorisation also needs purchase
    // authorisation to be in use. Hidden labels are still created and connected, which is why the
    // marking methods test consulta_ again.
    lblMarcarAutomaticamente->setVisible(!consulta);
    lblLiberar->setVisible(!consulta && cm::UsarAutorizacaoCompra());

    auto *botoes = new QHBoxLayout;
    btnLocalizar = new QPushButton(QStringLiteral("L&ocalizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnLocalizar->setToolTip(QStringLiteral("Localizar mapas sem vencedores"));
    btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnHistorico = new QPushButton(QString::fromUtf8("&Histórico"), this);
    btnHistorico->setObjectName(QStringLiteral("btnHistorico"));
    btnHistorico->setToolTip(QString::fromUtf8("Listar últimas compras deste produto"));
    btnPedidos = new QPushButton(QStringLiteral("&Pedidos..."), this);
    btnPedidos->setObjectName(QStringLiteral("btnPedidos"));
    btnPedidos->setToolTip(QStringLiteral("Incluir ou alterar pedidos para este mapa"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnLocalizar, btnLimpar, btnHistorico, btnPedidos, btnFechar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    layout->addLayout(botoes);
    resize(980, 620);

    ppiMarcarFornecedor = new QAction(QString::fromUtf8("Marcar este fornecedor como vencedor nos produtos lá cotados"), grdPropostas);
    ppiMarcarFornecedor->setObjectName(QStringLiteral("ppiMarcarFornecedor"));
    // The action exists in both modes, but only in definition is it put in the grid's context
    // menu.
    if (!consulta) {
        grdPropostas->setContextMenuPolicy(Qt::ActionsContextMenu);
        grdPropostas->addAction(ppiMarcarFornecedor);
    }

    // A field absent from the result is skipped, so a change in the query doesn't turn a display
    // format into an error.
    const auto formato = [](db::Dataset &d, const char *campo, const char *mascara) {
        if (db::Field *f = d.findField(QString::fromUtf8(campo)))
            f->setDisplayFormat(QString::fromLatin1(mascara));
    };
    // Runs on every opening of the bids, including the reopening it does itself. It sets the
    // formats, then, outside consultation, the locks and the validation, and last refreshes the
    // present values if the item allows it.
    propostas_->afterOpen.chain([this, formato](db::Dataset &d) {
        formato(d, "Valor nominal", ",#0.00");
        formato(d, "Valor presente", ",#0.00");
        if (consulta_)
            return;
        // Everything but Vencedor is locked at field level, whatever the grid would let through.
        for (int i = 0; i < d.fieldCount(); ++i)
            d.field(i).setReadOnly(d.field(i).fieldName() != u"Vencedor");
        // The mark reaches the service while the field is being validated, before any post of the
        // row; an exception from the service therefore leaves through the validation.
        if (db::Field *f = d.findField(QStringLiteral("Vencedor")))
            f->onValidate.set([this](db::Field &campo) { MarcarVencedor(campo.asString().trimmed().toUpper() == u"S"); });
        // the present values follow the instalments until the item is authorised
        if (abrindo_ || !itens_->isActive() || itens_->isEmpty()
            || itens_->fieldByName(QStringLiteral("SITAUT")).asString().trimmed().toUpper() != u"N")
            return;
        // The reopening below runs this same handler again. For an item with SITAUT 'N', the first
        // pass recalculates, closes and opens; the nested pass sets formats, locks and validation
        // on the fresh fields and stops at abrindo_. Without the flag the two would call each
        // other without end.
        abrindo_ = true;
        try {
            servico_->AtualizarValoresPresentes(itens_->fieldByName(QStringLiteral("NUMMAPIT")).value().toLongLong());
            d.close();
            d.open();
        } catch (...) {
            // Reset on failure too, or later openings would skip the recalculation for the rest of
            // the window's life.
            abrindo_ = false;
            throw;
        }
        abrindo_ = false;
    });

    // Wraps handlers that may throw, giving each the name to report. Qt does not support
    // exceptions leaving a slot, so a new handler that throws EErro should be connected through
    // this as well.
    const auto protegido = [this](const char *metodo, auto f) {
        return Protegido(this, QStringLiteral("TCotacaoVencedor::") + QString::fromLatin1(metodo), f);
    };
    // editingFinished also comes when the box merely loses focus. isModified() limits the lookup
    // to a number the user typed, as setText() clears that flag.
    connect(edtNummap, &QLineEdit::editingFinished, this, protegido("edtNummapExit", [this] {
                if (edtNummap->isModified()) {
                    // the number typed, not the map shown until now
                    const int numero = NumeroInteiroDaCaixa(edtNummap);
                    // Cleared before loading, so a number that fails isn't looked up again when
                    // the box next loses focus with the same text.
                    edtNummap->setModified(false);
                    CarregarMapa(numero);
                }
            }));
    connect(btnLocalizar, &QPushButton::clicked, this, protegido("btnLocalizarClick", [this] { btnLocalizarClick(); }));
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnHistorico, &QPushButton::clicked, this, protegido("btnHistoricoClick", [this] {
                // The history needs a product, so closed items, an empty list and an item with a
                // null NUMREF all end in the same message.
                if (!itens_->isActive() || itens_->isEmpty() || itens_->fieldByName(QStringLiteral("NUMREF")).isNull())
                    throw EErro(QString::fromUtf8("Não há produto selecionado"));
                cm::MostrarHistoricoDoProduto(this, itens_->fieldByName(QStringLiteral("NUMREF")).value(),
                                              QString::fromUtf8("Histórico de CotaçãoVencedor"));
            }));
    connect(btnPedidos, &QPushButton::clicked, this, protegido("btnPedidosClick", [this] { btnPedidosClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(lblMarcarAutomaticamente, &QPushButton::clicked, this, protegido("lblMarcarAutomaticamenteClick", [this] { MarcarAutomaticamente(); }));
    connect(lblLiberar, &QPushButton::clicked, this, protegido("lblLiberarClick", [this] { LiberarMapaParaAutorizacao(this, *mapa_); }));
    if (!consulta) {
        // Enter walks the fields like Tab and stays in the grids while a row is being filled
        for (QWidget *w : findChildren<QWidget *>())
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPushButton *>(w) || w == grdItens || w == grdPropostas)
                w->installEventFilter(this);
    }
    connect(ppiMarcarFornecedor, &QAction::triggered, this, protegido("ppiMarcarFornecedorClick", [this] { MarcarFornecedor(); }));
    edtNummap->setFocus();
}

// The grids are child widgets and are deleted by the QWidget base, after the unique_ptr members
// are gone. Detaching them here keeps them from holding sources that no longer exist.
TCotacaoVencedor::~TCotacaoVencedor()
{
    grdPropostas->setDataSource(nullptr);
    grdItens->setDataSource(nullptr);
}

// Returning true swallows the key, so the widget never sees Enter; each branch decides between
// that, moving the focus and leaving the key to its normal course.
bool TCotacaoVencedor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (consulta_ || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // The numeric keypad's Enter arrives with KeypadModifier, so that one is let in; Shift, Ctrl
    // or Alt with Enter keep their normal effect.
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || tecla->modifiers() & ~Qt::KeypadModifier)
        return QWidget::eventFilter(objeto, evento);
    // True when there is no current cell or when the first column of the current row is blank.
    const auto primeiraVazia = [](TGradeEdicao *grade) {
        const QModelIndex atual = grade->currentIndex();
        return !atual.isValid() || grade->model()->index(atual.row(), 0).data().toString().trimmed().isEmpty();
    };
    if (objeto == grdPropostas) {
        // the bids are filled column by column: Enter stays, and leaves a row still without supplier
        if (grdPropostas->currentIndex().column() == 0)
            return QWidget::eventFilter(objeto, evento);
        if (primeiraVazia(grdPropostas))
            focusNextChild();
        return true;
    }
    // Only the second column is treated specially here. On a row whose first column is blank, the
    // current cell goes back to that column before the focus moves on.
    if (objeto == grdItens) {
        if (grdItens->currentIndex().column() != 1)
            return QWidget::eventFilter(objeto, evento);
        if (primeiraVazia(grdItens)) {
            grdItens->setCurrentIndex(grdItens->model()->index(grdItens->currentIndex().row(), 0));
            focusNextChild();
        }
        return true;
    }
    // Buttons keep their own handling of Enter; from here on only the line edits are left.
    if (qobject_cast<QPushButton *>(objeto))
        return QWidget::eventFilter(objeto, evento);
    // the map number looks its map up on leaving, as Tab does
    focusNextChild();
    return true;
}

// Gives 0 when no map is loaded, which the callers test with mapa <= 0. It reads the dataset and
// not the number box, so a number typed but not yet looked up doesn't count.
int TCotacaoVencedor::NumeroDoMapa() const
{
    return mapa_->isActive() && !mapa_->isEmpty() ? mapa_->fieldByName(QStringLiteral("NUMMAP")).asInteger() : 0;
}

// Closes from the bids up to the map and opens from the map down to the bids, since each level
// depends on the one above.
void TCotacaoVencedor::CarregarMapa(int numero)
{
    TAmpulheta ampulheta;
    propostas_->close();
    itens_->close();
    mapa_->close();
    // A number of zero or less falls back to the text in the box, and text that is no number
    // becomes 0. With 0 there is no error: the queries run with 0 and the number box is emptied.
    numero = numero > 0 ? numero : edtNummap->text().trimmed().toInt();
    mapa_->paramByName(QStringLiteral("NUMMAP")).setValue(numero);
    mapa_->open();
    // Thrown before the header is filled and the items opened, so after an unknown number the
    // items and bids stay closed and NumeroDoMapa gives 0.
    if (mapa_->isEmpty() && numero > 0)
        throw EErro(QString::fromUtf8("Mapa de cotação %1 não encontrado").arg(numero));
    edtNummap->setText(numero > 0 ? QString::number(numero) : QString());
    edtData->setText(Texto(*mapa_, "DATINIMAP"));
    edtLocal->setText(Texto(*mapa_, "LOCAL"));
    edtDescricaoLocal->setText(Texto(*mapa_, "DESCLOC"));
    edtPrevisao->setText(Texto(*mapa_, "DATFECMAP"));
    edtTaxa->setText(Texto(*mapa_, "TAXA"));
    edtObservacao->setText(Texto(*mapa_, "OBSERVACAO"));
    itens_->paramByName(QStringLiteral("NUMMAP")).setValue(numero);
    itens_->open();
    // The empty mask drops any display format on the quantity; it is set after opening, when the
    // field can be found.
    if (db::Field *f = itens_->findField(QStringLiteral("QTDE")))
        f->setDisplayFormat({});
    propostas_->open();
}

// Touches the number box alone; the datasets keep the current map until CarregarMapa runs again.
void TCotacaoVencedor::btnLimparClick()
{
    edtNummap->setFocus();
    edtNummap->clear();
    edtNummap->selectAll();
}

// In definition, a map is listed if at least one item has bids and none of them is marked 'S'. A
// map with item A decided and item B with two unmarked bids appears; items without bids don't
// count. Consultation lists all the common maps.
void TCotacaoVencedor::btnLocalizarClick()
{
    TAmpulheta ampulheta;
    db::Dataset lista(QStringLiteral("qryLocalizarMapa"));
    lista.setConnection(&ModuloDados->Empresa);
    lista.setLockType(db::LockType::ReadOnly);
    lista.setSql(consulta_ ? QStringLiteral("select * from Mapcot where tipo='Comum' order by 1")
                           : QStringLiteral("select * from MAPCOT m where m.Tipo = 'Comum' and exists (select 1 from MapcotIt i\n"
                                            "  where i.NUMMAP = m.NUMMAP and exists (select 1 from MapcotSI s where s.NUMMAPIT = i.NUMMAPIT)\n"
                                            "    and not exists (select 1 from MapcotSI s where s.NUMMAPIT = i.NUMMAPIT and s.VENCEDOR = 'S'))\n"
                                            "/*WHERE*/\norder by 1"));
    lista.open();
    std::unique_ptr<TConsultaTabela> janela = TConsultaTabela::LocalizaTabela(this, true, lista);
    janela->setObjectName(QString::fromUtf8("LocalizarRegistro de CotaçãoVencedor"));
    // The lookup window moves within lista itself, so after Ok its current row is the chosen one;
    // an empty list has no row to read.
    if (ui::runModal(janela.get()) != int(ui::ModalResult::Ok) || lista.isEmpty())
        return;
    CarregarMapa(lista.fieldByName(QStringLiteral("NUMMAP")).asInteger());
}

// The orders window gets the same consultation flag as this one, so a map opened only to be
// consulted can't lead to new orders. The data is loaded before the window is shown.
void TCotacaoVencedor::btnPedidosClick()
{
    const int mapa = NumeroDoMapa();
    if (mapa <= 0)
        throw EErro(QString::fromUtf8("Não há mapa de cotação definido"));
    TCotacaoPedidos pedidos(this, consulta_);
    {
        TAmpulheta ampulheta;
        pedidos.DefinirMapa(mapa);
    }
    ui::runModal(&pedidos);
}

// Called from the field's validation and usable directly. It writes only through the service and
// doesn't reopen the bids, since closing the dataset in the middle of a validation would take away
// the field being validated.
void TCotacaoVencedor::MarcarVencedor(bool vencedor)
{
    if (consulta_ || !propostas_->isActive() || propostas_->isEmpty())
        return;
    servico_->DefinirVencedor(propostas_->fieldByName(QStringLiteral("NUMMAPSI")).value().toLongLong(), vencedor);
}

// The service changes the marks in the database, behind the open dataset; closing and reopening
// the bids is what makes the new marks show.
void TCotacaoVencedor::MarcarAutomaticamente()
{
    const int mapa = NumeroDoMapa();
    if (consulta_ || mapa <= 0)
        return;
    TAmpulheta ampulheta;
    servico_->MarcarMelhoresPropostas(mapa);
    propostas_->close();
    propostas_->open();
}

// The supplier is that of the current bid: Número is the alias of s.FORNECEDOR in the bids query.
// The service gets the whole map, so bids of items not on screen may change as well.
void TCotacaoVencedor::MarcarFornecedor()
{
    const int mapa = NumeroDoMapa();
    if (consulta_ || mapa <= 0 || !propostas_->isActive() || propostas_->isEmpty())
        return;
    TAmpulheta ampulheta;
    servico_->MarcarFornecedorComoVencedor(mapa, propostas_->fieldByName(QString::fromUtf8("Número")).value());
    propostas_->close();
    propostas_->open();
}

void AbrirCotacaoVencedor(bool consulta)
{
    MostrarForm(new TCotacaoVencedor(ui::mainWindow(), consulta));
}
