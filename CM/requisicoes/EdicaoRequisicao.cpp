/*
 * Edits a materials requisition: its header, its items and an optional page of extra fields, with
 * two follow-up actions, the consumption note and the authorisation that generates a quotation
 * map. The constructor prepares the datasets, builds the controls bound to them, opens the header
 * and the lookup tables, and only then the items, whose lookup fields read those tables. The
 * computed item columns draw on quantities read once per requisition and marked stale whenever the
 * items are opened again. Both actions work by number on the saved record and then reload the
 * window, so that it shows what they wrote.
 */
#include "CM/requisicoes/EdicaoRequisicao.h"

#include "CM/mapas/MapaCotacao.h"
#include "CM/requisicoes/NotaDeConsumo.h"
#include "Repositorio/core/Ampulheta.h"
#include "CM/ItensSemProduto.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace {


// Gives a company parameter trimmed and in upper case, ready to compare with 'S'. Without the data
// module or the column the result is empty, which the caller takes as the option being off.
QString Parametro(const char *coluna)
{
    if (!ModuloDados)
        return {};
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    return f ? f->asString().trimmed().toUpper() : QString();
}

// True only when the operator's row holds 'S' in the given column; a missing row or a failing
// query gives false, so the caller asks for an authoriser instead. The column name is written into
// the SQL text because a parameter can stand only for a value, not for an identifier.
bool OperadorTemDireito(const QString &coluna)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select %1 from OPERADOR where NOME=:NOME").arg(coluna));
    d.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
    try {
        d.open();
    } catch (const std::exception &) {
        return false;   // an older database without the right's column
    }
    return !d.isEmpty() && d.field(0).asString().trimmed().toUpper() == u"S";
}

}

namespace cm {

// Works out what an item can receive now. Stock is cut to whole units first: with 10 asked, 3
// served and 5.8 in stock, 7 are pending, Estoque is 5, Atender is 5 and Falta is true. A null
// stock means unknown, not zero: only Atendida is filled and the rest keeps its defaults, while a
// stock of zero gives Atender 0 and Falta true as long as something is pending.
QuantidadesDoItem CalcularQuantidadesDoItem(double qtde, const QVariant &estoque, double atendida)
{
    QuantidadesDoItem q;
    q.Atendida = atendida;
    const double pendente = qtde - atendida;
    if (estoque.isNull())
        return q;
    const double emEstoque = std::trunc(estoque.toDouble());
    q.Estoque = emEstoque;
    // The outer max covers negative results: 4 asked and 6 served leave -2 pending, which becomes
    // 0 to serve, and a negative stock ends at 0 too.
    q.Atender = std::max(0.0, std::min(emEstoque, pendente));
    q.Falta = emEstoque < pendente;
    return q;
}

// Returns the refusal text, or an empty string when the change is allowed. Only an item with
// Autorizado 'S' is held, and only in the fields listed below, in whatever case the name comes;
// Complemento, for one, stays open to changes.
QString RecusaDoItemAutorizado(const QString &campo, const QString &autorizado)
{
    if (autorizado.trimmed().toUpper() != u"S")
        return {};
    static const QHash<QString, QString> legendas{{QStringLiteral("PRODUTO"), QStringLiteral("Produto")},
                                                  {QStringLiteral("QTDE"), QStringLiteral("Quantidade")},
                                                  {QStringLiteral("ATENDER"), QStringLiteral("Atender")}};
    const auto l = legendas.constFind(campo.toUpper());
    if (l == legendas.cend())
        return {};
    return *l + QString::fromUtf8(" não pode ser alterado porque o item já está autorizado para geração do mapa de cotação.");
}

}

// The order of the steps matters. Datasets come before the controls that bind to them, the plain
// edits are loaded before the header opens, and the search boxes after their tables are open,
// since CarregarLista fills them from those tables.
TEdicaoRequisicao::TEdicaoRequisicao(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), modo_(modo)
{
    setObjectName(QStringLiteral("EdicaoRequisicao"));
    setWindowTitle(QString::fromUtf8("Requisição de materiais: Edição"));
    btnOK->hide();
    PrepararDados();
    CriarControles();

    if (modo_ == 1) {
        // The movement menus find and add; only the registration menus delete.
        btnExcluir->hide();
        if (auto *barra = qobject_cast<QBoxLayout *>(pnlBotoes->layout())) {
            const int onde = barra->indexOf(btnIncluir);
            barra->removeWidget(btnLocalizar);
            barra->insertWidget(onde, btnLocalizar);
        }
        opmNaoPermitirMaisOpcoes->setEnabled(false);
        opmEditarOpcoes->setEnabled(false);
    }
    // Besides being hidden, the controls lose their field before Loaded runs, so the service order
    // column is bound to nothing on the window.
    if (!PersonalizacaoCliente(12)) {
        for (QWidget *w : std::initializer_list<QWidget *>{lblOS, edtOS, cbxOS})
            w->hide();
        edtOS->DefinirDataField(QString());
        cbxOS->DefinirDataField(QString());
    }

    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    TabelaEdicao.open();
    // Opened before the items because the items' codes and descriptions are looked up in these
    // tables. qryOSs is left out: it has no SQL until cbxOSEnter writes it.
    for (db::Dataset *d : {&qryLocal, &qryCadastro, &qrySetor, &qryGenerico, &qryEvento, &qryCentro})
        d->open();
    for (TDBEdicaoPesquisa *c : findChildren<TDBEdicaoPesquisa *>()) {
        c->Loaded();
        // The list of service orders depends on the requisition's place and is loaded by
        // cbxOSEnter, so it is skipped here.
        if (c != cbxOS)
            c->CarregarLista();
    }
    qryRequisicaoIt.open();
    PrepararCamposExtras();
    Inicializar();
    edtNumero->setFocus();
    AtualizarControles();
}

// Sets connections, SQL, computed fields and events without opening any dataset; the constructor
// opens them later in the order they depend on each other.
void TEdicaoRequisicao::PrepararDados()
{
    TabelaEdicao.setSql(QStringList{QString::fromUtf8("select * from [Requisição]"), QString::fromUtf8("where [Número]=:CHAVE")});
    ValoresPadrao.emplace();
    ValoresPadrao->insert(QStringLiteral("STATUS"), QStringLiteral("A"));
    // A new requisition starts as 'A', the status AtualizarControles asks for before it enables
    // the consumption note.
    TabelaEdicao.onNewRecord.set([](db::Dataset &d) { d.fieldByName(QStringLiteral("Status")).setValue(QStringLiteral("A")); });

    auto lista = [this](db::Dataset &d, db::Connection &c, const QString &sql) {
        d.setConnection(&c);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        AdicionarComponente(d);
    };
    lista(qryLocal, ModuloDados->Empresa, QStringLiteral("select DESCLOC, LOCAL, FILIAL from LOCAL order by DESCLOC"));
    lista(qryCadastro, ModuloDados->Geral, QStringLiteral("select NOMECAD, NUMCAD from CADASTRO order by NOMECAD"));
    // The sectors offered are the distinct ones already used in requisitions, so a new one enters
    // this list only after a requisition carrying it is saved and the query is run again.
    lista(qrySetor, ModuloDados->Empresa,
          QString::fromUtf8("select distinct Setor from \"Requisição\" where Setor is not null order by Setor"));
    // A null Inativo counts as active; products marked inactive are not offered.
    lista(qryGenerico, ModuloDados->Empresa,
          QStringLiteral("select Ident, Codref, Numref, Unidade, CategoriaDeCusto from REF where Tipo = 'G' and coalesce(Inativo, 'N') = 'N' order by Ident"));
    lista(qryEvento, ModuloDados->Empresa, QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO order by CONTAEV"));
    lista(qryCentro, ModuloDados->Empresa, QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by CONTACC"));
    lista(qryOSs, ModuloDados->Empresa, QString());

    qryRequisicaoIt.setTag(0);
    qryRequisicaoIt.setLockType(db::LockType::BatchOptimistic);
    qryRequisicaoIt.setConnection(&ModuloDados->Empresa);
    qryRequisicaoIt.setSql(QString::fromUtf8("select * from \"RequisiçãoIt\" where [Número]=:Número order by \"Id_RequisiçãoIt\""));
    // what the rows show is read again at every opening, on the first row computed
    qryRequisicaoIt.beforeOpen.set([this](db::Dataset &x) {
        DoBeforeOpen(x);
        // This only marks the quantities as stale. LerQuantidades clears and refills them when the
        // first row with a requisition number is computed.
        numeroLido_ = -1;
    });
    qryRequisicaoIt.afterOpen.set([this](db::Dataset &x) {
        DoAfterOpen(x);
        // the quantity as typed, with the thousands separator of the ones computed beside it
        if (db::Field *qtde = x.findField(QStringLiteral("Qtde")); qtde && qtde->displayFormat().isEmpty())
            qtde->setDisplayFormat(QStringLiteral("#,0.####"));
        // The handlers belong to field objects of this opening, so they are linked here and not
        // once in the constructor.
        LigarCamposDosItens();
        // "Gerar Saída" serves a requisition not yet in a map
        if (lblSaida)
            lblSaida->setVisible(x.isEmpty() || x.fieldByName(QStringLiteral("Autorizado")).asString().trimmed().toUpper() != u"S");
    });
    // Chained rather than set, so a handler already there keeps running. The authorise button
    // depends on the current item, hence the refresh at each move.
    qryRequisicaoIt.afterScroll.chain([this](db::Dataset &) { AtualizarControles(); });
    // The header's current Número feeds the parameter of the same name, so the items follow the
    // requisition shown.
    qryRequisicaoIt.setMasterSource(&dtsTabelaEdicao);
    AdicionarComponente(qryRequisicaoIt);
    AdicionarComponente(dtsRequisicaoIt);

    // Adds a field that is shown but not stored: the value of `chave` in the item is searched in
    // `chaveDaTabela`, and `resultado` of the row found is shown. An item with Produto 15, for
    // example, takes Codref and Ident from the qryGenerico row whose Numref is 15.
    auto procura = [this](const QString &nome, const QString &chave, db::Dataset &tabela, const QString &chaveDaTabela,
                          const QString &resultado, int tamanho) {
        db::Field &f = qryRequisicaoIt.addField(nome, db::FieldType::String, tamanho);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = chave;
        f.lookupDataset = &tabela;
        f.lookupKeyFields = chaveDaTabela;
        f.lookupResultField = resultado;
    };
    procura(QStringLiteral("Codref"), QStringLiteral("Produto"), qryGenerico, QStringLiteral("Numref"), QStringLiteral("Codref"), 20);
    procura(QStringLiteral("Ident"), QStringLiteral("Produto"), qryGenerico, QStringLiteral("Numref"), QStringLiteral("Ident"), 50);
    procura(QStringLiteral("DescCategoria"), QStringLiteral("Categoria"), qryEvento, QStringLiteral("CONTAEV"), QStringLiteral("DESCEVENTO"), 60);
    procura(QStringLiteral("DescCentro"), QStringLiteral("CentroCusto"), qryCentro, QStringLiteral("CONTACC"), QStringLiteral("A09_DESCST"), 60);
    for (const char *nome : {"Estoque", "QtdeAtendida", "Atender"}) {
        db::Field &f = qryRequisicaoIt.addField(QString::fromLatin1(nome), db::FieldType::Float, 0);
        f.setKind(db::FieldKind::Calculated);
        f.setDisplayFormat(QStringLiteral("#,0.000"));
    }
    // Fills the three computed columns of a row. A saved item takes its quantities from the map by
    // its id; a line without an id yet, or one the map lacks, has its stock read by product at the
    // header's place and counts as having nothing served.
    qryRequisicaoIt.onCalcFields.set([this](db::Dataset &d) {
        // A line not yet saved may have no number; 0 is skipped so that it does not throw away the
        // quantities read for the saved lines.
        if (const int numero = d.fieldByName(QString::fromUtf8("Número")).asInteger(); numero != numeroLido_ && numero != 0)
            LerQuantidades(numero);
        const qint64 id = d.fieldByName(QString::fromUtf8("Id_RequisiçãoIt")).asLargeInt();
        Lidas lidas;
        if (const auto l = quantidades_.constFind(id); id != 0 && l != quantidades_.cend())
            lidas = *l;
        else if (const int produto = d.fieldByName(QStringLiteral("Produto")).asInteger(); produto != 0) {
            // Rows are computed again and again while the grid is used, so each product is queried
            // once until the cache is cleared.
            auto e = estoques_.find(produto);
            if (e == estoques_.end()) {
                db::Dataset q;
                q.setConnection(&ModuloDados->Empresa);
                q.setLockType(db::LockType::ReadOnly);
                q.setSql(QStringLiteral("select ESTINST from ESTOQUE where LOCAL = :L and NUMREF = :P"));
                q.paramByName(QStringLiteral("L")).setValue(TabelaEdicao.fieldByName(QStringLiteral("Local")).asString());
                q.paramByName(QStringLiteral("P")).setValue(produto);
                q.open();
                // A product without a stock row is remembered as null, which both avoids asking
                // again and keeps "unknown" apart from zero.
                e = estoques_.insert(produto, q.isEmpty() ? QVariant() : q.field(0).value());
            }
            lidas.Estoque = *e;
        }
        const auto q = cm::CalcularQuantidadesDoItem(d.fieldByName(QStringLiteral("Qtde")).asFloat(), lidas.Estoque, lidas.Atendida);
        d.fieldByName(QStringLiteral("Estoque")).setValue(q.Estoque);
        d.fieldByName(QStringLiteral("QtdeAtendida")).setValue(q.Atendida);
        d.fieldByName(QStringLiteral("Atender")).setValue(q.Atender);
    });
    qryRequisicaoX.setConnection(&ModuloDados->Empresa);
    qryRequisicaoX.setLockType(db::LockType::BatchOptimistic);
    // Keeps this table out of the save until PrepararCamposExtras finds the extra fields in use
    // and gives it tag 0, the one the items have.
    qryRequisicaoX.setTag(-1);
    qryRequisicaoX.setSql(QString::fromUtf8("select * from \"RequisiçãoX\" where [NúmeroX]=:Número"));
    qryRequisicaoX.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
    qryRequisicaoX.afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
}

// The check waits for the save because a line being typed may still have no product.
void TEdicaoRequisicao::AntesDeGravarRegistro()
{
    cm::RecusarItemSemProduto(qryRequisicaoIt, QStringLiteral("Produto"), QStringLiteral("Complemento"), QStringLiteral("Complemento"));
}

// The fields are made again at every opening of the items, and their handlers with them.
void TEdicaoRequisicao::LigarCamposDosItens()
{
    // the save gives new lines the requisition's number
    if (db::Field *numero = qryRequisicaoIt.findField(QString::fromUtf8("Número")))
        numero->setRequired(false);
    // Validation runs before the value is accepted, so the exception leaves the item as it was.
    // Atender is not linked although the refusal knows it: it is a computed column and is not
    // typed.
    for (const char *nome : {"Produto", "Qtde"})
        qryRequisicaoIt.fieldByName(QString::fromLatin1(nome)).onValidate.chain([this](db::Field &f) {
            const QString recusa =
                cm::RecusaDoItemAutorizado(f.fieldName(), qryRequisicaoIt.fieldByName(QStringLiteral("Autorizado")).asString());
            if (!recusa.isEmpty())
                throw EErro(recusa);
        });
    // A product brings its cost category.
    qryRequisicaoIt.fieldByName(QStringLiteral("Produto")).onChange.chain([this](db::Field &f) {
        // Clearing the product leaves the category already on the line.
        if (f.isNull() || !qryGenerico.isActive())
            return;
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        // Read from REF itself and not from qryGenerico, so a category changed since that list was
        // opened counts, and so does a product the list leaves out as inactive.
        q.setSql(QStringLiteral("select CategoriaDeCusto from REF where NUMREF = :P"));
        q.paramByName(QStringLiteral("P")).setValue(f.value());
        q.open();
        // A product without a category does not erase the one the line has.
        if (!q.isEmpty() && !q.field(0).asString().trimmed().isEmpty())
            qryRequisicaoIt.fieldByName(QStringLiteral("Categoria")).setValue(q.field(0).asString().trimmed());
    });

}

// Builds the pages from top to bottom. `linha` is the grid row shared by the labels and the
// controls, and only the last control placed in a row advances it; a control added in the middle
// of a row must use it unchanged, or its neighbours fall to the next row.
void TEdicaoRequisicao::CriarControles()
{
    auto edicao = [this](QWidget *pai, const char *nome, const char *campo) {
        return new TDBEdicao(pai, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(campo));
    };
    auto data = [](QWidget *pai, db::DataSource *fonte, const char *nome, const char *campo) {
        auto *e = new TDBDataHora(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->DefinirDataSource(fonte);
        e->DefinirDataField(QString::fromUtf8(campo));
        return e;
    };
    // Makes a search box on a header field. When a plain edit is given, both are bound to the same
    // field and linked, so the code can be typed in one or the name chosen in the other; a field
    // with no separate code, such as Setor, passes null. Each text in `colunas` is a field, a
    // width and a heading, split by tabs.
    auto pesquisa = [this](QWidget *pai, TDBEdicao *edt, const char *nome, const QString &campo, db::Dataset &tabela,
                           const QString &chave, const QStringList &colunas) {
        auto *cbx = new TDBEdicaoPesquisa(pai);
        cbx->setObjectName(QString::fromLatin1(nome));
        cbx->DefinirDataSource(&dtsTabelaEdicao);
        cbx->DefinirDataField(campo);
        cbx->LookupField = chave;
        cbx->Selected = colunas;
        cbx->DefinirLookupTable(&tabela);
        if (edt) {
            edt->DefinirLinkCombo(cbx);
            edt->setMaximumWidth(90);
        }
        return cbx;
    };
    auto par = [](QWidget *a, QWidget *b) {
        auto *l = new QHBoxLayout;
        l->addWidget(a);
        l->addWidget(b, 1);
        return l;
    };

    pgcPaginas = new QTabWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    AreaCliente()->addWidget(pgcPaginas, 1);
    auto *principal = new QWidget;
    principal->setObjectName(QStringLiteral("tbsPrincipal"));
    pgcPaginas->addTab(principal, QStringLiteral("Principal"));
    auto *g = new QGridLayout(principal);
    int linha = 0;
    auto rotulo = [&](const QString &texto, QWidget *amigo, int coluna = 0) {
        auto *l = new QLabel(texto, principal);
        l->setBuddy(amigo);
        g->addWidget(l, linha, coluna);
        return l;
    };

    edtNumero = new TDBChave(principal);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->DefinirDataSource(&dtsTabelaEdicao);
    edtNumero->SearchField = QString::fromUtf8("Número");
    edtNumero->setMaximumWidth(100);
    lblSaida = new QLabel(QString::fromUtf8("<a href=\"#\">Gerar Saída</a>"), principal);
    lblSaida->setObjectName(QStringLiteral("lblSaida"));
    lblSaida->setToolTip(QString::fromUtf8("Gerar Nota de Saída"));
    rotulo(QString::fromUtf8("Nº"), edtNumero);
    auto *l0 = new QHBoxLayout;
    l0->addWidget(edtNumero);
    l0->addWidget(lblSaida);
    l0->addStretch();
    g->addLayout(l0, linha, 1);
    edtData = data(principal, &dtsTabelaEdicao, "edtData", "Data");
    rotulo(QStringLiteral("Data"), edtData, 2);
    g->addWidget(edtData, linha++, 3);

    edtLocal = edicao(principal, "edtLocal", "Local");
    cbxLocal = pesquisa(principal, edtLocal, "cbxLocal", QStringLiteral("Local"), qryLocal, QStringLiteral("LOCAL"),
                        {QStringLiteral("DESCLOC\t40\tDescrição"), QStringLiteral("LOCAL\t5\tLocal"), QStringLiteral("FILIAL\t5\tFilial")});
    rotulo(QStringLiteral("Local"), edtLocal);
    g->addLayout(par(edtLocal, cbxLocal), linha, 1);
    cbxSetor = pesquisa(principal, nullptr, "cbxSetor", QStringLiteral("Setor"), qrySetor, QStringLiteral("Setor"),
                        {QStringLiteral("Setor\t40\tSetor")});
    cbxSetor->CanBeBlank = true;
    // Matches the constructor, which disables the two menu entries in mode 1: only mode 2 may
    // change the options of the list.
    MenuOpcoes.PodeAlterar = [this] { return modo_ == 2; };
    MenuOpcoes.Avisar = false;
    MenuOpcoes.Tabela = QString::fromUtf8("Requisição");
    // The sector list is a query over the requisitions and does not follow an edit by itself; it
    // has to be run again before the box is refilled.
    MenuOpcoes.DepoisDeEditar = [this](TDBEdicaoPesquisa *) {
        qrySetor.close();
        qrySetor.open();
        cbxSetor->CarregarLista();
    };
    // The new sector is not in the table yet, so only a flag is raised here; ReabrirSetores reads
    // the list again when it is called.
    MenuOpcoes.Ligar({cbxSetor}, [this](TDBEdicaoPesquisa *) { novoSetor_ = true; });
    ppmOpcoesCampo = MenuOpcoes.ppmOpcoesCampo;
    opmNaoPermitirMaisOpcoes = MenuOpcoes.opmNaoPermitirMaisOpcoes;
    opmEditarOpcoes = MenuOpcoes.opmEditarOpcoes;
    rotulo(QStringLiteral("Setor"), cbxSetor, 2);
    g->addWidget(cbxSetor, linha++, 3);

    edtRequisitante = edicao(principal, "edtRequisitante", "Requisitante");
    cbxRequisitante = pesquisa(principal, edtRequisitante, "cbxRequisitante", QStringLiteral("Requisitante"), qryCadastro,
                               QStringLiteral("NUMCAD"), {QStringLiteral("NOMECAD\t50\tNome"), QStringLiteral("NUMCAD\t9\tNúmero")});
    cbxRequisitante->CanBeBlank = true;
    rotulo(QStringLiteral("Requisitante"), edtRequisitante);
    g->addLayout(par(edtRequisitante, cbxRequisitante), linha, 1);
    // open ('A') or closed ('Baixada'); another text may be typed
    edtStatus = new TwwDBComboBox(principal);
    edtStatus->setObjectName(QStringLiteral("edtStatus"));
    edtStatus->setEditable(true);
    edtStatus->DefinirItens({QStringLiteral("A"), QStringLiteral("Baixada")});
    edtStatus->DefinirDataSource(&dtsTabelaEdicao);
    edtStatus->DefinirDataField(QStringLiteral("Status"));
    rotulo(QStringLiteral("Status"), edtStatus, 2);
    g->addWidget(edtStatus, linha++, 3);

    edtNecessidade = data(principal, &dtsTabelaEdicao, "edtNecessidade", "Necessidade");
    rotulo(QStringLiteral("Necessidade"), edtNecessidade);
    g->addWidget(edtNecessidade, linha, 1);
    edtReprogramada = data(principal, &dtsTabelaEdicao, "edtReprogramada", "Reprogramada");
    rotulo(QStringLiteral("Reprogramada para"), edtReprogramada, 2);
    g->addWidget(edtReprogramada, linha++, 3);

    edtSituacao = edicao(principal, "edtSituacao", "Situação");
    rotulo(QString::fromUtf8("Situação"), edtSituacao);
    g->addWidget(edtSituacao, linha, 1);
    edtOS = edicao(principal, "edtOS", "OS");
    cbxOS = pesquisa(principal, edtOS, "cbxOS", QStringLiteral("OS"), qryOSs, QStringLiteral("NUMOS"),
                     {QStringLiteral("CODOS\t10\tOS"), QStringLiteral("TIPOOS\t6\tTipo"), QStringLiteral("DATASOLIC\t10\tSolicitação"),
                      QStringLiteral("EQUIPAMENTO\t10\tEquipamento"), QString::fromUtf8("Descrição\t30\tDescrição")});
    cbxOS->CanBeBlank = true;
    lblOS = rotulo(QStringLiteral("OS"), edtOS, 2);
    g->addLayout(par(edtOS, cbxOS), linha++, 3);

    grdRequisicaoIt = new TGradeEdicao(principal);
    grdRequisicaoIt->setObjectName(QStringLiteral("grdRequisicaoIt"));
    // With this off, the columns are those listed below, in that order. The ending T stands on the
    // looked-up and computed columns, whose values are not typed.
    grdRequisicaoIt->setUseDatasetFields(false);
    grdRequisicaoIt->setSelected({QStringLiteral("Qtde\t10\tQuantidade"), QStringLiteral("Produto\t8\tProduto"),
                                  QStringLiteral("Codref\t10\tCódigo\tT"), QStringLiteral("Ident\t50\tDescrição\tT"),
                                  QStringLiteral("Complemento\t30\tComplemento"), QStringLiteral("Estoque\t10\tEm estoque\tT"),
                                  QStringLiteral("QtdeAtendida\t10\tJá atendido\tT"), QStringLiteral("Atender\t10\tA atender\tT"),
                                  QStringLiteral("Categoria\t10\tCategoria"), QStringLiteral("DescCategoria\t30\tDescrição\tT"),
                                  QStringLiteral("CentroCusto\t10\tCentro de Custo"), QStringLiteral("DescCentro\t30\tDescrição\tT")});
    grdRequisicaoIt->setDataSource(&dtsRequisicaoIt);
    // Paints "A atender" red when the stock does not cover what is pending, the rule behind Falta
    // in CalcularQuantidadesDoItem: stock 5 against 10 asked less 3 served gives 5 < 7, so red.
    // Stock equal to the pending amount keeps the normal colour.
    grdRequisicaoIt->CorDaCelula = [this](int linha, db::Field *campo, bool) -> QColor {
        if (!campo || campo->fieldName() != u"Atender")
            return {};
        ui::DatasetModel *modelo = grdRequisicaoIt->datasetModel();
        // Values are taken from the model at the row being painted, because the dataset's current
        // row may be another one. A column the model lacks reads as null.
        const auto naLinha = [&](const QString &coluna) {
            const int n = modelo->columnOf(coluna);
            return n < 0 ? QVariant() : modelo->data(modelo->index(linha, n), ui::DatasetModel::FieldValueRole);
        };
        const QVariant estoque = naLinha(QStringLiteral("Estoque"));
        // Unknown stock is not a shortage, so the cell keeps its colour; converted to a number,
        // null would count as 0 and paint it red.
        if (estoque.isNull())
            return {};
        return estoque.toDouble() < naLinha(QStringLiteral("Qtde")).toDouble() - naLinha(QStringLiteral("QtdeAtendida")).toDouble()
                   ? QColor(Qt::red)
                   : QColor();
    };
    g->addWidget(grdRequisicaoIt, linha, 0, 1, 4);
    // Only this row stretches, so the items' grid takes the extra height when the window grows.
    g->setRowStretch(linha++, 1);

    memObs = new TDBMemo(principal);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->DefinirDataSource(&dtsTabelaEdicao);
    memObs->DefinirDataField(QStringLiteral("Obs"));
    memObs->setMaximumHeight(60);
    rotulo(QString::fromUtf8("Observações"), memObs)->setAlignment(Qt::AlignTop);
    g->addWidget(memObs, linha++, 1, 1, 3);

    tbsComplemento = new QWidget;
    tbsComplemento->setObjectName(QStringLiteral("tbsComplemento"));
    pgcPaginas->addTab(tbsComplemento, QStringLiteral("Complemento"));

    btnAutorizar = new QPushButton(QStringLiteral("A&utorizar e gerar cotação"), pnlBotoes);
    btnAutorizar->setObjectName(QStringLiteral("btnAutorizar"));
    if (auto *barra = qobject_cast<QBoxLayout *>(pnlBotoes->layout()))
        barra->insertWidget(0, btnAutorizar);
    resize(900, 560);

    // Qt does not carry exceptions through its signals, and these handlers reach the database, so
    // they run inside Protegido under their full method name.
    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TEdicaoRequisicao::") + QString::fromLatin1(nome), f);
    };
    connect(lblSaida, &QLabel::linkActivated, this, protegido("lblSaidaClick", [this] { lblSaidaClick(); }));
    connect(btnAutorizar, &QPushButton::clicked, this, protegido("btnAutorizarClick", [this] { btnAutorizarClick(); }));
    // The list is rebuilt each time the field is entered, since the requisition's place may have
    // changed after the last time.
    edtOS->OnEnter.chain([this](QObject *) { cbxOSEnter(); });
}

// Builds the "Complemento" page from the columns RequisiçãoX has in this database, so a column
// added there gets its own edit without a change here. The page appears only when the company
// parameter is 'S' and there is a column besides the first.
void TEdicaoRequisicao::PrepararCamposExtras()
{
    const int indice = pgcPaginas->indexOf(tbsComplemento);
    bool mostrar = false;
    if (Parametro("UsarCamposExtrasRequisição") == u"S") {
        qryRequisicaoX.setMasterSource(&dtsTabelaEdicao);
        qryRequisicaoX.open();
        // The first column gets no edit, so a table with nothing else has nothing to show and is
        // closed again.
        if (qryRequisicaoX.fieldCount() < 2)
            qryRequisicaoX.close();
        else {
            mostrar = true;
            // joins the save only when shown, and gets the requisition's number like the items
            qryRequisicaoX.setTag(0);
            auto *f = new QFormLayout(tbsComplemento);
            for (int i = 1; i < qryRequisicaoX.fieldCount(); ++i) {
                const QString nome = qryRequisicaoX.field(i).fieldName();
                auto *e = new TDBEdicao(tbsComplemento, QStringLiteral("edtX") + QString::number(i), &dtsRequisicaoX, nome);
                // Called here because the constructor's pass over the edits ran before this one
                // existed.
                e->Loaded();
                f->addRow(nome, e);
            }
        }
    }
    // The page is hidden, not removed, so it stays owned by the tab widget.
    pgcPaginas->setTabVisible(indice, mostrar);
}

// Reads the stock and the quantity already served of all items of one requisition in a single
// query, sparing one query per computed row. Results are kept by item id for onCalcFields.
void TEdicaoRequisicao::LerQuantidades(int numero)
{
    quantidades_.clear();
    estoques_.clear();
    // Recorded before the query, so a requisition that returns no rows is not read again for each
    // row computed.
    numeroLido_ = numero;
    if (numero == 0 || !ModuloDados)
        return;
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // The left join keeps items whose product has no stock row at the requisition's place; their
    // ESTINST comes null, meaning unknown. The served total is a subquery, so an item delivered by
    // several documents still gives one row.
    q.setSql(QString::fromUtf8(
        "select i.\"Id_RequisiçãoIt\" as Id, e.ESTINST,\n"
        "  (select sum(d.QTDE) from DOCRECIT d where d.\"RequisiçãoIt\" = i.\"Id_RequisiçãoIt\") as Atendida\n"
        "from \"RequisiçãoIt\" i join \"Requisição\" r on r.\"Número\" = i.\"Número\"\n"
        "left join ESTOQUE e on e.LOCAL = r.Local and e.NUMREF = i.Produto\n"
        "where i.\"Número\" = :N"));
    q.paramByName(QStringLiteral("N")).setValue(numero);
    q.open();
    for (; !q.eof(); q.next())
        quantidades_.insert(q.fieldByName(QStringLiteral("Id")).asLargeInt(),
                            {q.fieldByName(QStringLiteral("ESTINST")).value(), q.fieldByName(QStringLiteral("Atendida")).asFloat()});
}

// Returns 0 when the header is closed or empty; the two action handlers take 0 as nothing to act
// on.
int TEdicaoRequisicao::NumeroDaRequisicao() const
{
    if (!TabelaEdicao.isActive() || TabelaEdicao.isEmpty())
        return 0;
    return TabelaEdicao.fieldByName(QString::fromUtf8("Número")).asInteger();
}

// Also reached from the items' scrolling, so it checks that the header is open and the controls
// exist before touching them.
void TEdicaoRequisicao::AtualizarControles()
{
    if (TabelaEdicao.isActive() && lblSaida && btnAutorizar) {
        // Both actions read the database, so they are offered only for a record that is not being
        // inserted or edited.
        const bool navegando = TabelaEdicao.state() == db::DatasetState::Browse && !TabelaEdicao.isEmpty();
        lblSaida->setEnabled(navegando && TabelaEdicao.fieldByName(QStringLiteral("Status")).asString().trimmed().toUpper() == u"A");
        const bool itemAutorizado = qryRequisicaoIt.isActive() && !qryRequisicaoIt.isEmpty()
                                    && qryRequisicaoIt.fieldByName(QStringLiteral("Autorizado")).asString().trimmed().toUpper() == u"S";
        // Needs at least one item, and the current one not yet authorised.
        btnAutorizar->setVisible(navegando && !itemAutorizado && qryRequisicaoIt.isActive() && !qryRequisicaoIt.isEmpty());
    }
    TEdicaoBase::AtualizarControles();
}

// Searches the current number again as if it had been typed in the key field, so the window shows
// what the actions changed in the database. The number is taken first because the search replaces
// the current record.
void TEdicaoRequisicao::Recarregar()
{
    const QString numero = QString::number(NumeroDaRequisicao());
    DefinirTextoDaChave(numero);
    BuscarRegistroDaChave();
    ExecutarAoMostrarRegistro();
    AtualizarControles();
}

void TEdicaoRequisicao::lblSaidaClick()
{
    const int numero = NumeroDaRequisicao();
    // The enabled state already carries the conditions set in AtualizarControles, a saved record
    // with status 'A', so they are not repeated here.
    if (numero == 0 || !lblSaida->isEnabled())
        return;
    cm::MontarNotaSaida(numero);
    Recarregar();
}

// Marks all items of the requisition as authorised and generates their quotation map as one unit:
// a failure in the map leaves no item marked by this call's own transaction.
void TEdicaoRequisicao::btnAutorizarClick()
{
    const int numero = NumeroDaRequisicao();
    // While the header is being edited its changes are not in the database, which is where the
    // update and the map work.
    if (numero == 0 || TabelaEdicao.state() != db::DatasetState::Browse)
        return;
    // An operator with the right authorises without the prompt; nothing is marked before the
    // prompt is answered, so a cancelled prompt leaves the items as they were.
    if (!OperadorTemDireito(QStringLiteral("PodeAutorizarRequisicoes"))) {
        TPedeAutorizadorRequisicao pedido(this);
        if (ui::runModal(&pedido) != int(ui::ModalResult::Ok))
            return;
    }
    db::Connection &c = ModuloDados->Empresa;
    int mapa = 0;
    {
        // Declared before the guard and therefore destroyed after it, so the flag still holds
        // while an uncommitted transaction is being released.
        TValorTemporario externa(EmTransacaoExterna, true);
        TAmpulheta ampulheta;
        std::unique_ptr<db::TransactionGuard> transacao;
        // If a transaction is already open, it belongs to whoever started it and the commit is
        // left to them. Otherwise this one is opened here and, when an exception leaves the block,
        // is never committed.
        if (!c.inTransaction())
            transacao = std::make_unique<db::TransactionGuard>(c);
        db::Dataset autorizar(QStringLiteral("updAutorizacao"));
        autorizar.setConnection(&c);
        autorizar.setSql(QString::fromUtf8("update \"RequisiçãoIt\" set Autorizado = 'S' where \"Número\" = :N"));
        autorizar.paramByName(QStringLiteral("N")).setValue(numero);
        autorizar.execSQL();
        // Runs after the update on the same connection, so the items are already marked when the
        // map is generated.
        mapa = cm::TMapaCotacao(c).GerarMapaDaRequisicao(numero);
        if (transacao)
            transacao->commit();
    }
    // Outside the block, so the window reads the data after the commit.
    Recarregar();
    // Zero means no map was made. The items stay authorised all the same, because the commit does
    // not depend on the map's number.
    if (mapa == 0)
        MensagemAdvertencia(QString::fromUtf8("Os itens desta requisição já estão em mapa de cotação ou já foram atendidos."));
}

void TEdicaoRequisicao::cbxOSEnter()
{
    // Only the open service orders, of the requisition's place when it has one.
    const QString local = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("Local")).asString().trimmed() : QString();
    qryOSs.close();
    // The place condition is written only when there is a place, and :LOCAL exists only then,
    // which is why the parameter is set under the same test. With a place, an order whose
    // equipment has no vehicle row drops out, since its v.Local is null; without one it is listed.
    qryOSs.setSql(QStringList{
        QString::fromUtf8("select o.CODOS, o.TIPOOS, o.DATASOLIC, o.NUMOS, o.EQUIPAMENTO, v.\"Descrição\", v.Local"),
        QStringLiteral("from OSINTERNASM o"),
        QStringLiteral("left join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO"),
        QString::fromUtf8("left join \"Veículo\" v on v.PREFIXO = e.PREFIXO"),
        QStringLiteral("where"),
        local.isEmpty() ? QString() : QStringLiteral("v.Local=:LOCAL and"),
        QStringLiteral("dbo.VerificaSeOSEstaAberta(o.NUMOS) = 'S'"),
        QStringLiteral("order by o.CODOS")});
    if (!local.isEmpty())
        qryOSs.paramByName(QStringLiteral("LOCAL")).setValue(local);
    qryOSs.open();
    // The box keeps its own list, so reopening the query is not enough.
    cbxOS->CarregarLista();
}

// Does nothing unless a new sector was entered since the last call, which spares the distinct
// query over all requisitions.
void TEdicaoRequisicao::ReabrirSetores()
{
    if (!novoSetor_)
        return;
    novoSetor_ = false;
    qrySetor.close();
    qrySetor.open();
    cbxSetor->CarregarLista();
}

void TEdicaoRequisicao::RestaurarMemorias()
{
    TEdicaoBase::RestaurarMemorias();
    MenuOpcoes.Opcoes.Ler();
}

// An item name beginning with "imc", in any case, opens mode 2; any other, an empty one included,
// opens mode 1, where the delete button is hidden.
void AbrirEdicaoRequisicao(std::unique_ptr<TSolicitante> solicitante, const QString &item)
{
    const int modo = item.startsWith(QLatin1String("imc"), Qt::CaseInsensitive) ? 2 : 1;
    MostrarForm(new TEdicaoRequisicao(ui::mainWindow(), modo, std::move(solicitante)));
}

// Picks the mode as above, from the first parameter; with none given it is mode 1. The window is
// returned without being shown, and its parent is the main window when `dono` is null or not a
// widget.
QWidget *EdicaoRequisicao(QObject *dono, const QVariantList &parametros, int quantidade)
{
    const int modo = quantidade >= 1 && parametros.value(0).toString().startsWith(QLatin1String("imc"), Qt::CaseInsensitive) ? 2 : 1;
    auto *pai = qobject_cast<QWidget *>(dono);
    return new TEdicaoRequisicao(pai ? pai : ui::mainWindow(), modo);
}
