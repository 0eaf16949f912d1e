/*
 * Maintains the freight prices in the table Frete, keyed by client, origin, destination, vehicle
 * type and category. The "Inclusão" page enters one price through TabelaEdicao and the base
 * class's save, while the "Alteração" page edits a client's prices in a grid over qryAltera, which
 * writes each row as it is posted. Before a save, null text keys become empty strings; after an
 * inclusion the client is remembered for the next record and the value lists are read again.
 * Changing pages refreshes both the controls and those lists.
 */
#include "CTE/frete/precos/EdicaoFrete.h"

#include "CTE/frete/ConsultasDoFrete.h"
#include "CTE/frete/Maiusculas_p.h"
#include "CTE/frete/precos/PaginaDeAlteracao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {
// the key's text columns hold '' for "none", so an empty category is a key like any other
const char *const kChavesDeTexto[] = {"Origem", "Destino", "TipoVeículo", "Categoria"};
}

// Builds both pages first, then sets up the queries, and opens them last, once the controls and
// event handlers they feed are in place.
TEdicaoFrete::TEdicaoFrete(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoFrete"));
    setWindowTitle(QString::fromUtf8("Frete: Edição"));
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryAltera.setConnection(&ModuloDados->Empresa);
        qryDescricoes.setConnection(&ModuloDados->Empresa);
    }
    btnOK->hide();
    btnExcluir->hide();

    pgcFrete = new QTabWidget(this);
    pgcFrete->setObjectName(QStringLiteral("pgcFrete"));
    auto *inclusao = new QWidget(pgcFrete);
    inclusao->setObjectName(QStringLiteral("tbsInclusao"));
    auto *g = new QGridLayout(inclusao);
    // Creates a bound edit with its label on one grid row and stores it in the member passed by
    // reference, so each call names both the member and its column.
    const auto campo = [this, inclusao, g](TDBEdicao *&e, const char *nome, const QString &coluna, const QString &rotulo, int linha) {
        e = new TDBEdicao(inclusao, QString::fromLatin1(nome), &dtsTabelaEdicao, coluna);
        auto *l = new QLabel(rotulo, inclusao);
        l->setBuddy(e);
        g->addWidget(l, linha, 0);
        g->addWidget(e, linha, 1);
        return e;
    };
    campo(edtCliente, "edtCliente", QStringLiteral("Cliente"), QStringLiteral("Cliente"), 0);
    edtCliente->setMaximumWidth(90);
    cbxCliente = frete::ListaDoCodigo(edtCliente, frete::ConsultaCompartilhada(&TMDConsultas::qryCliente), QStringLiteral("Numcad"),
                                      frete::ColunasDoCliente());
    g->addWidget(cbxCliente, 0, 2);
    // a value typed that no row has yet is taken as typed; the lists offer what is there
    const auto lista = [this, inclusao, g](TwwDBComboBox *&c, const char *nome, const QString &coluna, const QString &rotulo, int linha) {
        c = new TwwDBComboBox(inclusao);
        c->setObjectName(QString::fromLatin1(nome));
        c->DefinirDataField(coluna);
        c->DefinirDataSource(&dtsTabelaEdicao);
        // Typed values are held to 30 characters; the list accepts free text, so this limit is the
        // only one set on it here.
        c->lineEdit()->setMaxLength(30);
        auto *l = new QLabel(rotulo, inclusao);
        l->setBuddy(c);
        g->addWidget(l, linha, 0);
        g->addWidget(c, linha, 1, 1, 2);
    };
    lista(cbxOrigem, "cbxOrigem", QStringLiteral("Origem"), QStringLiteral("Origem"), 1);
    lista(cbxDestino, "cbxDestino", QStringLiteral("Destino"), QStringLiteral("Destino"), 2);
    lista(cbxVeiculo, "cbxVeiculo", QString::fromUtf8("TipoVeículo"), QString::fromUtf8("Tipo do veículo"), 3);
    campo(edtCategoria, "edtCategoria", QStringLiteral("Categoria"), QStringLiteral("Categoria"), 4);
    edtCategoria->setValidator(new frete::TMaiusculasDoFrete(edtCategoria));
    edtCategoria->setMaximumWidth(90);
    // The same category dataset feeds the lookup on this page and the one in the grid's cell.
    db::Dataset *categorias = frete::ConsultaCompartilhada(&TMDConsultas::qryCategoria);
    cbxCategoria = frete::ListaDoCodigo(edtCategoria, categorias, QStringLiteral("CONTAEV"), frete::ColunasDaCategoria());
    g->addWidget(cbxCategoria, 4, 2);
    g->setColumnStretch(2, 1);
    campo(edtValorFrete, "edtValorFrete", QStringLiteral("ValorFrete"), QStringLiteral("Valor do frete"), 5);
    campo(edtAdValoren, "edtAdValoren", QStringLiteral("AdValoren"), QStringLiteral("% Ad Valoren"), 6);
    g->setRowStretch(7, 1);
    pgcFrete->addTab(inclusao, QString::fromUtf8("Inclusão"));

    auto *alteracao = new QWidget(pgcFrete);
    alteracao->setObjectName(QStringLiteral("tbsAlteracao"));
    auto *v = new QVBoxLayout(alteracao);
    dbgAltera = new TGradeEdicao(alteracao);
    dbgAltera->setObjectName(QStringLiteral("dbgAltera"));
    dbgAltera->setSelected({QStringLiteral("Origem\t20\tOrigem"), QStringLiteral("Destino\t20\tDestino"), QString::fromUtf8("TipoVeículo\t15\tVeículo"),
                            QStringLiteral("Categoria\t8\tCategoria"), QString::fromUtf8("DescCategoria\t25\tDescrição\tT"),
                            QStringLiteral("ValorFrete\t10\tValor do frete"), QStringLiteral("AdValoren\t8\t% Ad Valoren")});
    // the cells of origin, destination and vehicle drop the values already typed, and take a
    // new one as typed; the category's cell is its code picked by name
    const auto celula = [alteracao](TwwDBComboBox *&c, const char *nome, const QString &campo) {
        // Created hidden and outside any layout, because the grid brings it up over the cell being
        // edited. The grid finds it by object name, so the name must match the one given in
        // setControlType.
        c = new TwwDBComboBox(alteracao);
        c->setObjectName(QString::fromLatin1(nome));
        c->hide();
        c->DefinirDataField(campo);
    };
    celula(cbxOrigemAltera, "cbxOrigemAltera", QStringLiteral("Origem"));
    celula(cbxDestinoAltera, "cbxDestinoAltera", QStringLiteral("Destino"));
    celula(cbxVeiculoAltera, "cbxVeiculoAltera", QString::fromUtf8("TipoVeículo"));
    // The cells follow qryAltera through dtsAltera, not the record being included, although both
    // sets of lists offer the same values.
    for (TwwDBComboBox *c : {cbxOrigemAltera, cbxDestinoAltera, cbxVeiculoAltera})
        c->DefinirDataSource(&dtsAltera);
    cbxCategoriaAltera = frete::ListaLigada(alteracao, QStringLiteral("cbxCategoriaAltera"), &dtsAltera, QStringLiteral("Categoria"), categorias,
                                            QStringLiteral("CONTAEV"),
                                            {QStringLiteral("CONTAEV\t20\tCategoria"), QString::fromUtf8("DESCEVENTO\t40\tDescrição")});
    cbxCategoriaAltera->hide();
    dbgAltera->setControlType({QStringLiteral("Origem;CustomEdit;cbxOrigemAltera;F"), QStringLiteral("Destino;CustomEdit;cbxDestinoAltera;F"),
                               QString::fromUtf8("TipoVeículo;CustomEdit;cbxVeiculoAltera;F"),
                               QStringLiteral("Categoria;CustomEdit;cbxCategoriaAltera;F")});
    dbgAltera->setDataSource(&dtsAltera);
    v->addWidget(dbgAltera);
    pgcFrete->addTab(alteracao, QString::fromUtf8("Alteração"));
    AreaCliente()->addWidget(pgcFrete, 1);
    resize(620, 400);

    // the client's prices, written one row at a time; not a detail of the record's save
    qryAltera.setLockType(db::LockType::BatchOptimistic);
    // The five key columns are selected along with the two values, so a row can be identified when
    // it is written. The :CLIENTE parameter is the one named in AtualizarControles.
    qryAltera.setSql(QString::fromUtf8("select f.Cliente, f.Origem, f.Destino, f.[TipoVeículo], f.Categoria, f.ValorFrete, f.AdValoren "
                                       "from Frete f where f.Cliente = :CLIENTE order by f.Origem, f.Destino, f.[TipoVeículo], f.Categoria"));
    qryAltera.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
    // every category's name, an inactive one's too, so a category changed in the grid shows its
    // name at once
    qryDescricoes.setLockType(db::LockType::ReadOnly);
    qryDescricoes.setSql(QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO"));
    {
        // DescCategoria is a lookup, not a column of the select: its text is the DESCEVENTO of the
        // EVENTO row whose CONTAEV equals the row's Categoria. It is therefore display only and
        // has no part in what is written to Frete.
        db::Field &f = qryAltera.addField(QStringLiteral("DescCategoria"), db::FieldType::String, 60);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QStringLiteral("Categoria");
        f.lookupDataset = &qryDescricoes;
        f.lookupKeyFields = QStringLiteral("CONTAEV");
        f.lookupResultField = QStringLiteral("DESCEVENTO");
    }
    // In batch mode a post stays in memory, so the updates are applied right after it; without
    // this an edited price would look saved in the grid and never reach the table.
    qryAltera.afterPost.chain([](db::Dataset &d) { d.applyUpdates(); });
    // A deletion is cached in the same way and needs its own applyUpdates.
    qryAltera.afterDelete.chain([](db::Dataset &d) { d.applyUpdates(); });
    // no new rows here: a price is entered on "Inclusão"
    qryAltera.beforeInsert.chain([](db::Dataset &) { throw EAbort(); });

    // The keys are compared with "=", which never matches NULL in SQL. A row saved with a null
    // category could not be found again by its key, which is why AntesDeGravarRegistro replaces
    // nulls.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Frete"),
                                    QString::fromUtf8("where Cliente=:CHAVE1 and Origem=:CHAVE2 and Destino=:CHAVE3 and [TipoVeículo]=:CHAVE4 "
                                                      "and Categoria=:CHAVE5")});
    TabelaEdicao.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *c = d.findField(QStringLiteral("Cliente")))
            c->setRequired(false);
    });
    // findChildren goes down into the tab pages, so this reaches every edit built above. A control
    // created after these loops would miss its Loaded call.
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    for (TDBEdicaoPesquisa *c : findChildren<TDBEdicaoPesquisa *>())
        c->Loaded();
    // Connected after both tabs are added, since adding the first one already emits currentChanged
    // and would run this on a half-built form.
    connect(pgcFrete, &QTabWidget::currentChanged, this, [this] {
        AtualizarControles();
        // a value typed in the other page's lists is offered on this one
        AtualizarListas();
    });
    // The category names are opened ahead of the prices so that the lookup has rows to search when
    // the grid first fills.
    if (ModuloDados)
        qryDescricoes.open();
    TabelaEdicao.open();
    AtualizarListas();
    Inicializar();
    pgcFrete->setCurrentIndex(0);
}

// The child widgets are bound to datasets that are members of this class, and Qt would delete them
// only after those members. They are deleted here while the datasets still exist. Only direct
// children are taken, because each deletes its own descendants and a recursive list would delete
// those twice.
TEdicaoFrete::~TEdicaoFrete()
{
    dbgAltera->setDataSource(nullptr);
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Returns the distinct values already used in one column of Frete, sorted, leaving out null and
// empty ones: rows holding "Santos", "Santos", "" and "Campinas" give "Campinas", "Santos".
// Without a database the list is empty.
QStringList TEdicaoFrete::Valores(const QString &coluna) const
{
    QStringList r;
    if (!ModuloDados)
        return r;
    // A local dataset keeps the read away from the record and the grid, whose position and pending
    // edits stay as they are.
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // A column name cannot be a parameter, so it is put into the text, and arg() fills all four
    // places at once. Pass only fixed column names, as AtualizarListas does.
    d.setSql(QStringLiteral("select distinct [%1] from Frete where [%1] is not null and [%1] <> '' order by [%1]").arg(coluna));
    d.open();
    for (d.first(); !d.eof(); d.next())
        r << d.field(0).asString();
    return r;
}

// Reloads the suggestions for origin, destination and vehicle. The category is absent because it
// is picked from its own registered codes.
void TEdicaoFrete::AtualizarListas()
{
    // The three arrays run in parallel: index i is the same column in the names, the inclusion
    // lists and the grid cells, so a new column needs an entry in each.
    const QString colunas[] = {QStringLiteral("Origem"), QStringLiteral("Destino"), QString::fromUtf8("TipoVeículo")};
    TwwDBComboBox *inclusao[] = {cbxOrigem, cbxDestino, cbxVeiculo};
    TwwDBComboBox *celulas[] = {cbxOrigemAltera, cbxDestinoAltera, cbxVeiculoAltera};
    for (std::size_t i = 0; i < std::size(colunas); ++i) {
        // Queried once per column and given to both lists, so the two pages offer the same values.
        const QStringList valores = Valores(colunas[i]);
        inclusao[i]->DefinirItens(valores);
        celulas[i]->DefinirItens(valores);
    }
}

// The base opens the blank record first, since the client can only be filled into a record that
// exists. After a price saved for client 57, the next record starts with client 57 and the cursor
// in the origin.
void TEdicaoFrete::AbrirNovoregistro()
{
    TEdicaoBase::AbrirNovoregistro();
    // a run of prices for one client is entered without typing the client again
    if (UltimoCliente > 0 && TabelaEdicao.isActive()) {
        TabelaEdicao.fieldByName(QStringLiteral("Cliente")).setValue(UltimoCliente);
        // The list is not visible while the other page is shown or before the window appears, and
        // the focus is then left alone.
        if (cbxOrigem && cbxOrigem->isVisible())
            cbxOrigem->setFocus();
    }
}

// The base sets its buttons first, so whatever the price page does with btnAplicar comes after and
// stands.
void TEdicaoFrete::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    // Guards calls that arrive before the pages have been created.
    if (pgcFrete)
        frete::AtualizarPaginaDeAlteracao(*pgcFrete, qryAltera, TabelaEdicao, QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), btnAplicar,
                                          RegistroModificado());
}

// Replaces null by an empty string in the four text columns of the key, so that the equality
// search on CHAVE2 to CHAVE5 can find the saved row. Values already typed are not touched, and the
// client is not given a default.
void TEdicaoFrete::AntesDeGravarRegistro()
{
    for (const char *c : kChavesDeTexto) {
        db::Field &f = TabelaEdicao.fieldByName(QString::fromUtf8(c));
        if (f.isNull())
            f.setValue(QString());
    }
}

// Runs while TabelaEdicao still holds the record just included, which is where the client is read.
// The lists are reloaded because that record may have brought in a new origin, destination or
// vehicle.
void TEdicaoFrete::AposIncluir()
{
    UltimoCliente = TabelaEdicao.fieldByName(QStringLiteral("Cliente")).asInteger();
    AtualizarListas();
}

namespace frete {

// The hourglass covers the construction too, which is where the form opens its queries and reads
// the value lists.
void AbrirEdicaoFrete(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoFrete(ui::mainWindow(), std::move(solicitante)));
}

}
