/*
 * Lists products on top and, below, the price rows of the product under the cursor, and raises or
 * lowers one price column for the listed products in one transaction. A search replaces the
 * product list, and both a search and a move in that list lead to AbrirPrecos, which saves pending
 * typing, rebuilds the statement and columns, and opens the rows again. Whether rows are kept by
 * characteristic is settled once in the constructor, before the first reading. The readjustment
 * works through its own dataset, so the window has to read its rows again afterwards.
 */
#include "sales/FormacaoPreco.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/custom/PedeNovaColuna.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace sales {

// The inner select fixes the column names, so the condition and the order can use only those five.
// The condition is pasted as it comes and must already be SQL: "NUMREF = -1" with no order gives
// "WHERE NUMREF = -1" and no ORDER BY.
QString SqlDosProdutosDoPreco(const QString &condicao, const QString &ordem)
{
    return QStringLiteral("select * from (select REF.NUMREF as NUMREF, REF.CODREF as CODREF, REF.IDENT as IDENT, REF.TIPREF as TIPREF,\n"
                          "REF.Fornecedor as FORNECEDOR from REF) r\n")
           + (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u'\n')
           // the column is quoted as a name, never pasted as text
           + (ordem.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + QuotarIdentificador(ordem));
}

// A group takes part when the product's TipRef begins with it: for a product of "ABC",
// characteristics of "A" and of "AB" both come, while one of "B" does not. A characteristic whose
// [Tabela de preço] is null fails the <> test and is left out as well.
QString SqlDasCaracteristicasDoProduto()
{
    // exists, not a join: a characteristic of two groups that both start the product's is one column
    return QString::fromUtf8("select * from [Características] c\n"
                             "where c.[Tabela de preço] <> 'Não usar' and exists (select 1 from CaracGrupo g\n"
                             "  inner join REF r on r.TipRef like g.Grupo + '%'\n"
                             "  where g.[idCaracterísticas] = c.[idCaracterísticas] and r.Numref = :NUMREF)\n"
                             "order by c.Ordem");
}

// An empty result means the column cannot order the rows. OrdenarPrecos relies on that to tell
// whether a clicked title may become the order.
QString OrdemDosPrecos(const db::Field *campo)
{
    if (!campo || campo->dataType() == db::FieldType::Memo || campo->dataType() == db::FieldType::WideMemo)
        return {};
    return QStringLiteral(" ORDER BY ") + QuotarIdentificador(campo->fieldName());
}

double ValorReajustado(double valor, double porcentual) { return Arredondar((porcentual * 0.01 + 1) * valor); }

// Returns how many rows were written, which counts rows whose price comes out the same, as at 0
// percent. A product must appear once in the list: twice at 10 percent would take 100 to 110 and
// then to 121.
int ReajustarPrecos(const QList<int> &produtos, const QString &coluna, double porcentual, const QString &condicao,
                    const std::function<void(int)> &antesDeCada)
{
    // Refused before the transaction starts, so nothing needs undoing.
    if (coluna.trimmed().isEmpty())
        throw EErro(QStringLiteral("A coluna a reajustar deve ser informada"));
    db::Connection &conexao = ModuloDados->Empresa;
    db::Dataset precos(QStringLiteral("qryPreco"));
    precos.setConnection(&conexao);
    precos.setSql(QStringLiteral("select * from [Preço] where Produto=:NUMREF") + (condicao.isEmpty() ? QString() : QStringLiteral(" and ") + condicao));
    int alterados = 0;
    db::TransactionGuard transacao(conexao);
    for (int produto : produtos) {
        if (antesDeCada)
            antesDeCada(produto);
        // One statement serves all the products: it is closed, given the next number and opened
        // again. The field is looked up after each opening, so the reference belongs to the rows
        // being walked.
        precos.close();
        precos.paramByName(QStringLiteral("NUMREF")).setValue(produto);
        precos.open();
        db::Field &campo = precos.fieldByName(coluna);
        for (; !precos.eof(); precos.next()) {
            // A row without a price in this column stays without one and is not counted.
            if (campo.isNull())
                continue;
            precos.edit();
            campo.setValue(ValorReajustado(campo.asFloat(), porcentual));
            precos.post();
            ++alterados;
        }
    }
    // Reached only when every product went through; an exception on the way skips it and the
    // prices stay as they were.
    transacao.commit();
    return alterados;
}

} // namespace sales

using namespace sales;

// The order matters here: the widgets come first because AbrirPrecos fills and hides them, then
// the mode and the hidden product field, then the event handlers, and only then the first opening
// of the two lists.
TFormacaoPreco::TFormacaoPreco(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), produtos_(std::make_unique<db::Dataset>(QStringLiteral("qryRef"))),
      precos_(std::make_unique<db::Dataset>(QStringLiteral("qryPreco"))),
      caracteristicas_(std::make_unique<db::Dataset>(QStringLiteral("qryCaracteristicas"))),
      caracGrupo_(std::make_unique<db::Dataset>(QStringLiteral("qryCaracGrupo"))),
      fonteProdutos_(std::make_unique<db::DataSource>(produtos_.get())), fontePrecos_(std::make_unique<db::DataSource>(precos_.get()))
{
    setObjectName(QStringLiteral("FormacaoPreco"));
    setWindowTitle(QStringLiteral("Formação do preço"));
    // Only the price rows are left out of this loop, since they are the ones edited in the window.
    for (db::Dataset *d : {produtos_.get(), caracteristicas_.get(), caracGrupo_.get()})
        d->setLockType(db::LockType::ReadOnly);
    for (db::Dataset *d : {produtos_.get(), precos_.get(), caracteristicas_.get(), caracGrupo_.get()}) {
        d->setConnection(&ModuloDados->Empresa);
        d->beforeOpen.set([](db::Dataset &x) { ModuloDados->DoBeforeOpen(x); });
    }
    // This statement only answers whether the company has any price characteristic; the one below
    // brings those of a single product.
    caracteristicas_->setSql(QString::fromUtf8("select * from [Características] where [Tabela de preço] <> 'Não usar'"));
    caracGrupo_->setSql(SqlDasCaracteristicasDoProduto());

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtNumref = new QLineEdit(this);
    edtNumref->setObjectName(QStringLiteral("edtNumref"));
    // The upper limit fits an int, so the number typed converts without overflow when the search
    // reads it.
    edtNumref->setValidator(new QIntValidator(0, 999999999, edtNumref));
    edtNumref->setMaximumWidth(100);
    auto *rotulo = new QLabel(QStringLiteral("Produto"), this);
    rotulo->setBuddy(edtNumref);
    topo->addWidget(rotulo);
    topo->addWidget(edtNumref);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(50);
    topo->addWidget(memFiltro, 1);
    btnFiltros = new QPushButton(QStringLiteral("Filtros..."), this);
    btnFiltros->setObjectName(QStringLiteral("btnFiltros"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnFiltros);
    topo->addWidget(btnPesquisar);
    layout->addLayout(topo);

    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Neither pane can be dragged down to nothing, so AbrirPrecos can take a zero size as a panel
    // that has not been shown yet.
    splitter->setChildrenCollapsible(false);
    grdRef = new ui::DatasetGrid(this);
    grdRef->setObjectName(QStringLiteral("grdRef"));
    grdRef->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRef->setUseDatasetFields(false);
    grdRef->setSelected({QStringLiteral("NUMREF\t8\tNúmero"), QStringLiteral("CODREF\t14\tCódigo"), QStringLiteral("IDENT\t30\tIdentificação"),
                         QStringLiteral("TIPREF\t12\tGrupo"), QStringLiteral("FORNECEDOR\t8\tFornecedor")});
    grdRef->setDataSource(fonteProdutos_.get());
    splitter->addWidget(grdRef);

    pnlPreco = new QWidget(this);
    pnlPreco->setObjectName(QStringLiteral("pnlPreco"));
    auto *preco = new QVBoxLayout(pnlPreco);
    preco->setContentsMargins(0, 0, 0, 0);
    // the panel's caption, seen when the product has nothing to price by
    lblPreco = new QLabel(QStringLiteral("Não há característica de preço relacionada a este produto"), pnlPreco);
    lblPreco->setObjectName(QStringLiteral("lblPreco"));
    lblPreco->setAlignment(Qt::AlignCenter);
    lblPreco->hide();
    preco->addWidget(lblPreco, 1);
    grdPreco = new TGradeEdicao(pnlPreco);
    grdPreco->setObjectName(QStringLiteral("grdPreco"));
    grdPreco->setDataSource(fontePrecos_.get());
    preco->addWidget(grdPreco, 1);
    pnlReajuste = new QWidget(pnlPreco);
    pnlReajuste->setObjectName(QStringLiteral("pnlReajuste"));
    auto *reajuste = new QHBoxLayout(pnlReajuste);
    reajuste->setContentsMargins(0, 0, 0, 0);
    memReajuste = new QPlainTextEdit(pnlReajuste);
    memReajuste->setObjectName(QStringLiteral("memReajuste"));
    memReajuste->setReadOnly(true);
    memReajuste->setMaximumHeight(40);
    reajuste->addWidget(memReajuste, 1);
    btnFiltrosReajuste = new QPushButton(QStringLiteral("Filtros..."), pnlReajuste);
    btnFiltrosReajuste->setObjectName(QStringLiteral("btnFiltrosReajuste"));
    btnPesquisarReajuste = new QPushButton(QStringLiteral("Pesquisar"), pnlReajuste);
    btnPesquisarReajuste->setObjectName(QStringLiteral("btnPesquisarReajuste"));
    reajuste->addWidget(btnFiltrosReajuste);
    reajuste->addWidget(btnPesquisarReajuste);
    edtColuna = new QComboBox(pnlReajuste);
    edtColuna->setObjectName(QStringLiteral("edtColuna"));
    reajuste->addWidget(edtColuna);
    reajuste->addWidget(new QLabel(QStringLiteral("em"), pnlReajuste));
    edtPorcentual = new QDoubleSpinBox(pnlReajuste);
    edtPorcentual->setObjectName(QStringLiteral("edtPorcentual"));
    // At -100 the factor is 0, so a positive price can fall to zero but not below; at 10000 the
    // factor is 101.
    edtPorcentual->setRange(-100, 10000);
    edtPorcentual->setDecimals(2);
    reajuste->addWidget(edtPorcentual);
    reajuste->addWidget(new QLabel(QStringLiteral("%"), pnlReajuste));
    btnReajustar = new QPushButton(QStringLiteral("Reajustar"), pnlReajuste);
    btnReajustar->setObjectName(QStringLiteral("btnReajustar"));
    reajuste->addWidget(btnReajustar);
    preco->addWidget(pnlReajuste);
    splitter->addWidget(pnlPreco);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto *rodape = new QHBoxLayout;
    btnNovaColuna = new QPushButton(QStringLiteral("Nova coluna..."), this);
    btnNovaColuna->setObjectName(QStringLiteral("btnNovaColuna"));
    btnRemoverColuna = new QPushButton(QStringLiteral("Remover coluna"), this);
    btnRemoverColuna->setObjectName(QStringLiteral("btnRemoverColuna"));
    rodape->addWidget(btnNovaColuna);
    rodape->addWidget(btnRemoverColuna);
    rodape->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(900, 600);

    // The mode is the company's, not the product's: with any price characteristic the rows are
    // read by characteristic, the first field the hidden product.
    caracteristicas_->open();
    // Read before the first AbrirPrecos and not changed later: a characteristic registered while
    // the window is open counts only in the next window.
    modoCaracteristica_ = !caracteristicas_->isEmpty();
    caracteristicas_->close();
    btnNovaColuna->setVisible(!modoCaracteristica_);
    btnRemoverColuna->setVisible(!modoCaracteristica_);
    if (modoCaracteristica_) {
        grdPreco->setUseDatasetFields(false);
        // The field is created before the rows are opened. It is not required because a new row
        // has no product until the handler below fills it in just before posting.
        db::Field &produto = precos_->addField(QStringLiteral("Produto"), db::FieldType::Integer);
        produto.setVisible(false);
        produto.setRequired(false);
    }

    // a new price row belongs to the product under the cursor
    precos_->beforePost.chain([this](db::Dataset &d) {
        db::Field &produto = d.fieldByName(QStringLiteral("Produto"));
        // Only an empty product is filled in; a row that already has one keeps it, wherever the
        // cursor of the upper list is.
        if (produto.isNull() && produtos_->isActive() && !produtos_->isEmpty())
            produto.setValue(produtos_->fieldByName(QStringLiteral("NUMREF")).value());
    });
    produtos_->afterScroll.chain([this](db::Dataset &) {
        // btnReajustarClick sets percorrendo_ while it walks the list; without this test each step
        // would read a product's price rows.
        if (!percorrendo_)
            AbrirPrecos();
    });
    // nothing is listed until the first search
    produtos_->setSql(SqlDosProdutosDoPreco(QStringLiteral("NUMREF = -1"), {}));
    // The statement matches no product but still gives the list its fields, which the filter
    // dialog is handed before any search.
    produtos_->open();
    AbrirPrecos();

    Memoria.addText(QStringLiteral("memFiltro.Lines"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &s) { memFiltro->setPlainText(s); });
    // While the panel is hidden its size says nothing, so the height remembered earlier is saved
    // again instead of 0. Restoring only stores the value; AbrirPrecos applies it when the panel
    // first appears.
    Memoria.addInteger(QStringLiteral("pnlPreco.Height"),
                       [this] { return pnlPreco->isVisible() && splitter->sizes().value(1) > 0 ? splitter->sizes().value(1) : alturaPreco_; },
                       [this](int altura) { alturaPreco_ = std::max(0, altura); });
    // the price order never outlives the window
    Memoria.addStrings(QStringLiteral("Info.Strings"),
                       [this] { return QStringList{QStringLiteral("OrdemREF=") + OrdemREF, QStringLiteral("OrdemPreco=")}; },
                       [this](const QStringList &info) {
                           // Only the product order is read back: "OrdemREF=CODREF" without its
                           // first 9 characters gives "CODREF". The price order is written empty
                           // and skipped here.
                           for (const QString &linha : info)
                               if (linha.startsWith(QStringLiteral("OrdemREF=")))
                                   OrdemREF = linha.mid(9);
                       });

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnPesquisarClick", [this] {
                // Set before the call, since PesquisarProdutos only remembers the column while
                // this is false.
                pesquisado_ = true;
                PesquisarProdutos(OrdemREF);
            }));
    connect(btnFiltros, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnFiltrosClick", [this] {
                // The dialog works on a copy, so cancelling leaves the filter as it was. Accepting
                // does not search: the list changes at the next search.
                QString filtro = memFiltro->toPlainText();
                TFiltroEdicao dialogo(this, nullptr, filtro, *produtos_);
                if (dialogo.exec() == QDialog::Accepted)
                    memFiltro->setPlainText(filtro);
            }));
    connect(btnFiltrosReajuste, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnFiltrosReajusteClick", [this] {
                // This text is read again at each reading of the price rows and by the
                // readjustment itself, so it takes effect at whichever comes first.
                QString filtro = memReajuste->toPlainText();
                TFiltroEdicao dialogo(this, nullptr, filtro, *precos_);
                if (dialogo.exec() == QDialog::Accepted)
                    memReajuste->setPlainText(filtro);
            }));
    connect(btnPesquisarReajuste, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnPesquisarReajusteClick", [this] { PesquisarReajuste(); }));
    connect(btnReajustar, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnReajustarClick", [this] { btnReajustarClick(); }));
    connect(btnNovaColuna, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnNovaColunaClick", [this] { NovaColuna(); }));
    connect(btnRemoverColuna, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnRemoverColunaClick", [this] { RemoverColuna(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(grdRef, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        Protegido(this, QStringLiteral("TFormacaoPreco::grdRefTitleClick"), [this, f] {
            if (f)
                PesquisarProdutos(f->fieldName());
        })();
    });
    // Unlike in the product list, a click that brings no field is passed on: OrdenarPrecos takes
    // it as a request for no order.
    connect(grdPreco, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        Protegido(this, QStringLiteral("TFormacaoPreco::grdPrecoTitleClick"), [this, f] { OrdenarPrecos(f); })();
    });
    InicializarCustomizacao();
}

TFormacaoPreco::~TFormacaoPreco()
{
    // The data sources are members and are destroyed before the base class deletes the child
    // grids, so the grids must let go of them here.
    grdRef->setDataSource(nullptr);
    grdPreco->setDataSource(nullptr);
}

QString TFormacaoPreco::CondicaoDoReajuste() const
{
    // The filter is translated with the price dataset's own fields, which is why AbrirPrecos asks
    // for the condition only while that dataset is open. A blank text means no condition, not an
    // empty filter.
    const QString filtro = memReajuste->toPlainText();
    return filtro.trimmed().isEmpty() ? QString() : MontarFiltroSQL(filtro, *precos_);
}

bool TFormacaoPreco::MontarColunasDoPreco(int produto)
{
    // Has to run while the price dataset is closed, because it changes that dataset's fields. The
    // characteristics stay open afterwards: ValidarVariavel needs them while the operator edits.
    caracGrupo_->close();
    caracGrupo_->paramByName(QStringLiteral("NUMREF")).setValue(produto);
    caracGrupo_->open();
    TAgregarCampos::TOpcoes opcoes;
    opcoes.Validacao = [this](db::Field &campo) { ValidarVariavel(campo); };
    // from scratch: the previous product's columns go, the product field stays
    TAgregarCampos::AgregarCaracteristicasNoGrid(*caracGrupo_, *precos_, *grdPreco, 0, QStringLiteral("Tabela de preço"), opcoes);
    TAgregarCampos::RetirarCaracteristicasSemColuna(*precos_, *grdPreco);
    return !caracGrupo_->isEmpty();
}

void TFormacaoPreco::GravarPrecoPendente()
{
    // what was typed in a row is kept, as a row change keeps it, before the rows are read again;
    // one the server refuses was shown and is given up, so it cannot reach another product
    if (!grdPreco->GravarAntesDeMudar() && precos_->isEditing())
        precos_->cancel();
}

void TFormacaoPreco::AbrirPrecos()
{
    GravarPrecoPendente();
    // Without a product under the cursor the statement still runs, with -1, so that the grid and
    // the column list have fields to show.
    const int produto = produtos_->isActive() && !produtos_->isEmpty() ? produtos_->fieldByName(QStringLiteral("NUMREF")).asInteger() : -1;
    // Taken before the close below, because the filter needs the open dataset. On the first call,
    // from the constructor, the rows are not open yet and there is no condition.
    const QString condicao = precos_->isActive() ? CondicaoDoReajuste() : QString();
    precos_->close();
    precos_->setSql(QStringLiteral("select * from [Preço] where Produto=:NUMREF") + (condicao.isEmpty() ? QString() : QStringLiteral(" and ") + condicao) +
                    (OrdemPreco.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + QuotarIdentificador(OrdemPreco)));
    precos_->paramByName(QStringLiteral("NUMREF")).setValue(produto);
    // The empty list opened by the constructor does not count: columns are built by characteristic
    // only after a search and for a real product number.
    const bool porCaracteristica = modoCaracteristica_ && produtosCarregados_ && produto > 0;
    const bool semCaracteristica = porCaracteristica && !MontarColunasDoPreco(produto);
    precos_->open();
    // In table mode the product column comes from the table itself and appears only on opening, so
    // it is hidden and made optional here each time.
    if (db::Field *p = precos_->findField(QStringLiteral("Produto"))) {
        p->setVisible(false);
        p->setRequired(false);
    }
    if (porCaracteristica && !semCaracteristica) {
        // the price itself follows the characteristics it is kept by
        for (int i = 0; i < precos_->fieldCount(); ++i) {
            // Fields made for the window in advance are persistent and already have their columns;
            // what is left and numeric is the price, put after the last column.
            const db::Field &f = precos_->field(i);
            if (!f.isPersistent() && (f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Currency || f.dataType() == db::FieldType::BCD))
                grdPreco->insertSelected(grdPreco->selected().size(), f.fieldName() + QStringLiteral("\t12\t") + f.displayLabel());
        }
    }
    // The list is rebuilt from the fields just opened and the former choice is put back. If that
    // column is gone, the first one stays selected.
    const QString coluna = edtColuna->currentText();
    edtColuna->clear();
    for (int i = 0; i < precos_->fieldCount(); ++i) {
        const db::Field &f = precos_->field(i);
        // Integer and text columns are not offered, and neither the key nor the product number can
        // be picked for readjusting, whatever their type.
        if ((f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Currency || f.dataType() == db::FieldType::BCD)
            && f.fieldName() != u"Produto" && f.fieldName() != u"ID")
            edtColuna->addItem(f.fieldName());
    }
    if (!coluna.isEmpty())
        edtColuna->setCurrentText(coluna);
    pnlPreco->setVisible(produtosCarregados_);
    if (produtosCarregados_ && splitter->sizes().value(1) <= 0) {
        // hidden until the first search, the panel had no height of its own
        const int total = std::max(2, splitter->height());
        // The remembered height is used only if it leaves room for the list: of 500, a remembered
        // 200 gives 300 and 200, while 600 or none gives 250 and 250.
        const int altura = alturaPreco_ > 0 && alturaPreco_ < total ? alturaPreco_ : total / 2;
        splitter->setSizes({total - altura, altura});
    }
    // The message takes the place of both the grid and the readjustment bar, so a product without
    // characteristics offers nothing to edit.
    lblPreco->setVisible(semCaracteristica);
    grdPreco->setVisible(!semCaracteristica);
    pnlReajuste->setVisible(!semCaracteristica);
    MostrarOrdens();
}

void TFormacaoPreco::MostrarOrdens()
{
    const QColor sombra = palette().color(QPalette::Dark);
    // An order remembered before the first search is not marked, because the list on screen does
    // not follow it yet.
    grdRef->datasetModel()->setHighlightedTitle(pesquisado_ ? OrdemREF : QString(), sombra);
    grdPreco->datasetModel()->setHighlightedTitle(OrdemPreco, sombra);
}

void TFormacaoPreco::PesquisarProdutos(const QString &ordem)
{
    if (!pesquisado_) {
        // before the first search a title only remembers its column
        OrdemREF = ordem;
        return;
    }
    TAmpulheta ampulheta;
    // Built while the list is still open, since the filter needs its fields; if this throws, the
    // former list stays on screen.
    QString condicao = memFiltro->toPlainText().trimmed().isEmpty() ? QString() : MontarFiltroSQL(memFiltro->toPlainText(), *produtos_);
    const int numero = edtNumref->text().trimmed().toInt();
    // The parentheses keep an "or" in the filter from escaping the number: "A or B" with 12
    // becomes "((A or B) and NUMREF=12)". An empty or zero number adds nothing.
    if (numero > 0)
        condicao = condicao.isEmpty() ? QStringLiteral("(NUMREF=%1)").arg(numero) : QStringLiteral("((%1) and NUMREF=%2)").arg(condicao).arg(numero);
    const QString sql = SqlDosProdutosDoPreco(condicao, ordem);
    produtos_->close();
    produtos_->setSql(sql);
    // AbrirPrecos shows the price panel and builds columns by characteristic only with this set,
    // so it comes before the opening, which may move the cursor and call it.
    produtosCarregados_ = true;
    produtos_->open();
    // Remembered only once the list has opened, so an order the server refused is not kept.
    OrdemREF = ordem;
    AbrirPrecos();
}

// Nothing is passed on because AbrirPrecos reads the filter text itself.
void TFormacaoPreco::PesquisarReajuste() { AbrirPrecos(); }

// The field is used only when OrdemDosPrecos gives a clause, which it does not for null. A click
// on no field or on a memo therefore clears the former order.
void TFormacaoPreco::OrdenarPrecos(const db::Field *campo)
{
    TAmpulheta ampulheta;
    // a memo orders nothing and is not remembered as the order
    OrdemPreco = OrdemDosPrecos(campo).isEmpty() ? QString() : campo->fieldName();
    AbrirPrecos();
}

// Runs through the validation option set in MontarColunasDoPreco, against the characteristics that
// method left open and the product under the cursor.
void TFormacaoPreco::ValidarVariavel(db::Field &campo)
{
    TAgregarCampos::ValidarCaracteristica(campo, *caracGrupo_, *precos_, QStringLiteral("Preco"), produtos_.get(), QStringLiteral("Produto"));
}

bool TFormacaoPreco::NovaColuna()
{
    // Here the columns come from the characteristics, not from the table's layout, so the request
    // is turned down even if it does not come from the hidden button.
    if (modoCaracteristica_)
        return false;
    TPedeNovaColuna dialogo(this);
    if (!dialogo.AcrescentarColuna(*precos_))
        return false;
    AbrirPrecos();
    return true;
}

bool TFormacaoPreco::RemoverColuna()
{
    if (modoCaracteristica_)
        return false;
    // neither the row's key nor its product is offered, nor the branch the entry summary reads
    int primeiro = 1;
    // Columns are offered from the one after the later of the two: with ID at 0 and Produto at 2,
    // the start goes from 1 to max(1, 1) and then to max(1, 3) = 3. If neither is found it stays
    // at 1.
    for (const char *nome : {"ID", "Produto"})
        if (db::Field *f = precos_->findField(QString::fromLatin1(nome)))
            for (int i = 0; i < precos_->fieldCount(); ++i)
                if (&precos_->field(i) == f)
                    primeiro = std::max(primeiro, i + 1);
    TPedeNovaColuna dialogo(this);
    if (!dialogo.RemoverColuna(*precos_, primeiro, {QStringLiteral("Filial")}))
        return false;
    // The dropped column may be the one ordering the rows, and a statement naming it would fail in
    // AbrirPrecos.
    OrdemPreco.clear();
    AbrirPrecos();
    return true;
}

// Every product in the upper list is affected, not just the selected one. An answer other than yes
// returns false before anything is saved or changed.
bool TFormacaoPreco::btnReajustarClick()
{
    const QString coluna = edtColuna->currentText();
    if (Perguntar(QStringLiteral("Toda a coluna '%1' listada no quadro de baixo de todos os produtos listados no quadro superior serão "
                                 "alterados e não poderão ser recuperados, continuar ?")
                      .arg(coluna),
                  4 | 0x100)
        != rpSim)
        return false;
    TAmpulheta ampulheta;
    // A price still being typed is saved first, so the run readjusts the new value instead of the
    // one it replaces.
    GravarPrecoPendente();
    // back on the price row the operator was on, whatever the run did
    db::Field *id = precos_->findField(QStringLiteral("ID"));
    // The ID's value is copied, not the field, because the rows are closed and opened again before
    // it is used.
    const QVariant linha = id && !precos_->isEmpty() ? id->value() : QVariant();
    QList<int> produtos;
    const db::Bookmark aqui = produtos_->bookmark();
    produtos_->disableControls();
    {
        // the walk reads numbers only: no product's rows are read on the way
        TValorTemporario<bool> guarda(percorrendo_, true);
        // The numbers are gathered before any price is written. The cursor also goes back to its
        // product inside this block, so that the return does not read price rows either.
        for (produtos_->first(); !produtos_->eof(); produtos_->next())
            produtos << produtos_->fieldByName(QStringLiteral("NUMREF")).asInteger();
        if (produtos_->bookmarkValid(aqui))
            produtos_->gotoBookmark(aqui);
    }
    produtos_->enableControls();
    // Shared by success and failure. The run wrote through another dataset, so the rows on screen
    // must be read again before the cursor can go back to the remembered one.
    const auto voltar = [&] {
        AbrirPrecos();
        if (linha.isValid() && !linha.isNull())
            precos_->locate(QStringLiteral("ID"), linha);
    };
    try {
        // The filter is translated once, while the window's rows are still open, and the same
        // condition then limits the rows of each product.
        ReajustarPrecos(produtos, coluna, edtPorcentual->value(), CondicaoDoReajuste());
    } catch (...) {
        // The window is put back in order before the error goes on to the caller, who then sees
        // the prices as the database has them.
        voltar();
        throw;
    }
    voltar();
    return true;
}

namespace sales {

void RegistrarFormacaoPreco()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::immTabelaFormacaoPreco, [](const TPedidoDoMenu &p) {
                                                          // The window is created when the menu item is
                                                          // chosen, not at registration, and receives the
                                                          // requester that came with that choice.
                                                          MostrarForm(new TFormacaoPreco(ui::mainWindow(), p.Solicitante()));
                                                      }}});
}

} // namespace sales
