/*
 * Links items of a financial document to requisition lines and shows how far requisitions have
 * got. Two dialogs serve the link, both through the RequisiçãoIt field of the editor's item
 * dataset: TSelecionarItemRequisicao writes the field itself and leaves the row in edit, while
 * TBuscarRequisicao only lets a line be chosen and BuscarRequisicaoDoItem writes and posts it.
 * TAcompanhamentoDeRequisicoes is a read-only window that rebuilds its query from a kept template
 * at each search. Everything runs on the ModuloDados->Empresa connection, so ModuloDados must
 * exist before a window is built.
 */
#include "CM/requisicoes/RequisicaoNoDocumento.h"

#include "CM/mapas/SqlDoMapa_p.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using namespace cm::sqlmapa;

// The column name goes into the SQL text, since a name cannot be a parameter, so pass only fixed
// names from code. Gives an empty string when PEMPRESA has no row; trimming and upper case let a
// caller compare with "S" directly.
QString ParametroDaRequisicao(const char *coluna)
{
    const auto d = ler(ModuloDados->Empresa, QStringLiteral("select %1 from PEMPRESA").arg(QString::fromLatin1(coluna)));
    return d->isEmpty() ? QString() : d->field(0).asString().trimmed().toUpper();
}

// A missing field and a null one both give 0, which the callers take as "no product" or "no link".
qint64 InteiroDoCampo(const db::Dataset &d, const QString &campo)
{
    const db::Field *f = d.findField(campo);
    return f && !f->isNull() ? f->value().toLongLong() : 0;
}

// A row already being edited is left as it is, so values typed but not yet posted are kept.
void EditarItem(db::Dataset &itens)
{
    if (!itens.isEditing())
        itens.edit();
}

// The position in this list becomes the button id and then the option given to
// CondicaoDoAcompanhamento, so the order here must match the cases there.
const QStringList kOpcoesDoAcompanhamento{QStringLiteral("Todas as requisições"), QString::fromUtf8("Requisições não autorizadas "),
                                          QString::fromUtf8("Cotações sem preço informado."), QString::fromUtf8("Cotações sem pedido "),
                                          QString::fromUtf8("Cotações sem entrega")};

}

namespace cm {

// Each condition starts with "and" because it is inserted after the place condition of the
// follow-up query. It names tables by the names used there, so it has no meaning in another query.
QString CondicaoDoAcompanhamento(int opcao)
{
    const QString autorizado = QStringLiteral("coalesce(RequisiçãoIt.Autorizado, 'N') = 'S'");
    // An item in no map has a null NUMMAPIT, for which exists is false. Option 2 therefore also
    // lists authorised items that have not reached a quotation yet.
    const QString comPreco = QStringLiteral("exists (select 1 from MAPCOTSI s where s.NUMMAPIT = MAPCOTIT.NUMMAPIT and s.VALOR > 0)");
    switch (opcao) {
    case 1:
        return QStringLiteral("and coalesce(RequisiçãoIt.Autorizado, 'N') = 'N'");
    case 2:
        return QStringLiteral("and %1 and not %2").arg(autorizado, comPreco);
    case 3:
        // The null tests here and in the next case rely on the outer joins of the query: a stage
        // not reached yet leaves its columns null instead of dropping the item.
        return QStringLiteral("and %1 and %2 and PEDIDO.NUMPED is null").arg(autorizado, comPreco);
    case 4:
        return QStringLiteral("and %1 and %2 and PEDIDO.NUMPED > 0 and DOCPAG.NUMINT is null").arg(autorizado, comPreco);
    // Covers option 0 as well as the -1 that a button group reports when nothing is checked: no
    // extra condition.
    default:
        return {};
    }
}

}

// ---- "Selecionar item de requisição" ----

TSelecionarItemRequisicao::TSelecionarItemRequisicao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("SelecionarItemRequisicao"));
    setWindowTitle(QString::fromUtf8("Selecionar item de requisição"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QString::fromUtf8("Requisição"), this);
    edtRequisicao = new QLineEdit(this);
    edtRequisicao->setObjectName(QStringLiteral("edtRequisicao"));
    edtRequisicao->setMaximumWidth(80);
    rotulo->setBuddy(edtRequisicao);
    cbxRequisicao = new QComboBox(this);
    cbxRequisicao->setObjectName(QStringLiteral("cbxRequisicao"));
    topo->addWidget(rotulo);
    topo->addWidget(edtRequisicao);
    topo->addWidget(cbxRequisicao, 1);
    layout->addLayout(topo);
    grdItens = new QTableWidget(0, 3, this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Produto"), QString::fromUtf8("Descrição"), QStringLiteral("Complemento")});
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->horizontalHeader()->setStretchLastSection(true);
    grdItens->verticalHeader()->hide();
    layout->addWidget(grdItens, 1);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    resize(560, 360);
    qryRequisicao.setConnection(&ModuloDados->Empresa);
    qryRequisicao.setLockType(db::LockType::ReadOnly);
    // The edit box is the only trigger for filling the grid. The combo and Preparar just write a
    // number into it, and the change signal brings in ListarItens.
    connect(edtRequisicao, &QLineEdit::textChanged, this, [this] { ListarItens(); });
    // The activated signal comes from a choice made by the user, not from setCurrentIndex.
    connect(cbxRequisicao, &QComboBox::activated, this, [this](int i) {
        edtRequisicao->setText(cbxRequisicao->itemData(i).toString());
    });
    // btnOKClick raises an error for a line of another product, and Qt does not support exceptions
    // leaving a slot, so both ways of confirming go through Protegido.
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TSelecionarItemRequisicao::btnOKClick"), [this] { btnOKClick(); }));
    connect(grdItens, &QTableWidget::cellDoubleClicked, this,
            Protegido(this, QStringLiteral("TSelecionarItemRequisicao::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before the dialog is shown. It keeps a pointer to the item dataset, not a copy, so the
// dataset has to outlive the dialog.
void TSelecionarItemRequisicao::Preparar(db::Dataset &itens)
{
    itens_ = &itens;
    produto_ = int(InteiroDoCampo(itens, QStringLiteral("NUMREF")));
    // without a product every open requisition is listed
    qryRequisicao.close();
    // The label joins what exists: prefix CM12, order 340 and note "urgente" give "CM12 / OS 340 /
    // Obs urgente", and Setor stands in when there is no prefix. The final "order by 4" sorts by
    // that label, the fourth column, so a column added before it would change the sort.
    qryRequisicao.setSql(QStringList{
        QString::fromUtf8("select r.\"Número\", r.Obs, o.CODOS,"),
        QStringLiteral("  case when e.PREFIXO is not null then e.PREFIXO when r.Setor is not null then r.Setor else '' end"),
        QStringLiteral("  + case when o.CODOS is not null then ' / OS ' + o.CODOS else '' end"),
        QStringLiteral("  + case when r.Obs is not null then ' / Obs ' + r.Obs else '' end as Destino"),
        QString::fromUtf8("from \"Requisição\" r"),
        QStringLiteral("left join OSINTERNASM o on o.NUMOS = r.OS"),
        QStringLiteral("left join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO"),
        QStringLiteral("where r.Status = 'A'"),
        QString(),
        produto_ != 0 ? QString::fromUtf8("and exists (select 1 from \"RequisiçãoIt\" i where i.\"Número\" = r.\"Número\" and i.Produto = :PRODUTO)")
                      : QString(),
        QStringLiteral("order by 4")});
    // The parameter exists only when the product condition was added above, hence the same test.
    if (produto_ != 0)
        qryRequisicao.paramByName(QStringLiteral("PRODUTO")).setValue(produto_);
    qryRequisicao.open();
    {
        // Filling the combo changes its current index; the blocker keeps those steps from being
        // announced.
        const QSignalBlocker bloqueio(cbxRequisicao);
        cbxRequisicao->clear();
        for (qryRequisicao.first(); !qryRequisicao.eof(); qryRequisicao.next())
            cbxRequisicao->addItem(qryRequisicao.fieldByName(QStringLiteral("Destino")).asString(),
                                   qryRequisicao.fieldByName(QString::fromUtf8("Número")).asString());
        // Qt selects the first entry added to an empty combo. Clearing the index avoids showing a
        // requisition that nobody chose.
        cbxRequisicao->setCurrentIndex(-1);
    }
    // Set before the text below, because setText runs ListarItens at once and that method looks
    // for this link to choose the row.
    vinculo_ = InteiroDoCampo(itens, QString::fromUtf8("RequisiçãoIt"));
    if (vinculo_ >= 1) {
        const auto r = ler(ModuloDados->Empresa, QString::fromUtf8("select \"Número\" from \"RequisiçãoIt\" where \"Id_RequisiçãoIt\" = :I"),
                           {{QStringLiteral("I"), vinculo_}});
        if (!r->isEmpty()) {
            const QString numero = r->field(0).asString();
            edtRequisicao->setText(numero);
            const QSignalBlocker bloqueio(cbxRequisicao);
            // The linked requisition may be missing from the combo, for instance when it is no
            // longer open. The index is then -1, while the grid still shows its lines.
            cbxRequisicao->setCurrentIndex(cbxRequisicao->findData(numero));
        }
    }
}

// Runs at every change of the text, so typing 125 queries 1, 12 and 125 in turn. Text that is not
// a number counts as 0. The inner join leaves out lines whose product is not in REF.
void TSelecionarItemRequisicao::ListarItens()
{
    const int numero = edtRequisicao->text().trimmed().toInt();
    const auto d = ler(ModuloDados->Empresa,
                       QString::fromUtf8("select i.\"Número\", i.Produto, r.IDENT, i.Complemento, i.\"Id_RequisiçãoIt\" from \"RequisiçãoIt\" i\n"
                                         "join REF r on r.Numref = i.Produto where i.\"Número\" = :N order by i.\"Id_RequisiçãoIt\""),
                       {{QStringLiteral("N"), numero}});
    grdItens->setRowCount(0);
    int atual = -1, doProduto = -1;
    const QColor realce = palette().color(QPalette::ToolTipBase), normal = palette().color(QPalette::Base);
    for (int n = 0; !d->eof(); d->next(), ++n) {
        grdItens->insertRow(n);
        const int produto = d->fieldByName(QStringLiteral("Produto")).asInteger();
        const qint64 id = d->fieldByName(QString::fromUtf8("Id_RequisiçãoIt")).asLargeInt();
        const QStringList valores{QString::number(produto), d->fieldByName(QStringLiteral("IDENT")).asString(),
                                  d->fieldByName(QStringLiteral("Complemento")).asString()};
        for (int c = 0; c < valores.size(); ++c) {
            auto *item = new QTableWidgetItem(valores[c]);
            // Lines of the item's own product stand out, as they are the ones btnOKClick accepts.
            item->setBackground(produto == produto_ ? realce : normal);
            // The line id travels in the first cell's user data, from where btnOKClick takes it;
            // the grid has no column for it.
            if (c == 0)
                item->setData(Qt::UserRole, id);
            grdItens->setItem(n, c, item);
        }
        if (id == vinculo_)
            atual = n;
        if (doProduto < 0 && produto == produto_)
            doProduto = n;
    }
    // The line already linked wins, then the first line of the item's product, then the top row.
    // With the link on row 3 and the product first seen on row 1, row 3 is selected; without a
    // link it is row 1.
    const int linha = atual >= 0 ? atual : doProduto >= 0 ? doProduto : 0;
    if (grdItens->rowCount() > 0)
        grdItens->setCurrentCell(linha, 0);
}

void TSelecionarItemRequisicao::btnOKClick()
{
    if (!itens_)
        return;
    // Confirming an empty grid removes the link, so clearing the requisition number and pressing
    // OK is the way to unlink an item.
    if (grdItens->rowCount() == 0) {
        EditarItem(*itens_);
        itens_->fieldByName(QString::fromUtf8("RequisiçãoIt")).clear();
        accept();
        return;
    }
    // With no current row the grid reports -1, which is taken as the first row; the grid is known
    // to have one here.
    const int linha = std::max(0, grdItens->currentRow());
    if (grdItens->item(linha, 0)->text().toInt() != produto_)
        throw EErro(QString::fromUtf8("Você pode selecionar apenas itens com o produto ") + QString::number(produto_));
    // The row is left in edit without a post, so the change is saved or dropped along with the
    // rest of the item.
    EditarItem(*itens_);
    itens_->fieldByName(QString::fromUtf8("RequisiçãoIt")).setValue(grdItens->item(linha, 0)->data(Qt::UserRole));
    accept();
}

// ---- "Consulta de requisição" ----

TBuscarRequisicao::TBuscarRequisicao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("BuscarRequisicao"));
    setWindowTitle(QString::fromUtf8("Consulta de requisição"));
    auto *layout = new QVBoxLayout(this);
    lblProduto = new QLabel(this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    layout->addWidget(lblProduto);
    qryRequisicao.setConnection(&ModuloDados->Empresa);
    qryRequisicao.setLockType(db::LockType::ReadOnly);
    qryRequisicao.setSql(QString::fromUtf8(
        "select r.\"Número\" as Requisicao, r.Data, i.Qtde as Solicitado, i.Produto, e.ESTINST as Estoque,\n"
        "  coalesce((select sum(d.QTDE) from DOCRECIT d where d.\"RequisiçãoIt\" = i.\"Id_RequisiçãoIt\"), 0) as QTDEAtendida,\n"
        "  i.\"Id_RequisiçãoIt\",\n"
        "  case when r.OS is not null then 'OS nº: ' + cast(r.OS as varchar(12)) when r.Setor is not null then 'Setor: ' + r.Setor\n"
        "       else '' end as Solicitante\n"
        "from \"RequisiçãoIt\" i join \"Requisição\" r on r.\"Número\" = i.\"Número\"\n"
        "left join ESTOQUE e on e.LOCAL = r.Local and e.NUMREF = i.Produto\n"
        "where r.Local = :LOCAL and i.Produto = :PRODUTO\n"
        "order by r.Data, r.\"Número\", i.\"Id_RequisiçãoIt\""));
    // Atender is not a column of the query; it is declared as calculated before the first open and
    // filled by the handler below for each row.
    db::Field &atender = qryRequisicao.addField(QStringLiteral("Atender"), db::FieldType::Float);
    atender.setKind(db::FieldKind::Calculated);
    qryRequisicao.onCalcFields.set([](db::Dataset &d) {
        const double pendente = d.fieldByName(QStringLiteral("Solicitado")).asFloat() - d.fieldByName(QStringLiteral("QTDEAtendida")).asFloat();
        // Only whole units of stock count: 10 requested, 4 served and a stock of 5.8 give min(5,
        // 6) = 5, while a stock of 8 with 2.5 pending gives 2.5. The outer limit of 0 covers
        // negative stock and lines served beyond their quantity; a null means the place has no
        // stock record for the product.
        const db::Field &estoque = d.fieldByName(QStringLiteral("Estoque"));
        // what the place's stock can serve now of what is pending
        d.fieldByName(QStringLiteral("Atender")).setValue(estoque.isNull() ? 0.0 : std::max(0.0, std::min(std::trunc(estoque.asFloat()), pendente)));
    });
    qryRequisicao.afterOpen.chain([](db::Dataset &d) {
        for (const char *c : {"Solicitado", "QTDEAtendida", "Atender", "Estoque"})
            if (db::Field *f = d.findField(QString::fromLatin1(c)))
                f->setDisplayFormat(QStringLiteral("#,#0.000"));
    });
    fonte_ = std::make_unique<db::DataSource>(&qryRequisicao);
    grdRequisicoes = new TGradeEdicao(this);
    grdRequisicoes->setObjectName(QStringLiteral("grdRequisicoes"));
    // The columns come from the list below, each entry starting with field, width and title
    // separated by tabs. Estoque and the line id are still in the dataset, for the label and for
    // the caller, without being shown.
    grdRequisicoes->setUseDatasetFields(false);
    grdRequisicoes->setSelected({QString::fromUtf8("Requisicao\t8\tNúmero\tT"), QStringLiteral("Data\t10\tData\tT"),
                                 QStringLiteral("Solicitante\t25\tSolicitante\tT"), QStringLiteral("Solicitado\t10\tSolicitado\tT"),
                                 QStringLiteral("QTDEAtendida\t10\tAtendida\tT"), QStringLiteral("Atender\t10\tAtender\tT")});
    grdRequisicoes->setDataSource(fonte_.get());
    grdRequisicoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRequisicoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grdRequisicoes, 1);
    lblEstoque = new QLabel(this);
    lblEstoque->setObjectName(QStringLiteral("lblEstoque"));
    layout->addWidget(lblEstoque);
    cbxNaoVincular = new QCheckBox(QString::fromUtf8("Não vincular requisição"), this);
    cbxNaoVincular->setObjectName(QStringLiteral("cbxNaoVincular"));
    layout->addWidget(cbxNaoVincular);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    resize(640, 380);
    // Accepting writes nothing here; BuscarRequisicaoDoItem reads the current row of qryRequisicao
    // after the dialog closes, so that query must stay open until then.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(grdRequisicoes, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps the stock label in step with the row; the active test covers notifications that arrive
    // while the query is closed.
    fonte_->onDataChange.chain([this](db::DataSource &, db::Field *) {
        const db::Field *e = qryRequisicao.isActive() ? qryRequisicao.findField(QStringLiteral("Estoque")) : nullptr;
        lblEstoque->setText(QString::fromUtf8("Estoque disponível: ") + (e && !e->isNull() ? e->displayText() : QString()));
    });
}

void TBuscarRequisicao::Abrir(const QString &local, const QVariant &produto)
{
    // Closed first so that the new place and product take effect on the open below. The caller is
    // expected to test for an empty result before showing the dialog.
    qryRequisicao.close();
    qryRequisicao.paramByName(QStringLiteral("LOCAL")).setValue(local);
    qryRequisicao.paramByName(QStringLiteral("PRODUTO")).setValue(produto);
    qryRequisicao.open();
    const db::Field *e = qryRequisicao.findField(QStringLiteral("Estoque"));
    lblEstoque->setText(QString::fromUtf8("Estoque disponível: ") + (e && !e->isNull() ? e->displayText() : QString()));
}

// Does nothing without an open item dataset. The result of the modal run is not needed, because
// btnOKClick has already written to the item when the dialog is accepted.
void SelecionarItemRequisicaoDoDocumento(TEdicaoDocFinanceiro &editor)
{
    db::Dataset *itens = editor.ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    TSelecionarItemRequisicao janela(&editor);
    {
        TAmpulheta ampulheta;
        janela.Preparar(*itens);
    }
    ui::runModal(&janela);
}

void BuscarRequisicaoDoItem(TEdicaoDocFinanceiro &editor)
{
    db::Dataset *itens = editor.ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    // Declared outside the block so that the window survives it, while the TAmpulheta object ends
    // before the dialog is shown.
    std::unique_ptr<TBuscarRequisicao> janela;
    {
        TAmpulheta ampulheta;
        janela = std::make_unique<TBuscarRequisicao>(&editor);
        // a company that requires the link on consumption exits never clears it here
        if (ParametroDaRequisicao("RequisicaoSaidaConsumo") == u"S")
            janela->cbxNaoVincular->hide();
        // The item's own place takes precedence, and the document's LOCAL applies only when the
        // item has none.
        const db::Field *localDoItem = itens->findField(QStringLiteral("LOCALIT"));
        const QString local = localDoItem && !localDoItem->isNull() ? localDoItem->asString()
                                                                    : editor.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString();
        const QVariant produto = itens->fieldByName(QStringLiteral("NUMREF")).value();
        janela->Abrir(local, produto);
        // Tested before the dialog is shown, so the operator gets the message and not an empty
        // grid; the exception also frees the window through its unique_ptr.
        if (janela->qryRequisicao.isEmpty())
            throw EErro(QString::fromUtf8("Não há requisição em aberto para este produto neste local."));
        const auto texto = [&](const char *campo) {
            const db::Field *f = itens->findField(QString::fromLatin1(campo));
            return f ? f->displayText() : QString();
        };
        QString codigo = texto("Codref"), identificacao = texto("IdentProd");
        // REF is read only when the item dataset supplies neither the code nor the description, by
        // lacking the fields or having them empty.
        if (codigo.isEmpty() && identificacao.isEmpty()) {
            const auto r = ler(ModuloDados->Empresa, QStringLiteral("select Codref, Ident from REF where Numref = :P"), {{QStringLiteral("P"), produto}});
            if (!r->isEmpty()) {
                codigo = r->field(0).asString();
                identificacao = r->field(1).asString();
            }
        }
        // The three values go in one arg call, which replaces all the markers in a single pass; a
        // description that contains "%2" is thus not taken for a marker.
        janela->lblProduto->setText(QString::fromUtf8("Produto: %1\nCódigo: %2\nIdentificação: %3").arg(texto("NUMREF"), codigo, identificacao));
    }
    // Cancelling returns before the item is put in edit, so it stays as it was.
    if (ui::runModal(janela.get()) != QDialog::Accepted)
        return;
    EditarItem(*itens);
    db::Field &vinculo = itens->fieldByName(QString::fromUtf8("RequisiçãoIt"));
    if (janela->cbxNaoVincular->isVisible() && janela->cbxNaoVincular->isChecked())
        vinculo.clear();
    else
        vinculo.setValue(janela->qryRequisicao.fieldByName(QString::fromUtf8("Id_RequisiçãoIt")).value());
    // Posted at once, unlike the other dialog, which leaves the row in edit.
    itens->post();
}

// ---- "Acompanhamento de requisições" ----

TAcompanhamentoDeRequisicoes::TAcompanhamentoDeRequisicoes(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("AcompanhamentoDeRequisicoes"));
    setWindowTitle(QString::fromUtf8("Acompanhamento de requisições"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Local"), this);
    edtLocal = new QLineEdit(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setMaxLength(3);
    edtLocal->setMaximumWidth(60);
    rotulo->setBuddy(edtLocal);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(rotulo);
    topo->addWidget(edtLocal);
    topo->addWidget(btnPesquisar);
    topo->addStretch(1);
    layout->addLayout(topo);
    auto *opcoes = new QGroupBox(QString::fromUtf8("Opções"), this);
    opcoes->setObjectName(QStringLiteral("rdgOpcoes"));
    auto *grade = new QGridLayout(opcoes);
    rdgOpcoes = new QButtonGroup(this);
    for (int i = 0; i < kOpcoesDoAcompanhamento.size(); ++i) {
        auto *b = new QRadioButton(kOpcoesDoAcompanhamento[i], opcoes);
        rdgOpcoes->addButton(b, i);
        // Fills three rows before starting a new column: options 0 to 2 go in the first column, 3
        // and 4 in the second.
        grade->addWidget(b, i % 3, i / 3);
    }
    rdgOpcoes->button(0)->setChecked(true);
    layout->addWidget(opcoes);

    Requisicoes.setConnection(&ModuloDados->Empresa);
    Requisicoes.setLockType(db::LockType::ReadOnly);
    // The template is kept apart from the dataset's SQL so that each search starts from the
    // untouched marker. From the item onwards the joins are outer, so an item shows at whatever
    // stage it is, and one delivered in two entries takes two rows. The price column is blank
    // without a map, and otherwise 'Sim' or 'Não'.
    RequisicoesOriginal = QStringList{
        QString::fromUtf8("select Requisição.Número as [Número], CADASTRO.nomecad as Requisitante, RequisiçãoIt.Produto as Produto,"),
        QString::fromUtf8("  REF.Ident as [Descrição], RequisiçãoIt.Qtde as Qtde, Requisição.Necessidade as Necessidade,"),
        QString::fromUtf8("  case when coalesce(RequisiçãoIt.Autorizado, 'N') = 'S' then 'Sim' else 'Não' end as Autorizado,"),
        QString::fromUtf8("  MAPCOTIT.NUMMAP as [Cotação], MAPCOT.DATINIMAP as [Abertura cotação],"),
        QString::fromUtf8("  case when MAPCOTIT.NUMMAPIT is null then '' when exists (select 1 from MAPCOTSI s where s.NUMMAPIT = MAPCOTIT.NUMMAPIT "
                          "and s.VALOR > 0) then 'Sim' else 'Não' end as [Já há preço],"),
        QString::fromUtf8("  PEDIDO.NUMPED as Pedido, PEDIDO.DATAEMI as [Emissão pedido], PEDIDOIT.ENTREGA as [Entrega prevista],"),
        QString::fromUtf8("  DOCPAG.NUMINT as Entrada, DOCPAG.DATENT as [Data de Entrega]"),
        QString::fromUtf8("from RequisiçãoIt"),
        QString::fromUtf8("join Requisição on Requisição.Número = RequisiçãoIt.Número"),
        QString::fromUtf8("left join CADASTRO on CADASTRO.NUMCAD = Requisição.Requisitante"),
        QString::fromUtf8("left join REF on REF.Numref = RequisiçãoIt.Produto"),
        QString::fromUtf8("left join MAPCOTIT on MAPCOTIT.RequisiçãoIt = RequisiçãoIt.Id_RequisiçãoIt"),
        QStringLiteral("left join MAPCOT on MAPCOT.NUMMAP = MAPCOTIT.NUMMAP"),
        QStringLiteral("left join PEDIDOIT on PEDIDOIT.NUMMAPIT = MAPCOTIT.NUMMAPIT"),
        QStringLiteral("left join PEDIDO on PEDIDO.NUMPED = PEDIDOIT.NUMPED"),
        QStringLiteral("left join DOCPAGIT on DOCPAGIT.Id_ItemPedidoIt = PEDIDOIT.ID_ITEM"),
        QStringLiteral("left join DOCPAG on DOCPAG.NUMINT = DOCPAGIT.NUMINT"),
        QString::fromUtf8("where Requisição.Local = :LOCAL /*WHERE*/"),
        QString::fromUtf8("order by Requisição.Número, RequisiçãoIt.Id_RequisiçãoIt")};
    // The query is set but not opened, so the window starts without rows until Pesquisar supplies
    // a place.
    Requisicoes.setSql(RequisicoesOriginal);
    fonte_ = std::make_unique<db::DataSource>(&Requisicoes);
    grdRequisicoes = new TGradeEdicao(this);
    grdRequisicoes->setObjectName(QStringLiteral("grdRequisicoes"));
    grdRequisicoes->setDataSource(fonte_.get());
    grdRequisicoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRequisicoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grdRequisicoes, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(980, 560);
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.addText(QStringLiteral("edtLocal.Text"), [this] { return edtLocal->text(); }, [this](const QString &t) { edtLocal->setText(t); });
    // Restoring writes into edtLocal, so it comes after the box is created and its accessors are
    // registered. Only the text comes back; no search is started.
    MemoriaLocal.restore();
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAcompanhamentoDeRequisicoes::btnPesquisarClick"),
                                                                 [this] { btnPesquisarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    InicializarCustomizacao();
}

// The data source and the dataset are members and are destroyed before the base class deletes the
// child widgets. Without this the grid would outlive the source it points to.
TAcompanhamentoDeRequisicoes::~TAcompanhamentoDeRequisicoes()
{
    grdRequisicoes->setDataSource(nullptr);
}

// Starting from RequisicoesOriginal keeps conditions from piling up: a search with option 1
// followed by one with option 3 carries only the second condition.
void TAcompanhamentoDeRequisicoes::btnPesquisarClick()
{
    TAmpulheta ampulheta;
    Requisicoes.close();
    QStringList sql = RequisicoesOriginal;
    static const QRegularExpression marcador(QStringLiteral("/\\*WHERE\\*/"), QRegularExpression::CaseInsensitiveOption);
    const QString condicao = cm::CondicaoDoAcompanhamento(rdgOpcoes->checkedId());
    // Option 1 turns the marked line into "where Requisição.Local = :LOCAL and
    // coalesce(RequisiçãoIt.Autorizado, 'N') = 'N'"; option 0 just removes the marker. Lines
    // without the marker are unchanged.
    for (QString &linha : sql)
        linha.replace(marcador, condicao);
    Requisicoes.setSql(sql);
    Requisicoes.paramByName(QStringLiteral("LOCAL")).setValue(edtLocal->text().trimmed());
    Requisicoes.open();
}

// Extends the base class step, which must still be called, with the place typed in this window; it
// is the counterpart of the restore in the constructor.
void TAcompanhamentoDeRequisicoes::GravarMemorias()
{
    TJanela::GravarMemorias();
    MemoriaLocal.save();
}

void AbrirAcompanhamentoDeRequisicoes(std::unique_ptr<TSolicitante> solicitante)
{
    // The form is parented to the main window, and the requester object is moved in, so the
    // caller's pointer is empty afterwards.
    MostrarForm(new TAcompanhamentoDeRequisicoes(ui::mainWindow(), std::move(solicitante)));
}
