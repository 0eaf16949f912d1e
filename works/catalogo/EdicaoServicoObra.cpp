/*
 * Edits one service of the catalogue together with the inputs it is composed of. TabelaEdicao
 * holds the service and qryItensServico its items, which follow the current service through the
 * master source. Product data shown beside each item comes from lookup fields over a product list
 * and is not part of the item. CriarCopia fills the same two datasets that typing does, so a copy
 * stays an ordinary unsaved record. The constructor sets up connections, SQL, fields and events
 * first and opens the datasets near its end, which the order of its steps must keep.
 */
#include "works/catalogo/EdicaoServicoObra.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Builds the controls and binds them to the datasets. Without ModuloDados no connection is set
// here, and the unit, product and item queries stay closed.
TEdicaoServicoObra::TEdicaoServicoObra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoServicoObra"));
    setWindowTitle(QString::fromUtf8("Composição de preço unitário: Edição"));
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryItensServico.setConnection(&ModuloDados->Empresa);
        stpBuscaNumeracao.setConnection(&ModuloDados->Empresa);
    }
    auto *g = new QGridLayout;
    const auto rotulo = [this, g](const QString &texto, QWidget *campo, int linha) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        g->addWidget(l, linha, 0);
        g->addWidget(campo, linha, 1);
    };
    edtNumero = new TDBChave(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->DefinirDataSource(&dtsTabelaEdicao);
    edtNumero->SearchField = QString::fromUtf8("Número");
    // a number typed stays; an empty one is numbered at the save
    edtNumero->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNumero->setMaximumWidth(100);
    rotulo(QString::fromUtf8("Número"), edtNumero, 0);
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QString::fromUtf8("Descrição"));
    rotulo(QString::fromUtf8("Descrição"), edtDescricao, 1);
    edtUnidade = new TDBEdicao(this, QStringLiteral("edtUnidade"), &dtsTabelaEdicao, QStringLiteral("Unidade"));
    edtUnidade->setMaximumWidth(80);
    edtUnidade->MenuLookup = QStringLiteral("imUnidadeConsulta");
    edtUnidade->MenuInsert = QStringLiteral("imUnidadeEdicao");
    qryUnidades.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        qryUnidades.setConnection(&ModuloDados->Empresa);
    qryUnidades.setSql(QStringLiteral("select DESCRICAO, CODIGO from UNIDADE order by DESCRICAO"));
    cbxUnidade = new TDBEdicaoPesquisa(this);
    cbxUnidade->setObjectName(QStringLiteral("cbxUnidade"));
    cbxUnidade->DefinirDataSource(&dtsTabelaEdicao);
    cbxUnidade->DefinirDataField(QStringLiteral("Unidade"));
    cbxUnidade->DefinirLookupTable(&qryUnidades);
    cbxUnidade->LookupField = QStringLiteral("CODIGO");
    cbxUnidade->Selected = {QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODIGO\t3\tCódigo")};
    cbxUnidade->CanBeBlank = true;
    cbxUnidade->MenuLookup = QStringLiteral("imUnidadeConsulta");
    cbxUnidade->MenuInsert = QStringLiteral("imUnidadeEdicao");
    // The short edit and the combo are bound to the same Unidade field, so the unit can be typed
    // as a code or picked by its description.
    edtUnidade->DefinirLinkCombo(cbxUnidade);
    auto *unidade = new QWidget(this);
    auto *lu = new QHBoxLayout(unidade);
    lu->setContentsMargins(0, 0, 0, 0);
    lu->addWidget(edtUnidade);
    lu->addWidget(cbxUnidade, 1);
    g->addWidget(unidade, 2, 1);
    auto *rotuloDaUnidade = new QLabel(QStringLiteral("Unidade"), this);
    rotuloDaUnidade->setBuddy(edtUnidade);
    g->addWidget(rotuloDaUnidade, 2, 0);
    AreaCliente()->addLayout(g);
    AreaCliente()->addWidget(new QLabel(QStringLiteral("Insumos"), this));

    qryItensServico.setTag(0);
    // With batch locking a posted item is held locally until the batch is sent. That lets items be
    // entered while their service is still new and has no number.
    qryItensServico.setLockType(db::LockType::BatchOptimistic);
    qryItensServico.setSql(QStringList{QString::fromUtf8("select * from [ItensServiço]"), QString::fromUtf8("where [Serviço]=:Número"),
                                       QStringLiteral("order by Identificador")});
    // Supplies :Número from the current service, so the parameter's name must stay equal to the
    // master's field name.
    qryItensServico.setMasterSource(&dtsTabelaEdicao);
    // every product may be an input; the works price it by its kind
    const QString produtos = QStringLiteral("select NUMREF as Numref, CODREF as Codref, IDENT as Ident, Unidade from REF ");
    // Two lists over the same products, differing only in order, so that each combo opens sorted
    // by what it searches. The one by code also feeds the lookup fields below.
    for (auto [lista, ordem] : {std::pair{&qryInsumosPorCodigo, "order by CODREF"}, std::pair{&qryInsumosPorDescricao, "order by IDENT"}}) {
        lista->setLockType(db::LockType::ReadOnly);
        if (ModuloDados)
            lista->setConnection(&ModuloDados->Empresa);
        lista->setSql(produtos + QString::fromLatin1(ordem));
    }
    // Each field takes the item's Material, finds the product with that Numref and shows one of
    // its columns. An item with Material 12 thus shows the code, description and unit of product
    // 12.
    for (auto [campo, resultado, tamanho] : {std::tuple{"Codref", "Codref", 15}, std::tuple{"DescricaoDoInsumo", "Ident", 45}, std::tuple{"UnidadeDoInsumo", "Unidade", 3}}) {
        db::Field &f = qryItensServico.addField(QString::fromUtf8(campo), db::FieldType::String, tamanho);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QStringLiteral("Material");
        f.lookupDataset = &qryInsumosPorCodigo;
        f.lookupKeyFields = QStringLiteral("Numref");
        f.lookupResultField = QString::fromUtf8(resultado);
    }
    // the new service's number comes at its save, which fills its items' link
    qryItensServico.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QString::fromUtf8("Serviço")))
            f->setRequired(false);
    });
    // Links a new item to the service on screen. For a service not yet numbered there is no number
    // to copy, which is why Serviço is made not required above.
    qryItensServico.onNewRecord.set([this](db::Dataset &d) {
        d.fieldByName(QString::fromUtf8("Serviço")).setValue(TabelaEdicao.fieldByName(QString::fromUtf8("Número")).value());
    });
    // Throwing here stops the post, so an item without a product never enters the batch. An empty
    // quantity or factor is let through.
    qryItensServico.beforePost.set([](db::Dataset &d) {
        if (d.fieldByName(QStringLiteral("Material")).value().isNull())
            throw EErro(QString::fromUtf8("O insumo deve ser informado"));
    });
    AdicionarComponente(dtsItensServico);
    AdicionarComponente(qryItensServico);
    grdInsumos = new TGradeEdicao(this);
    grdInsumos->setObjectName(QStringLiteral("grdInsumos"));
    // Each entry gives field, width and title separated by tabs. Codref, DescricaoDoInsumo and
    // UnidadeDoInsumo are the lookup fields added above, and their names must match.
    grdInsumos->setSelected({QString::fromUtf8("Material\t6\tNúmero"), QString::fromUtf8("Codref\t10\tCódigo"),
                             QString::fromUtf8("DescricaoDoInsumo\t37\tDescrição"), QStringLiteral("UnidadeDoInsumo\t9\tUnd\tT"),
                             QStringLiteral("FatorProdutivo\t10\tFator produtivo"), QStringLiteral("Qtde\t11\tQtde")});
    // the input typed by its number, or picked by its code or its description
    const auto insumo = [this](TDBEdicaoPesquisa *&c, const char *nome, db::Dataset &lista, const QStringList &colunas) {
        c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        // The combo is not part of the window's layout; it serves as an editor inside the grid, so
        // it starts hidden.
        c->hide();
        c->DefinirDataSource(&dtsItensServico);
        c->DefinirDataField(QStringLiteral("Material"));
        c->LookupField = QStringLiteral("Numref");
        c->Selected = colunas;
        c->CanBeBlank = true;
        c->MenuLookup = QStringLiteral("imcProdutoConsulta");
        c->MenuInsert = QStringLiteral("imcProdutoEdicao");
        c->DefinirLookupTable(&lista);
    };
    insumo(cbxCodref, "cbxCodref", qryInsumosPorCodigo,
           {QString::fromUtf8("Codref\t15\tCódigo"), QString::fromUtf8("Ident\t45\tDescrição"), QString::fromUtf8("Numref\t8\tNúmero"), QStringLiteral("Unidade\t3\tUnd")});
    insumo(cbxDescricao, "cbxDescricao", qryInsumosPorDescricao,
           {QString::fromUtf8("Ident\t45\tDescrição"), QString::fromUtf8("Codref\t15\tCódigo"), QString::fromUtf8("Numref\t8\tNúmero"), QStringLiteral("Unidade\t3\tUnd")});
    // The third part of each entry is the object name given to the combo, so renaming one means
    // changing both. Both combos write Material, and the lookup columns then follow the chosen
    // product.
    grdInsumos->setControlType({QStringLiteral("Codref;CustomEdit;cbxCodref;F"), QStringLiteral("DescricaoDoInsumo;CustomEdit;cbxDescricao;F")});
    grdInsumos->setDataSource(&dtsItensServico);
    AreaCliente()->addWidget(grdInsumos, 1);
    lblCriar = new QLabel(QString::fromUtf8("<a href=\"#\">Criar um novo serviço cópia deste</a>"), this);
    lblCriar->setObjectName(QStringLiteral("lblCriar"));
    connect(lblCriar, &QLabel::linkActivated, this, Protegido(this, QStringLiteral("TEdicaoServicoObra::lblCriarClick"), [this] { CriarCopia(); }));
    AreaCliente()->addWidget(lblCriar);
    resize(720, 460);

    TabelaEdicao.setSql(QStringList{QString::fromUtf8("select * from [Serviço]"), QString::fromUtf8("where [Número]=:CHAVE")});
    stpBuscaNumeracao.setProcedureName(QStringLiteral("PrxNumServicoObra;1"));
    CarregarControlesDados(this);
    TabelaEdicao.open();
    if (ModuloDados) {
        // The product lists open before the items, so that the lookup fields have rows to search
        // when the items load.
        qryUnidades.open();
        cbxUnidade->CarregarLista();
        qryInsumosPorCodigo.open();
        qryInsumosPorDescricao.open();
        qryItensServico.open();
    }
    Inicializar();
    btnOK->hide();
    edtNumero->setFocus();
}

// Mode 2 shows the delete button and any other mode hides it.
void TEdicaoServicoObra::DefinirModo(int modo)
{
    Modo = modo;
    // the purchase desk's entry offers no deletion
    btnExcluir->setVisible(modo == 2);
    AtualizarControles();
}

// The copy link needs a stored service: no changes waiting to be applied, not a record being
// inserted, and a number above 0. CriarCopia reads from the database, so pending edits would be
// left out of the copy.
void TEdicaoServicoObra::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    if (lblCriar && TabelaEdicao.isActive())
        lblCriar->setEnabled(!btnAplicar->isEnabled() && TabelaEdicao.state() != db::DatasetState::Insert
                             && TabelaEdicao.fieldByName(QString::fromUtf8("Número")).value().toInt() > 0);
}

// Starts a new service with the description, unit and items of the current one. The number is not
// copied and nothing is saved here, so the user can still change or abandon the copy.
void TEdicaoServicoObra::CriarCopia()
{
    TAmpulheta ampulheta;
    // Taken before AbrirNovoregistro, after which TabelaEdicao no longer stands on the service
    // being copied.
    const int origem = TabelaEdicao.fieldByName(QString::fromUtf8("Número")).value().toInt();
    if (origem <= 0)
        return;
    db::Dataset s(QStringLiteral("qryCopiaDoServico"));
    s.setLockType(db::LockType::ReadOnly);
    s.setConnection(TabelaEdicao.connection());
    // The join returns one row per item, with the description and unit repeated on each: a service
    // with three items gives three rows. The fields are read by position below, so the order of
    // the select list matters.
    s.setSql(QString::fromUtf8("select s.[Descrição], s.Unidade, i.Material, i.Qtde, i.FatorProdutivo from [Serviço] s "
                               "join [ItensServiço] i on i.[Serviço] = s.[Número] where s.[Número] = :N order by i.Identificador"));
    s.paramByName(QStringLiteral("N")).setValue(origem);
    s.open();
    AbrirNovoregistro();
    // a service without items copies nothing, not its description either
    if (s.eof())
        return;
    TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(s.field(0).value());
    TabelaEdicao.fieldByName(QStringLiteral("Unidade")).setValue(s.field(1).value());
    // Keeps the grid from following every append; the matching enableControls comes after the loop
    // and the return to the first item.
    qryItensServico.disableControls();
    for (; !s.eof(); s.next()) {
        // append runs onNewRecord and post runs beforePost, so a copied item passes the same rules
        // as a typed one, including the need for a Material.
        qryItensServico.append();
        qryItensServico.fieldByName(QStringLiteral("Material")).setValue(s.field(2).value());
        // A null quantity or factor is not assigned, which leaves whatever the new record starts
        // with.
        if (!s.field(3).value().isNull())
            qryItensServico.fieldByName(QStringLiteral("Qtde")).setValue(s.field(3).value());
        if (!s.field(4).value().isNull())
            qryItensServico.fieldByName(QStringLiteral("FatorProdutivo")).setValue(s.field(4).value());
        qryItensServico.post();
    }
    qryItensServico.first();
    qryItensServico.enableControls();
    edtDescricao->setFocus();
}

// The menu item's name picks the mode: a name starting with "imc" gives mode 2 and any other gives
// mode 1. The mode is set before the window is shown, so the delete button is right from the
// start.
void AbrirEdicaoServicoObra(std::unique_ptr<TSolicitante> solicitante, const QString &item)
{
    auto *janela = new TEdicaoServicoObra(ui::mainWindow(), std::move(solicitante));
    janela->DefinirModo(item.startsWith(QStringLiteral("imc")) ? 2 : 1);
    MostrarForm(janela);
}
