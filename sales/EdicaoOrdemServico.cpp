/*
 * Runs the edit form of a service order: a header record in TabelaEdicao, its items in qryItens
 * tied to it through a master source, and read-only lists for the lookups. The constructor wires
 * the dataset handlers first, then builds the widgets, then opens header, lists and items in that
 * order, because the items follow the header. From then on, field and dataset events do the work:
 * they keep TotalDosItens in step with the rows, fill the address of execution and tie the items
 * to a quote. Flags such as agregadosLigados_, copiandoEndereco_ and restaurandoCliente_ keep
 * values written by the program from setting off the reactions meant for the user's typing.
 */
#include "sales/EdicaoOrdemServico.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/WidgetEvents.h"
#include "sales/ConsultasDaVenda.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <string_view>

namespace {

// Runs a query and hands back the first column of the first row. Values are bound by position,
// stopping at the shorter of the two lists. With no row the result is a null QVariant, so a caller
// cannot tell a missing row from a null column. The company database is used unless another
// connection is given.
QVariant LerValorDaOrdemServico(const QString &sql, const QVariantList &valores, db::Connection *conexao = nullptr)
{
    db::Dataset d(QStringLiteral("qryLeitura"));
    d.setConnection(conexao ? conexao : &ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (int i = 0; i < valores.size() && i < d.params().count(); ++i)
        d.params()[i].setValue(valores[i]);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// The full product of the current row, not cut to the cent; it is 0 when the dataset lacks either
// field. Callers that show or add up what is displayed pass it through TruncadoAoCentavo.
double ValorDoItemDaOrdem(const db::Dataset &itens)
{
    const db::Field *q = itens.findField(QStringLiteral("Quantidade"));
    const db::Field *v = itens.findField(QStringLiteral("Valor"));
    return q && v ? q->asFloat() * v->asFloat() : 0;
}

// Cuts toward zero instead of rounding: 10.999 gives 10.99. The small nudge makes up for binary
// fractions: 1.15 * 100 comes out just below 115, and a bare trunc would turn it into 1.14. The
// nudge takes the sign of the value, so -1.15 stays -1.15.
double TruncadoAoCentavo(double valor)
{
    return std::trunc(valor * 100 + (valor < 0 ? -1e-7 : 1e-7)) / 100;
}

// A text cut to the column it goes into: a longer one would be refused by the server.
void PorTexto(db::Field &campo, const QVariant &valor)
{
    // Null goes through as it is, since toString would turn it into an empty text. Fields that are
    // not text, or that declare no size, have nothing to cut to.
    if (valor.isNull() || campo.dataType() != db::FieldType::String || campo.size() <= 0) {
        campo.setValue(valor);
        return;
    }
    campo.setValue(valor.toString().left(campo.size()));
}

}

namespace sales {

// The inner division is between integers, so seconds are dropped before minutes become hours:
// 08:00:00 to 09:30:59 is 5459 seconds, 90 minutes, 1.5 hours. A missing date gives 0, and an end
// before the start gives a negative number.
double HorasDaExecucao(const QDateTime &inicio, const QDateTime &fim)
{
    if (!inicio.isValid() || !fim.isValid())
        return 0;
    return double(inicio.secsTo(fim) / 60) / 60.0;
}

}

// The handlers set here touch widgets and fields that come into being later, so the order of the
// steps matters: events, screen, opening of the data, and last the aggregates, which need the
// items open.
TEdicaoOrdemServico::TEdicaoOrdemServico(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), modo_(modo)
{
    setObjectName(QStringLiteral("EdicaoOrdemServico"));
    setWindowTitle(QString::fromUtf8("Ordem de serviço: Edição"));
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    // Read once for the life of the form, from the administrative database. No row or a null
    // column becomes 0, and then an order dated later than the quote's issue is already out of
    // warranty in ItemGravado.
    DiasDeGarantia = LerValorDaOrdemServico(QStringLiteral("select Garantia from PARAMPI"), {}, &ModuloDados->EmpresaAdm).toInt();

    qryItens.setTag(0);
    qryItens.setLockType(db::LockType::BatchOptimistic);
    qryItens.setConnection(&ModuloDados->Empresa);
    qryItens.setSql(QStringLiteral("select * from OrdemServicoit where NumOS=:NUMOS order by ID"));
    qryItens.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
    qryItens.afterOpen.set([this](db::Dataset &x) {
        DoAfterOpen(x);
        // the save fills the link from the header
        if (db::Field *f = x.findField(QStringLiteral("NumOS")))
            f->setRequired(false);
        // neither shown nor set here
        if (db::Field *f = x.findField(QStringLiteral("Ambiente")))
            f->setVisible(false);
        if (db::Field *f = x.findField(QStringLiteral("Valor")))
            f->setDisplayFormat(QStringLiteral("#,0.00"));
        // a product's number, not an amount
        if (db::Field *f = x.findField(QStringLiteral("NUMREF")))
            f->setDisplayFormat(QStringLiteral("0"));
        // Each opening sums again from zero, so nothing of the previous order is left in the
        // total. Rows are cut one by one to agree with the ValorTotal column: two rows of 0.005
        // show 0.00 each, and the total is 0.00, not 0.01.
        TotalDosItens = 0;
        QVariant itemDoOrcamento;
        // The sum walks the cursor through the rows; the bookmark puts it back on the row it was
        // on.
        const db::Bookmark b = x.bookmark();
        for (x.first(); !x.eof(); x.next()) {
            TotalDosItens += TruncadoAoCentavo(ValorDoItemDaOrdem(x));
            // The first item that has a link stands for the whole order; later links are not
            // looked at.
            if (const db::Field *i = x.findField(QStringLiteral("idOrcamentoIt")); i && itemDoOrcamento.isNull())
                itemDoOrcamento = i->value();
        }
        x.gotoBookmark(b);
        // the order shows the quote its items follow, never the one of the order shown before
        if (edtOrcamentoOrigem)
            edtOrcamentoOrigem->setText(itemDoOrcamento.isNull()
                                            ? QString()
                                            : LerValorDaOrdemServico(QString::fromUtf8("select NUMORC from Orçamentoit where Id_item = :ID"),
                                                                     {itemDoOrcamento})
                                                  .toString());
        // The handlers sit on the field objects, so they are put back after an opening while the
        // aggregates are on.
        if (agregadosLigados_)
            ReabilitarAgregados(false);
        MostrarTotal();
    });
    qryItens.setMasterSource(&dtsTabelaEdicao);
    AdicionarComponente(dtsItens);
    AdicionarComponente(qryItens);
    // valorAntes_ is the part of TotalDosItens that the current row already accounts for. Editing
    // starts from the row's present amount, and a new row starts from 0, so its first amount is
    // added whole.
    qryItens.beforeEdit.chain([this](db::Dataset &) { AntesDeAlterarItem(); });
    qryItens.afterInsert.chain([this](db::Dataset &) { valorAntes_ = 0; });
    qryItens.afterCancel.chain([this](db::Dataset &) {
        // a cancelled edit takes its difference back
        if (!agregadosLigados_)
            return;
        // The total is summed again because the difference can no longer be worked out:
        // DepoisDeAlterarItem moves valorAntes_ forward at each change, so by now it holds the
        // last typed amount and not the one before the edit.
        TotalDosItens = 0;
        const db::Bookmark b = qryItens.bookmark();
        for (qryItens.first(); !qryItens.eof(); qryItens.next())
            TotalDosItens += ValorDoItemDaOrdem(qryItens);
        qryItens.gotoBookmark(b);
        MostrarTotal();
    });
    // Runs after the post, when the item's link to a quote can be used to fill the header.
    qryItens.afterPost.chain([this](db::Dataset &) { ItemGravado(); });
    PrepararListas();
    PrepararCamposDosItens();

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from OrdemServico"), QStringLiteral("where NumOS=:CHAVE")});
    TabelaEdicao.afterOpen.chain([this](db::Dataset &d) {
        // Remembers the customer the order came with. ClienteAlterado writes it back when the user
        // refuses the change; an empty dataset gives null.
        clienteCarregado_ = d.isEmpty() ? QVariant() : d.fieldByName(QStringLiteral("Cliente")).value();
        if (db::Field *f = d.findField(QStringLiteral("Cliente")))
            f->onChange.set([this](db::Field &) { ClienteAlterado(); });
        if (db::Field *f = d.findField(QStringLiteral("CEPExecucao")))
            f->onChange.set([this](db::Field &) { CEPExecucaoAlterado(); });
        // a loaded order is out of the warranty state: it shows its items' quote
        GarantiaPermitida = false;
    });
    // Once saved, the new customer becomes the one to go back to.
    TabelaEdicao.afterPost.chain([this](db::Dataset &d) { clienteCarregado_ = d.fieldByName(QStringLiteral("Cliente")).value(); });

    ConstruirTela();
    CarregarControlesDados(this);
    // The header goes first: the items are read for the order it is on.
    TabelaEdicao.open();
    // qryCidades is left out because it needs a state; cbxCidadeExecucaoEnter opens it when the
    // user gets to the city.
    for (db::Dataset *d : {&qryClientes, &qryResponsaveis, &qryLocais, &qryOperacoes, &qryServicos, &qryServicosPorCodigo, &qryNomesDosServicos})
        d->open();
    for (TDBEdicaoPesquisa *c : findChildren<TDBEdicaoPesquisa *>()) {
        c->Loaded();
        // The city list has no open query behind it yet, so loading it here would have nothing to
        // read.
        if (c != cbxCidadeExecucao)
            c->CarregarLista();
    }
    qryItens.open();
    if (modo_ == 1) {
        // removeTab takes the page out of the tabs without deleting it, so the controls on it
        // still exist and pointers such as edtSituacao stay valid in this mode.
        pgcOrdem->removeTab(pgcOrdem->indexOf(tbsManutencao));
        tbsManutencao->hide();
        btnExcluir->hide();
    }
    // Has to follow the opening of the items: ReabilitarAgregados finds no fields to wire while
    // qryItens is closed.
    ReabilitarAgregados(true);
    Inicializar();
}

TEdicaoOrdemServico::~TEdicaoOrdemServico() = default;

// Sets up the lookup queries without opening any. People and cities come from the general
// database, while places, operations and services come from the company's, so the two connections
// must not be swapped.
void TEdicaoOrdemServico::PrepararListas()
{
    auto lista = [this](db::Dataset &d, db::Connection &conexao, const QString &sql) {
        d.setConnection(&conexao);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        AdicionarComponente(d);
    };
    const auto comPapel = [](const char *papel) {
        // Picks people by a class held in CLASSCAD, so someone with both classes appears in both
        // lists. The class is pasted into the SQL text, which works because the callers pass fixed
        // words; a value typed by a user would need a parameter.
        return QString::fromUtf8("select NOMECAD, NUMCAD from CADASTRO where NUMCAD in (select NUMCAD from CLASSCAD where Classe = '%1') "
                                 "order by NOMECAD")
            .arg(QString::fromUtf8(papel));
    };
    lista(qryClientes, ModuloDados->Geral, comPapel("Cliente"));
    lista(qryResponsaveis, ModuloDados->Geral, comPapel("Funcionário"));
    lista(qryLocais, ModuloDados->Empresa, QStringLiteral("select DESCLOC, LOCAL from LOCAL order by DESCLOC"));
    lista(qryOperacoes, ModuloDados->Empresa, QStringLiteral("select DESCOPE, OPERACAO from OPERACAO order by DESCOPE"));
    // Services open to choice: type S and not inactive, a null Inativo counting as active. The
    // same rows are read twice because one combo lists them by name and the other by code.
    const QString servicos = QStringLiteral("select Ident, Codref, Numref, Valorserv from REF where Tipo = 'S' and coalesce(Inativo, 'N') = 'N' ");
    lista(qryServicos, ModuloDados->Empresa, servicos + QStringLiteral("order by Ident"));
    lista(qryServicosPorCodigo, ModuloDados->Empresa, servicos + QStringLiteral("order by Codref"));
    // Inactive services stay in this list on purpose of display: an old item whose service was
    // later made inactive still finds its code and name here, though it can no longer be picked.
    lista(qryNomesDosServicos, ModuloDados->Empresa, QStringLiteral("select Ident, Codref, Numref from REF where Tipo = 'S'"));
    lista(qryCidades, ModuloDados->Geral, QString::fromUtf8("select Cidade from [Municípios] where UF = :UF order by Cidade"));
    // The type is fixed now, while the value arrives later, at each entry into the city box.
    qryCidades.paramByName(QStringLiteral("UF")).setType(db::FieldType::String);
}

// Adds to the items the fields that the grid shows but that are worked out on this side: code and
// name looked up from the service number, the row's total and the description of the quoted
// product. It runs before the items are opened.
void TEdicaoOrdemServico::PrepararCamposDosItens()
{
    auto procura = [this](const char *nome, const char *resultado, int tamanho) {
        db::Field &f = qryItens.addField(QString::fromLatin1(nome), db::FieldType::String, tamanho);
        f.setKind(db::FieldKind::Lookup);
        // The item's NUMREF is matched with Numref in qryNomesDosServicos, and the column named in
        // `resultado` is what the grid shows.
        f.keyFields = QStringLiteral("NUMREF");
        f.lookupDataset = &qryNomesDosServicos;
        f.lookupKeyFields = QStringLiteral("Numref");
        f.lookupResultField = QString::fromLatin1(resultado);
    };
    procura("Codref", "Codref", 20);
    procura("Ident", "Ident", 50);
    db::Field &total = qryItens.addField(QStringLiteral("ValorTotal"), db::FieldType::Float, 0);
    total.setKind(db::FieldKind::Calculated);
    total.setDisplayFormat(QStringLiteral("#,0.00"));
    db::Field &produto = qryItens.addField(QStringLiteral("Produto"), db::FieldType::String, 200);
    produto.setKind(db::FieldKind::Calculated);
    qryItens.onCalcFields.set([this](db::Dataset &d) {
        // Uses the same cut as the sum made on opening, so the column and the footer agree when an
        // order is loaded.
        d.fieldByName(QStringLiteral("ValorTotal")).setValue(TruncadoAoCentavo(ValorDoItemDaOrdem(d)));
        const db::Field *item = d.findField(QStringLiteral("idOrcamentoIt"));
        // Calculated fields are worked out again often, row by row; this is why ProdutoDoOrcamento
        // keeps its answers instead of querying each time.
        d.fieldByName(QStringLiteral("Produto")).setValue(item ? ProdutoDoOrcamento(item->value()) : QString());
    });
}

// Describes the quoted product behind an item, such as "Item: 3 - " followed by its name. The
// first call for an id queries the database and stores the text; later calls return the stored
// text, so a change made to the quote meanwhile does not show. A null id gives an empty text.
QString TEdicaoOrdemServico::ProdutoDoOrcamento(const QVariant &idOrcamentoIt)
{
    if (idOrcamentoIt.isNull() || !ModuloDados)
        return {};
    const qint64 id = idOrcamentoIt.toLongLong();
    if (const auto i = produtosDosOrcamentos_.constFind(id); i != produtosDosOrcamentos_.cend())
        return *i;
    db::Dataset d(QStringLiteral("qryProdutoDoOrcamento"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // The left join still returns the quote's row when its product is not in REF, so the item
    // number can be shown without a name.
    d.setSql(QString::fromUtf8("select i.Item, r.IDENT from Orçamentoit i left join REF r on r.NUMREF = i.NUMREF where i.Id_item = :ID"));
    d.paramByName(QStringLiteral("ID")).setValue(id);
    d.open();
    QString texto;
    if (!d.isEmpty()) {
        // An item number of 0 or null adds no prefix, and the text is then the name alone.
        if (const int item = d.field(0).asInteger(); item > 0)
            texto = QStringLiteral("Item: ") + QString::number(item) + QStringLiteral(" - ");
        // 200 is the size declared for the Produto field in PrepararCamposDosItens; the two must
        // change together.
        texto = (texto + d.field(1).asString().trimmed()).left(200);
    }
    // An empty text is stored too, so an id that was not found is not queried again for each
    // repaint.
    produtosDosOrcamentos_.insert(id, texto);
    return texto;
}

// Creates the three pages and their controls, then connects the events. Short local functions
// build the repeated kinds of control; they take the member pointer by reference and set it, so a
// member is usable as soon as its call returns.
void TEdicaoOrdemServico::ConstruirTela()
{
    pgcOrdem = new QTabWidget(this);
    pgcOrdem->setObjectName(QStringLiteral("pgcOrdem"));
    AreaCliente()->addWidget(pgcOrdem, 1);
    db::DataSource *cab = &dtsTabelaEdicao;
    // Returns the control as well as storing it, so that a call can sit directly inside addWidget.
    auto edicao = [this, cab](TDBEdicao *&e, const char *nome, const QString &campo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), cab, campo);
        return e;
    };
    auto dataHora = [this, cab](TDBDataHora *&e, const char *nome, const QString &campo, const char *formato) {
        e = new TDBDataHora(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->DisplayFormat = QString::fromLatin1(formato);
        e->DefinirDataSource(cab);
        e->DefinirDataField(campo);
        return e;
    };
    // a code box and the lookup beside it, over `lista`
    auto pesquisa = [this, cab](TDBEdicao *edt, TDBEdicaoPesquisa *&cbx, const char *nome, const QString &campo, db::Dataset &lista,
                                const QString &chave, const QStringList &colunas, const QString &menuLookup, const QString &menuInsert) {
        // Box and combo are bound to the same column: a customer's number typed in edtCliente and
        // a name picked in cbxCliente both write Cliente.
        cbx = new TDBEdicaoPesquisa(this);
        cbx->setObjectName(QString::fromLatin1(nome));
        cbx->DefinirDataSource(cab);
        cbx->DefinirDataField(campo);
        cbx->LookupField = chave;
        cbx->Selected = colunas;
        // the editor asks for nothing before the save
        cbx->CanBeBlank = true;
        cbx->DefinirLookupTable(&lista);
        auto *l = new QHBoxLayout;
        if (edt) {
            edt->DefinirLinkCombo(cbx);
            edt->setMaximumWidth(80);
            l->addWidget(edt);
        }
        l->addWidget(cbx, 1);
        // `edt` may be null for a lookup without a code box. The cast of a null pointer stays
        // null, and the loop skips it.
        for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(cbx), static_cast<TControleComPesquisa *>(edt)})
            if (c) {
                c->MenuLookup = menuLookup;
                c->MenuInsert = menuInsert;
            }
        return l;
    };
    auto pagina = [this](QWidget *&p, const char *nome, const QString &titulo) {
        p = new QWidget(pgcOrdem);
        p->setObjectName(QString::fromLatin1(nome));
        pgcOrdem->addTab(p, titulo);
        return new QGridLayout(p);
    };
    auto rotulo = [this](QGridLayout *g, const QString &texto, int linha, int coluna, QWidget *amigo = nullptr) {
        auto *l = new QLabel(texto, this);
        if (amigo)
            l->setBuddy(amigo);
        g->addWidget(l, linha, coluna);
        return l;
    };
    // A column is described as field, width and title separated by tabs; MostrarTotal relies on
    // the field name coming first.
    const QStringList nomeENumero{QStringLiteral("NOMECAD\t40\tNome"), QString::fromUtf8("NUMCAD\t9\tNúmero")};

    QGridLayout *p = pagina(tbsPrincipal, "tbsPrincipal", QStringLiteral("Principal"));
    edtNUMOS = new TDBChave(this);
    edtNUMOS->setObjectName(QStringLiteral("edtNUMOS"));
    edtNUMOS->DefinirDataSource(cab);
    edtNUMOS->SearchField = QStringLiteral("NumOS");
    edtNUMOS->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNUMOS->setMaximumWidth(100);
    rotulo(p, QString::fromUtf8("Número"), 0, 0, edtNUMOS);
    p->addWidget(edtNUMOS, 0, 1);
    dataHora(edtData, "edtData", QStringLiteral("Data"), "dd/mm/yyyy");
    rotulo(p, QStringLiteral("Data"), 0, 2, edtData);
    p->addWidget(edtData, 0, 3);
    edicao(edtCliente, "edtCliente", QStringLiteral("Cliente"));
    rotulo(p, QStringLiteral("Cliente"), 1, 0, edtCliente);
    p->addLayout(pesquisa(edtCliente, cbxCliente, "cbxCliente", QStringLiteral("Cliente"), qryClientes, QStringLiteral("NUMCAD"), nomeENumero,
                          QStringLiteral("CadastroGeralConsultaCliente"), QStringLiteral("CadastroGeralEdicao")),
                 1, 1, 1, 3);
    edicao(edtResponsavel, "edtResponsavel", QStringLiteral("Responsavel"));
    rotulo(p, QString::fromUtf8("Responsável"), 2, 0, edtResponsavel);
    p->addLayout(pesquisa(edtResponsavel, cbxResponsavel, "cbxResponsavel", QStringLiteral("Responsavel"), qryResponsaveis,
                          QStringLiteral("NUMCAD"), nomeENumero, QStringLiteral("CadastroGeralConsulta"), QStringLiteral("CadastroGeralEdicao")),
                 2, 1, 1, 3);
    rotulo(p, QStringLiteral("Contato"), 3, 0);
    p->addWidget(edicao(edtContato, "edtContato", QStringLiteral("Contato")), 3, 1);
    rotulo(p, QStringLiteral("Vendedor"), 3, 2);
    p->addWidget(edicao(edtVendedor, "edtVendedor", QStringLiteral("Vendedor")), 3, 3);
    edicao(edtLocal, "edtLocal", QStringLiteral("Local"));
    rotulo(p, QStringLiteral("Local"), 4, 0, edtLocal);
    p->addLayout(pesquisa(edtLocal, cbxLocal, "cbxLocal", QStringLiteral("Local"), qryLocais, QStringLiteral("LOCAL"),
                          {QString::fromUtf8("DESCLOC\t30\tDescrição"), QStringLiteral("LOCAL\t5\tLocal")},
                          QStringLiteral("TabelaLocalConsulta"), QString()),
                 4, 1);
    edicao(edtOperacao, "edtOperacao", QString::fromUtf8("Operação"));
    rotulo(p, QString::fromUtf8("Operação"), 4, 2, edtOperacao);
    p->addLayout(pesquisa(edtOperacao, cbxOperacao, "cbxOperacao", QString::fromUtf8("Operação"), qryOperacoes, QStringLiteral("OPERACAO"),
                          {QString::fromUtf8("DESCOPE\t30\tDescrição"), QString::fromUtf8("OPERACAO\t5\tOperação")},
                          QStringLiteral("TabelaOperacaoConsulta"), QString()),
                 4, 3);
    // A plain box, not bound to a column: the order's link to a quote lives in the items'
    // idOrcamentoIt. The text is set by the handlers that load, post or replace items, and its own
    // events carry out what the user types.
    edtOrcamentoOrigem = new QLineEdit(this);
    edtOrcamentoOrigem->setObjectName(QStringLiteral("edtOrcamentoOrigem"));
    edtOrcamentoOrigem->setMaximumWidth(100);
    rotulo(p, QString::fromUtf8("Orçamento de origem"), 5, 0, edtOrcamentoOrigem);
    p->addWidget(edtOrcamentoOrigem, 5, 1);
    // In this format mm is the month, so the minutes are written nn.
    dataHora(edtDataHoraInicial, "edtDataHoraInicial", QStringLiteral("DataHoraInicial"), "dd/mm/yyyy hh:nn");
    rotulo(p, QStringLiteral("Iniciada em"), 6, 0, edtDataHoraInicial);
    p->addWidget(edtDataHoraInicial, 6, 1);
    // a link: a click anywhere on it computes the quantities
    lblEncerradaEm = new QLabel(QStringLiteral("Encerrada em"), this);
    lblEncerradaEm->setObjectName(QStringLiteral("lblEncerradaEm"));
    lblEncerradaEm->setCursor(Qt::PointingHandCursor);
    {
        QFont f = lblEncerradaEm->font();
        f.setUnderline(true);
        lblEncerradaEm->setFont(f);
    }
    lblEncerradaEm->setToolTip(QString::fromUtf8("Calcular quantidade de serviço realizada"));
    p->addWidget(lblEncerradaEm, 6, 2);
    dataHora(edtDataHoraFinal, "edtDataHoraFinal", QStringLiteral("DataHoraFinal"), "dd/mm/yyyy hh:nn");
    lblEncerradaEm->setBuddy(edtDataHoraFinal);
    p->addWidget(edtDataHoraFinal, 6, 3);
    memObservacoes = new TDBMemo(this);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->DefinirDataSource(cab);
    memObservacoes->DefinirDataField(QString::fromUtf8("Observações"));
    memObservacoes->setMaximumHeight(70);
    rotulo(p, QString::fromUtf8("Observações"), 7, 0, memObservacoes);
    p->addWidget(memObservacoes, 7, 1, 1, 3);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setUseDatasetFields(false);
    // MostrarTotal finds the footer cell by the name ValorTotal in this list; renaming or dropping
    // that column leaves the total unshown.
    grdItens->setSelected({QStringLiteral("Produto\t30\tProduto\tT"), QString::fromUtf8("NUMREF\t8\tServiço"),
                           QString::fromUtf8("Codref\t12\tCódigo"), QString::fromUtf8("Ident\t30\tIdentificação"),
                           QStringLiteral("Complemento\t30\tComplemento"), QStringLiteral("Quantidade\t10\tQuantidade"),
                           QStringLiteral("Valor\t10\tValor"), QStringLiteral("ValorTotal\t12\tValor total\tT")});
    // the service is typed by its number or picked by its code or its name
    auto servico = [this](TDBEdicaoPesquisa *&c, const char *nome, db::Dataset &lista, const QStringList &colunas) {
        c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        // Hidden because the grid uses it as a cell editor; it is not placed in the page's layout.
        c->hide();
        // bound to the service's number, which the row chosen writes
        c->DefinirDataSource(&dtsItens);
        c->DefinirDataField(QStringLiteral("NUMREF"));
        c->LookupField = QStringLiteral("Numref");
        c->Selected = colunas;
        c->CanBeBlank = true;
        c->DefinirLookupTable(&lista);
    };
    servico(cbxCodref, "cbxCodref", qryServicosPorCodigo,
            {QString::fromUtf8("Codref\t12\tCódigo"), QString::fromUtf8("Ident\t30\tIdentificação"), QString::fromUtf8("Numref\t8\tServiço")});
    servico(cbxIdent, "cbxIdent", qryServicos,
            {QString::fromUtf8("Ident\t30\tIdentificação"), QString::fromUtf8("Codref\t12\tCódigo"), QString::fromUtf8("Numref\t8\tServiço")});
    // The grid is told of its cell editors by object name, so these texts must match the names
    // given to the two combos above.
    grdItens->setControlType({QStringLiteral("Codref;CustomEdit;cbxCodref;F"), QStringLiteral("Ident;CustomEdit;cbxIdent;F")});
    grdItens->setDataSource(&dtsItens);
    grdItens->setShowFooter(true);
    p->addWidget(grdItens, 8, 0, 1, 4);
    p->setRowStretch(8, 1);

    QGridLayout *c = pagina(tbsComplemento, "tbsComplemento", QStringLiteral("Complemento"));
    // The two warranty boxes are not bound to data either: AtualizarControles reads the S or N
    // into them, and their click handlers write it back.
    chkEmGarantia = new QCheckBox(QString::fromUtf8("Ordem de Serviço em Garantia"), this);
    chkEmGarantia->setObjectName(QStringLiteral("chkEmGarantia"));
    chkReposicao = new QCheckBox(QString::fromUtf8("Haverá reposição"), this);
    chkReposicao->setObjectName(QStringLiteral("chkReposicao"));
    c->addWidget(chkEmGarantia, 0, 0, 1, 2);
    c->addWidget(chkReposicao, 1, 0, 1, 2);
    cbxColeta = new TwwDBComboBox(this);
    cbxColeta->setObjectName(QStringLiteral("cbxColeta"));
    cbxColeta->DefinirItens({QString::fromUtf8("Não"), QStringLiteral("Imediata"), QStringLiteral("Na Entrega")});
    cbxColeta->DefinirDataSource(cab);
    cbxColeta->DefinirDataField(QStringLiteral("Coleta"));
    rotulo(c, QStringLiteral("Coleta"), 2, 0, cbxColeta);
    c->addWidget(cbxColeta, 2, 1);
    auto *grupo = new QGroupBox(QString::fromUtf8("Endereço de execucao"), this);
    grupo->setObjectName(QStringLiteral("grpEnderecoExecucao"));
    auto *e = new QGridLayout(grupo);
    int linha = 0;
    // A scratch pointer reused in each turn. Only the state and postal code boxes are kept in
    // members; the others stay reachable as children of the form.
    TDBEdicao *campo = nullptr;
    // The first text serves twice, as column name and, after "edt", as object name: BairroExecucao
    // becomes edtBairroExecucao.
    for (const auto &[nome, titulo] : {std::pair{"EnderecoExecucao", "Endereço"}, std::pair{"NumeroExecucao", "Número"},
                                       std::pair{"ComplementoExecucao", "Complemento"}, std::pair{"BairroExecucao", "Bairro"},
                                       std::pair{"CidadeExecucao", "Cidade"}, std::pair{"EstadoExecucao", "UF"},
                                       std::pair{"CEPExecucao", "CEP"}, std::pair{"TelefoneExecucao", "Telefone"}}) {
        QWidget *controle = nullptr;
        // `nome` is a char pointer; string_view makes this a comparison of text, where a bare ==
        // would compare addresses.
        if (nome == std::string_view("CidadeExecucao")) {
            cbxCidadeExecucao = new TDBEdicaoPesquisa(this);
            cbxCidadeExecucao->setObjectName(QStringLiteral("cbxCidadeExecucao"));
            cbxCidadeExecucao->DefinirDataSource(cab);
            cbxCidadeExecucao->DefinirDataField(QStringLiteral("CidadeExecucao"));
            cbxCidadeExecucao->LookupField = QStringLiteral("Cidade");
            cbxCidadeExecucao->Selected = {QStringLiteral("Cidade\t30\tCidade")};
            cbxCidadeExecucao->CanBeBlank = true;
            cbxCidadeExecucao->DefinirLookupTable(&qryCidades);
            // the list helps; a city it lacks is kept as typed
            cbxCidadeExecucao->OnNotInList.set([](QObject *, const QString &, bool &aceitar) { aceitar = true; });
            controle = cbxCidadeExecucao;
        } else {
            controle = edicao(campo, (QByteArray("edt") + nome).constData(), QString::fromUtf8(nome));
            if (nome == std::string_view("EstadoExecucao"))
                edtEstadoExecucao = campo;
            else if (nome == std::string_view("CEPExecucao"))
                edtCEPExecucao = campo;
        }
        rotulo(e, QString::fromUtf8(titulo), linha, 0, controle);
        e->addWidget(controle, linha++, 1);
    }
    c->addWidget(grupo, 3, 0, 1, 2);
    c->setRowStretch(4, 1);

    QGridLayout *m = pagina(tbsManutencao, "tbsManutencao", QString::fromUtf8("Manutenção"));
    rotulo(m, QString::fromUtf8("Situação"), 0, 0);
    m->addWidget(edicao(edtSituacao, "edtSituacao", QString::fromUtf8("Situação")), 0, 1);
    rotulo(m, QStringLiteral("Motivo do cancelamento"), 1, 0);
    m->addWidget(edicao(edtMotivo, "edtMotivo", QStringLiteral("Motivo")), 1, 1);
    m->setRowStretch(2, 1);
    resize(760, 560);

    // Gives each slot a wrapper with the handler's full name. Qt does not support exceptions
    // thrown out of a slot, and these handlers query the database, so a new one should be
    // connected the same way.
    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TEdicaoOrdemServico::") + QString::fromLatin1(nome), f);
    };
    ui::events(lblEncerradaEm).onClick.chain([this](QWidget *) {
        ExecutarProtegido(this, QStringLiteral("TEdicaoOrdemServico::lblEncerradaEmClick"), [this] { lblEncerradaEmClick(); });
    });
    // Uses clicked and not toggled: setChecked does not emit clicked, so AtualizarControles can
    // set the marks of a loaded order without writing to the record.
    connect(chkEmGarantia, &QCheckBox::clicked, this, protegido("chkEmGarantiaClick", [this] { chkEmGarantiaClick(); }));
    connect(chkReposicao, &QCheckBox::clicked, this, protegido("chkReposicaoClick", [this] {
                if (!TabelaEdicao.isEditing())
                    TabelaEdicao.edit();
                TabelaEdicao.fieldByName(QStringLiteral("Reposicao")).setValue(chkReposicao->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
            }));
    // Qt emits editingFinished on Enter and again when the focus leaves, so the handler can run
    // twice for one number; edtOrcamentoOrigemExit has to bear that.
    connect(edtOrcamentoOrigem, &QLineEdit::editingFinished, this, protegido("edtOrcamentoOrigemExit", [this] { edtOrcamentoOrigemExit(); }));
    // QLineEdit has no signal for gaining focus, so the application's focus changes are watched
    // instead. Passing `this` as context ends the connection with the form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora == edtOrcamentoOrigem)
            edtOrcamentoOrigemEnter();
    });
    edtData->OnEnter.set([this](QObject *) { ExecutarProtegido(this, QStringLiteral("TEdicaoOrdemServico::edtDataEnter"), [this] { edtDataEnter(); }); });
    ui::events(cbxCidadeExecucao).onEnter.chain([this](QWidget *) {
        ExecutarProtegido(this, QStringLiteral("TEdicaoOrdemServico::cbxCidadeExecucaoEnter"), [this] { cbxCidadeExecucaoEnter(); });
    });
}

// Brazilian format whatever the workstation's locale: 1234.5 becomes 1.234,50.
QString TEdicaoOrdemServico::TextoDoRodape() const
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(TotalDosItens, 'f', 2);
}

// Looks for the column by name because its position depends on the grid's list. Does nothing
// before the grid exists or when the footer is off, so it may be called at any time.
void TEdicaoOrdemServico::MostrarTotal()
{
    if (!grdItens || !grdItens->showFooter())
        return;
    const QStringList colunas = grdItens->selected();
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].section(u'\t', 0, 0) == u"ValorTotal")
            grdItens->setFooterText(i, TextoDoRodape());
}

// Proposes a date on entering the box, and only if it is empty; a date already there is left alone
// and the record is not put into edit for nothing.
void TEdicaoOrdemServico::edtDataEnter()
{
    // An empty table that is not inserting has no record to receive the date.
    if (!TabelaEdicao.isActive() || (TabelaEdicao.isEmpty() && !TabelaEdicao.isEditing()))
        return;
    db::Field &data = TabelaEdicao.fieldByName(QStringLiteral("Data"));
    if (!data.isNull())
        return;
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    // the server's date, not the workstation's
    data.setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
}

// Reads the cities again at each entry, since the state may have been changed since the last one.
void TEdicaoOrdemServico::cbxCidadeExecucaoEnter()
{
    const QString uf = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("EstadoExecucao")).asString().trimmed() : QString();
    // The query is closed before the parameter changes and opened after, so the rows belong to the
    // new state; the combo then has to reload its own list.
    qryCidades.close();
    qryCidades.paramByName(QStringLiteral("UF")).setValue(uf);
    qryCidades.open();
    cbxCidadeExecucao->CarregarLista();
}

// Reacts to a postal code typed by the user. A code copied along with a customer's or a quote's
// address is ignored, otherwise the lookup would overwrite, or ask to overwrite, the address being
// copied.
void TEdicaoOrdemServico::CEPExecucaoAlterado()
{
    if (IgnorarAlteracoes || copiandoEndereco_ || !agregadosLigados_)
        return;
    const auto endereco = sales::ConsultarCEP(TabelaEdicao.fieldByName(QStringLiteral("CEPExecucao")).asString());
    // A code that finds nothing leaves the address as typed.
    if (!endereco)
        return;
    // A street already filled in is replaced only after a yes; with an empty one there is nothing
    // to lose and no question is asked.
    if (!TabelaEdicao.fieldByName(QStringLiteral("EnderecoExecucao")).asString().trimmed().isEmpty()
        && Perguntar(QString::fromUtf8("O endereço já está preenchido. Deseja substituí-lo pelo do CEP digitado?"), pbSimNao | pbSegundoBotaoPadrao)
               != rpSim)
        return;
    TValorTemporario copiando(copiandoEndereco_, true);
    // Number and complement are not written, since a postal code does not determine them; the user
    // fills them in.
    for (const auto &[campo, valor] : {std::pair{"EnderecoExecucao", endereco->Logradouro}, std::pair{"BairroExecucao", endereco->Bairro},
                                       std::pair{"EstadoExecucao", endereco->UF}, std::pair{"CidadeExecucao", endereco->Cidade}})
        PorTexto(TabelaEdicao.fieldByName(QString::fromLatin1(campo)), valor);
}

void TEdicaoOrdemServico::AntesDeAlterarItem()
{
    valorAntes_ = ValorDoItemDaOrdem(qryItens);
}

// Moves the total by the difference instead of summing all rows, which would move the cursor in
// the middle of an edit. With 2 x 10 on the row, changing the quantity to 3 adds 10; changing the
// value to 12 then adds 6, because valorAntes_ has moved from 20 to 30. Differences within
// 0.0000004 are float noise and do not touch the total.
void TEdicaoOrdemServico::DepoisDeAlterarItem()
{
    const double depois = ValorDoItemDaOrdem(qryItens);
    if (std::abs(depois - valorAntes_) > 0.0000004) {
        TotalDosItens += depois - valorAntes_;
        MostrarTotal();
    }
    valorAntes_ = depois;
}

void TEdicaoOrdemServico::ReabilitarAgregados(bool)
{
    // Set before the check below, so when the items are closed the flag is still on and their
    // afterOpen handler calls back here to finish the wiring.
    agregadosLigados_ = true;
    if (!qryItens.isActive())
        return;
    for (const char *campo : {"Quantidade", "Valor"})
        if (db::Field *f = qryItens.findField(QString::fromLatin1(campo)))
            f->onChange.set([this](db::Field &) {
                if (agregadosLigados_)
                    DepoisDeAlterarItem();
            });
    if (db::Field *f = qryItens.findField(QStringLiteral("Numref")))
        f->onValidate.set([this](db::Field &servico) {
            // A cleared number is let through; numbers written under IgnorarAlteracoes are not
            // checked.
            if (!agregadosLigados_ || IgnorarAlteracoes || servico.isNull())
                return;
            // only an active service
            if (qryServicos.isActive() && !qryServicos.locate(QStringLiteral("Numref"), servico.value()))
                throw EErro(QString::fromUtf8("Serviço %1 não cadastrado").arg(servico.asString()));
            // the service's own value when the item has none
            if (!qryItens.fieldByName(QStringLiteral("Valor")).isNull())
                return;
            const QVariant v = LerValorDaOrdemServico(QStringLiteral("select Valorserv from REF where NUMREF = :N"), {servico.value()});
            if (!v.isNull())
                qryItens.fieldByName(QStringLiteral("Valor")).setValue(v);
        });
    // The amount has to be taken before the deletion, because afterwards the cursor is on another
    // row or on none.
    qryItens.beforeDelete.set([this](db::Dataset &d) { valorExcluido_ = agregadosLigados_ ? ValorDoItemDaOrdem(d) : 0; });
    qryItens.afterDelete.set([this](db::Dataset &) {
        if (!agregadosLigados_)
            return;
        TotalDosItens -= valorExcluido_;
        valorExcluido_ = 0;
        MostrarTotal();
    });
}

void TEdicaoOrdemServico::DesabilitarAgregados()
{
    // the save's own deletions leave the total alone
    agregadosLigados_ = false;
    qryItens.beforeDelete.clear();
    qryItens.afterDelete.clear();
}

// Starts a new order on top of what the base does. The warranty state, the quote and the total are
// reset after the base call, because opening the header ends the warranty state and that would
// undo an earlier reset.
void TEdicaoOrdemServico::AbrirNovoregistro()
{
    TEdicaoBase::AbrirNovoregistro();
    // The default place is written only if the base really left the table inserting.
    if (TabelaEdicao.state() == db::DatasetState::Insert) {
        if (qryLocais.isActive() && qryLocais.recordCount() == 1) {
            TValorTemporario ignorando(IgnorarAlteracoes, true);
            qryLocais.first();
            TabelaEdicao.fieldByName(QStringLiteral("Local")).setValue(qryLocais.fieldByName(QStringLiteral("LOCAL")).value());
            // the one place needs no visit
            edtLocal->setFocusPolicy(Qt::ClickFocus);
            cbxLocal->setFocusPolicy(Qt::ClickFocus);
        }
    }
    GarantiaPermitida = true;
    edtOrcamentoOrigem->clear();
    TotalDosItens = 0;
    MostrarTotal();
    AtualizarControles();
}

// Brings the warranty boxes in line with the record. It returns early while the boxes are not
// built or the table is closed. Anything other than S, null included, counts as unticked.
void TEdicaoOrdemServico::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    if (!chkEmGarantia || !TabelaEdicao.isActive())
        return;
    const bool garantia = !TabelaEdicao.isEmpty() && TabelaEdicao.fieldByName(QStringLiteral("EmGarantia")).asString() == u"S";
    const bool reposicao = !TabelaEdicao.isEmpty() && TabelaEdicao.fieldByName(QStringLiteral("Reposicao")).asString() == u"S";
    chkEmGarantia->setChecked(garantia);
    chkReposicao->setChecked(reposicao);
    // once the warranty state ended the boxes keep their marks, disabled
    chkEmGarantia->setEnabled(GarantiaPermitida);
    // Replacement makes sense only under warranty, so this box needs both conditions.
    chkReposicao->setEnabled(GarantiaPermitida && garantia);
}

// Writes the mark to the record and keeps the rule that there is no replacement without warranty:
// unticking sets both columns to N and clears the second box, so no stale S is left behind.
void TEdicaoOrdemServico::chkEmGarantiaClick()
{
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    const bool garantia = chkEmGarantia->isChecked();
    TabelaEdicao.fieldByName(QStringLiteral("EmGarantia")).setValue(garantia ? QStringLiteral("S") : QStringLiteral("N"));
    if (!garantia)
        TabelaEdicao.fieldByName(QStringLiteral("Reposicao")).setValue(QStringLiteral("N"));
    chkReposicao->setEnabled(garantia);
    if (!garantia)
        chkReposicao->setChecked(false);
}

// Puts the time of execution in the quantity of each item, over whatever was typed: 08:00 to 10:45
// gives 2.75 on all rows. If either date is missing the hours are 0, and the quantities become 0
// too.
void TEdicaoOrdemServico::lblEncerradaEmClick()
{
    TAmpulheta ampulheta;
    const double horas = sales::HorasDaExecucao(TabelaEdicao.fieldByName(QStringLiteral("DataHoraInicial")).asDateTime(),
                                                TabelaEdicao.fieldByName(QStringLiteral("DataHoraFinal")).asDateTime());
    const db::Bookmark b = qryItens.bookmark();
    for (qryItens.first(); !qryItens.eof(); qryItens.next()) {
        // Each row goes through the usual events: edit takes the amount before, setting the
        // quantity moves the total by the difference, and post runs ItemGravado.
        qryItens.edit();
        qryItens.fieldByName(QStringLiteral("Quantidade")).setValue(horas);
        qryItens.post();
    }
    qryItens.gotoBookmark(b);
}

// When the first item tied to a quote is posted, completes the header from that quote: place,
// customer, address and the number shown. The order's own data has priority, so only an empty
// place or customer is filled.
void TEdicaoOrdemServico::ItemGravado()
{
    if (!agregadosLigados_)
        return;
    db::Field &item = qryItens.fieldByName(QStringLiteral("idOrcamentoIt"));
    // Once a number is in the box the header is not filled again. This also covers
    // IncluirItensDoOrcamento, which posts its rows with the typed number already in the box.
    if (!edtOrcamentoOrigem->text().trimmed().isEmpty() || item.isNull())
        return;
    db::Dataset orc(QStringLiteral("qryOrcamentoDoItem"));
    orc.setConnection(&ModuloDados->Empresa);
    orc.setLockType(db::LockType::ReadOnly);
    orc.setSql(QStringLiteral("select o.numorc, o.dataemi, o.Local, o.Cliente, o.EndEnt, o.NumEnt, o.CompEnt, o.BairroEnt, o.CEPEnt, "
                              "o.CidadeEnt, o.EstadoEnt from Orçamento o inner join Orçamentoit i on i.NUMORC = o.NUMORC where i.Id_item = :ID"));
    orc.paramByName(QStringLiteral("ID")).setValue(item.value());
    orc.open();
    if (orc.isEmpty())
        return;
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    if (TabelaEdicao.fieldByName(QStringLiteral("Local")).asString().isEmpty())
        TabelaEdicao.fieldByName(QStringLiteral("Local")).setValue(orc.fieldByName(QStringLiteral("Local")).value());
    if (TabelaEdicao.fieldByName(QStringLiteral("Cliente")).isNull()) {
        // Both flags are needed: one keeps ClienteAlterado from copying the address in the
        // customer's register, as the quote's delivery address is wanted here; the other keeps the
        // postal code from starting a lookup.
        TValorTemporario ignorando(restaurandoCliente_, true);
        TValorTemporario copiando(copiandoEndereco_, true);
        TabelaEdicao.fieldByName(QStringLiteral("Cliente")).setValue(orc.fieldByName(QStringLiteral("Cliente")).value());
        for (const auto &[destino, origem] : {std::pair{"EnderecoExecucao", "EndEnt"}, std::pair{"NumeroExecucao", "NumEnt"},
                                              std::pair{"ComplementoExecucao", "CompEnt"}, std::pair{"BairroExecucao", "BairroEnt"},
                                              std::pair{"CidadeExecucao", "CidadeEnt"}, std::pair{"EstadoExecucao", "EstadoEnt"},
                                              std::pair{"CEPExecucao", "CEPEnt"}})
            PorTexto(TabelaEdicao.fieldByName(QString::fromLatin1(destino)), orc.fieldByName(QString::fromLatin1(origem)).value());
    }
    edtOrcamentoOrigem->setText(orc.fieldByName(QStringLiteral("numorc")).asString());
    const QDateTime data = TabelaEdicao.fieldByName(QStringLiteral("Data")).asDateTime();
    const QDateTime emissao = orc.fieldByName(QStringLiteral("dataemi")).asDateTime();
    // The last day still counts: with 90 days and a quote issued on 1 March, an order dated 30 May
    // keeps the state and one dated 31 May loses it. This step can only end the state, and a
    // missing date leaves it unchanged.
    if (GarantiaPermitida && data.isValid() && emissao.isValid() && data > emissao.addDays(DiasDeGarantia))
        GarantiaPermitida = false;
    // Needed because the header and GarantiaPermitida may have changed, and the boxes do not
    // follow them by themselves.
    AtualizarControles();
}

// Keeps the number shown before the user types, for comparing and for putting it back. An empty
// box or text that is not a number becomes 0, meaning no quote.
void TEdicaoOrdemServico::edtOrcamentoOrigemEnter()
{
    orcamentoAoEntrar_ = edtOrcamentoOrigem->text().trimmed().toInt();
}

// Goes back to the first row each time, since a removal shifts the rows under the cursor. While
// the aggregates are on, each removal takes its amount off the total.
void TEdicaoOrdemServico::ExcluirItens()
{
    while (!qryItens.isEmpty()) {
        qryItens.first();
        qryItens.remove();
    }
}

// Appends one item for each item of the quote, carrying nothing but the link; service, quantity
// and value are left for the user. The distinct keeps one quote item from yielding two rows.
void TEdicaoOrdemServico::IncluirItensDoOrcamento(int numorc)
{
    db::Dataset itens(QStringLiteral("qryItensDoOrcamento"));
    itens.setConnection(&ModuloDados->Empresa);
    itens.setLockType(db::LockType::ReadOnly);
    itens.setSql(QStringLiteral("select distinct Id_item from Orçamentoit where NUMORC = :NUMORC order by Id_item"));
    itens.paramByName(QStringLiteral("NUMORC")).setValue(numorc);
    itens.open();
    for (; !itens.eof(); itens.next()) {
        qryItens.append();
        qryItens.fieldByName(QStringLiteral("idOrcamentoIt")).setValue(itens.field(0).value());
        qryItens.post();
    }
}

// Carries out a quote number typed by the user. The quote must belong to the order's customer; its
// items then go straight into an empty order, or replace the existing ones after a yes. The same
// number again with items present changes nothing, so a repeated editingFinished does no harm.
void TEdicaoOrdemServico::edtOrcamentoOrigemExit()
{
    const int n = edtOrcamentoOrigem->text().trimmed().toInt();
    // An empty box, a text or a zero is not a request: the items stay as they are.
    if (n <= 0)
        return;
    const db::Field &cliente = TabelaEdicao.fieldByName(QStringLiteral("Cliente"));
    // Without a customer the check fails straight away, with no query, and the message says which
    // of the two cases it was.
    const bool doCliente = !cliente.isNull()
                           && LerValorDaOrdemServico(QStringLiteral("select count(*) from Orçamento where NUMORC = :N and CLIENTE = :C"),
                                                     {n, cliente.value()})
                                      .toInt()
                                  > 0;
    const auto restaurar = [this] { edtOrcamentoOrigem->setText(orcamentoAoEntrar_ > 0 ? QString::number(orcamentoAoEntrar_) : QString()); };
    if (!doCliente) {
        // The old number goes back before the message appears: the dialog takes the focus, which
        // can emit editingFinished again, and that call must not find the refused number.
        restaurar();
        MensagemAdvertencia(cliente.isNull() ? QString::fromUtf8("Não foi informado cliente.")
                                             : QString::fromUtf8("O Orçamento %1 não pertence ao cliente %2.").arg(n).arg(cliente.asString()));
        return;
    }
    if (qryItens.isEmpty()) {
        IncluirItensDoOrcamento(n);
    } else if (n != orcamentoAoEntrar_) {
        if (Perguntar(QString::fromUtf8("Você confirma a troca do orçamento vínculado? Todos os itens da OS serão escluídos"),
                      pbSimNao | pbSegundoBotaoPadrao)
            != rpSim) {
            restaurar();
            return;
        }
        ExcluirItens();
        IncluirItensDoOrcamento(n);
    }
    // The accepted number becomes the reference at once, because the next editingFinished may come
    // without the box being entered again.
    orcamentoAoEntrar_ = n;
}

// Reacts to a customer changed by the user: fills the address of a new order, then checks whether
// the items hang on a quote of the former customer. Such items must go, or the change is taken
// back.
void TEdicaoOrdemServico::ClienteAlterado()
{
    if (IgnorarAlteracoes || restaurandoCliente_ || !agregadosLigados_)
        return;
    db::Field &cliente = TabelaEdicao.fieldByName(QStringLiteral("Cliente"));
    // a new order takes the customer's address as the place of execution
    if (TabelaEdicao.state() == db::DatasetState::Insert && TabelaEdicao.fieldByName(QStringLiteral("EnderecoExecucao")).asString().isEmpty()
        && !cliente.isNull()) {
        db::Dataset c(QStringLiteral("qryCadastro"));
        c.setConnection(&ModuloDados->Geral);
        c.setLockType(db::LockType::ReadOnly);
        c.setSql(QStringLiteral("select ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP, ESTADO, CIDADE, CELULAR from CADASTRO where NUMCAD = :N"));
        c.paramByName(QStringLiteral("N")).setValue(cliente.value());
        c.open();
        // The postal code is among the columns copied; without the flag it would start its own
        // lookup and question halfway through.
        TValorTemporario copiando(copiandoEndereco_, true);
        if (!c.isEmpty())
            for (const auto &[destino, origem] : {std::pair{"EnderecoExecucao", "ENDERECO"}, std::pair{"NumeroExecucao", "NUMERO"},
                                                  std::pair{"ComplementoExecucao", "COMPLEMENTO"}, std::pair{"BairroExecucao", "BAIRRO"},
                                                  std::pair{"CEPExecucao", "CEP"}, std::pair{"EstadoExecucao", "ESTADO"},
                                                  std::pair{"CidadeExecucao", "CIDADE"}, std::pair{"TelefoneExecucao", "CELULAR"}})
                PorTexto(TabelaEdicao.fieldByName(QString::fromLatin1(destino)), c.fieldByName(QString::fromLatin1(origem)).value());
    }
    // With no item tied to a quote, judged by the current row, there is no conflict; the new
    // customer is accepted and becomes the one to go back to.
    if (qryItens.isEmpty() || qryItens.fieldByName(QStringLiteral("idOrcamentoIt")).isNull()) {
        clienteCarregado_ = cliente.value();
        return;
    }
    edtOrcamentoOrigem->clear();
    if (Perguntar(QString::fromUtf8("Já existem itens nessa OS vínculados a orçamento. Mudando o cliente os itens serão excluídos. Você confirma a "
                                    "alteração do cliente?"),
                  pbSimNao | pbSegundoBotaoPadrao)
        == rpSim) {
        ExcluirItens();
        clienteCarregado_ = cliente.value();
        return;
    }
    // Writing the old customer fires the same change event; the flag makes that second call return
    // at once instead of asking again.
    TValorTemporario restaurando(restaurandoCliente_, true);
    cliente.setValue(clienteCarregado_);
}

namespace sales {

// The hourglass is declared first so that it lasts through the constructor, which runs all the
// opening queries. The form is a child of the main window and is handed to MostrarForm; nothing
// here deletes it.
void AbrirEdicaoOrdemServico(int modo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoOrdemServico(ui::mainWindow(), modo, std::move(solicitante)));
}

// Both menu entries lead to the same form; what differs is the mode, which ModoDoPedido takes from
// the request and the constructor uses to drop the maintenance page and the delete button.
void RegistrarEdicaoOrdemServico()
{
    const auto abrir = [](const TPedidoDoMenu &p) { AbrirEdicaoOrdemServico(ModoDoPedido(p), p.Solicitante()); };
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::immOrdemdeServicoEmissao, abrir}, {itm::imcOrdemdeServicoEdicao, abrir}});
}

}
