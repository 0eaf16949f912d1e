/*
 * Builds a window where a grid of models drives tabbed detail pages. Scrolling, saving, deleting,
 * searching and changing page lead to AtualizarPaginaAtiva, which loads the visible page for the
 * code that Codigo() returns. Hooks on the datasets hold the rules for saving and deleting,
 * whichever control starts the action. The measurement bands are copied into a local dataset and
 * written back row by row, and abrindoFaixas_ tells that copying from a user's edit. The
 * constructor needs its order: hooks first, then the lists, then the models, whose rows look up
 * the group list.
 */
#include "fleet/modelos/EdicaoModeloDeEquipamento.h"

#include "fleet/compartimentos/ModeloEstrutura.h"
#include "fleet/GradesDaFrota.h"
#include "fleet/planos/PlanoIntervencao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Without ModuloDados the dataset gets no connection; the constructor then skips the first load,
// and AbrirFaixas stops before its query.
void modeloNaEmpresa(db::Dataset &d, db::LockType tipo)
{
    d.setLockType(tipo);
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
}

// Closing first makes this a fresh read. Only the first column is taken, so the statement must
// select the wanted value first; no rows give an empty list.
QStringList valoresDoModelo(db::Dataset &d)
{
    QStringList lista;
    d.close();
    d.open();
    for (d.first(); !d.eof(); d.next())
        lista << d.field(0).asString();
    return lista;
}

}

TEdicaoModeloDeEquipamento::TEdicaoModeloDeEquipamento(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
    , manutencao_(manutencao)
{
    setObjectName(QStringLiteral("EdicaoModeloDeEquipamento"));
    setWindowTitle(manutencao ? QStringLiteral("Modelo de equipamento: Manutenção") : QString::fromUtf8("Modelo de equipamento: Edição"));
    modeloNaEmpresa(qryModelo, db::LockType::Optimistic);
    modeloNaEmpresa(qryDimPneuModEq, db::LockType::Optimistic);
    for (db::Dataset *d : {&qryGrupos, &qrySequencias, &qryMarcas, &qryDimensoes})
        modeloNaEmpresa(*d, db::LockType::ReadOnly);
    // the searched text is a value, never part of the statement
    qryModelo.setSql(QStringList{QStringLiteral("select * from MODELOSM where 1 = 1"),
                                 QStringLiteral(""),
                                 manutencao ? QString() : QStringLiteral(" and Ativo = 'S'"),
                                 QStringLiteral("order by DESCRICAO, CODIGO")});
    qryGrupos.setSql(QStringLiteral("select DESCRICAO, CODIGO from GRUPOEQSM order by DESCRICAO"));
    qrySequencias.setSql(QStringLiteral("select distinct Nome from SeqMan order by Nome"));
    qryMarcas.setSql(QStringLiteral("select distinct Fantasia from MODELOSM where Fantasia is not null order by Fantasia"));
    qryDimensoes.setSql(QString::fromUtf8("select distinct Dimensão from REF where Dimensão is not null order by Dimensão"));
    qryDimPneuModEq.setSql(QStringLiteral("select * from DimPneuModEq where Modelo = :CODIGO order by Id_DimPneuModEq"));
    qryDimPneuModEq.setMasterSource(&dtsModelo);

    // DESCGRUPO is not typed or stored with the model: it is looked up in qryGrupos by matching
    // Grupo with CODIGO, so a row whose Grupo is 7 shows the DESCRICAO of group 7.
    db::Field &grupo = qryModelo.addField(QStringLiteral("DESCGRUPO"), db::FieldType::String, 60);
    grupo.setKind(db::FieldKind::Lookup);
    grupo.keyFields = QStringLiteral("Grupo");
    grupo.lookupDataset = &qryGrupos;
    grupo.lookupKeyFields = QStringLiteral("CODIGO");
    grupo.lookupResultField = QStringLiteral("DESCRICAO");
    db::Field &nome = qryModelo.addField(QStringLiteral("Nomecad"), db::FieldType::String, 60);
    nome.setKind(db::FieldKind::Calculated);
    // Runs a query for each calculation that has a manufacturer, on a dataset of its own. A null
    // Fabricante, no connection or a number absent from CADASTRO leave the text empty, and the
    // field is set even then.
    qryModelo.onCalcFields.set([](db::Dataset &d) {
        const QVariant fabricante = d.fieldByName(QStringLiteral("Fabricante")).value();
        QString texto;
        if (!fabricante.isNull() && d.connection()) {
            db::Dataset c(QStringLiteral("qryFabricante"));
            c.setConnection(d.connection());
            c.setLockType(db::LockType::ReadOnly);
            c.setSql(QStringLiteral("select Nomecad from CADASTRO where NUMCAD = :Numcad"));
            c.paramByName(QStringLiteral("Numcad")).setValue(fabricante);
            c.open();
            if (!c.isEmpty())
                texto = c.field(0).asString();
        }
        d.fieldByName(QStringLiteral("Nomecad")).setValue(texto);
    });

    auto *raiz = new QVBoxLayout(this);
    auto *busca = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Mostrar apenas os modelos contendo:"), this);
    edtBuscarModelo = new QLineEdit(this);
    edtBuscarModelo->setObjectName(QStringLiteral("edtBuscarModelo"));
    rotulo->setBuddy(edtBuscarModelo);
    busca->addWidget(rotulo);
    busca->addWidget(edtBuscarModelo, 1);
    raiz->addLayout(busca);

    // The three editors that follow are bound to the model's fields but kept hidden and out of the
    // layout. The grid's control types name them by object name, so the two must be changed
    // together.
    cbxSequencia = new TwwDBComboBox(this);
    cbxSequencia->setObjectName(QStringLiteral("cbxSequencia"));
    cbxSequencia->hide();
    cbxSequencia->setEditable(false);
    cbxSequencia->DefinirDataSource(&dtsModelo);
    cbxSequencia->DefinirDataField(QString::fromUtf8("Seqüência"));
    cbxFantasia = new TDBEdicaoPesquisa(this);
    cbxFantasia->setObjectName(QStringLiteral("cbxFantasia"));
    cbxFantasia->hide();
    cbxFantasia->DefinirDataSource(&dtsModelo);
    cbxFantasia->DefinirDataField(QStringLiteral("Fantasia"));
    cbxFantasia->LookupField = QStringLiteral("Fantasia");
    cbxFantasia->Selected = {QStringLiteral("Fantasia\t30\tMarca")};
    cbxFantasia->CanBeBlank = true;
    cbxFantasia->DefinirLookupTable(&qryMarcas);
    edtGrupo = new TDBEdicaoPesquisa(this);
    edtGrupo->setObjectName(QStringLiteral("edtGrupo"));
    edtGrupo->hide();
    edtGrupo->DefinirDataSource(&dtsModelo);
    edtGrupo->DefinirDataField(QStringLiteral("Grupo"));
    edtGrupo->LookupField = QStringLiteral("CODIGO");
    edtGrupo->Selected = {QString::fromUtf8("DESCRICAO\t40\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")};
    edtGrupo->CanBeBlank = true;
    edtGrupo->DefinirLookupTable(&qryGrupos);
    grdModelo = new TGradeEdicao(this);
    grdModelo->setObjectName(QStringLiteral("grdModelo"));
    // Each entry holds the field, its width and its title, split by tabs; the closing T is carried
    // by the derived columns, DESCGRUPO and Nomecad.
    QStringList colunas{QString::fromUtf8("CODIGO\t10\tModelos~Código"), QString::fromUtf8("DESCRICAO\t30\tModelos~Descrição")};
    if (manutencao)
        colunas << QStringLiteral("Ativo\t5\tModelos~Ativo");
    colunas << QString::fromUtf8("Seqüência\t12\tModelos~Sequência") << QStringLiteral("Grupo\t10\tModelos~Grupo")
            << QString::fromUtf8("DESCGRUPO\t25\tModelos~Descrição do grupo\tT") << QStringLiteral("CAPACIDADE\t10\tModelos~Capacidade");
    if (!PersonalizacaoCliente12())
        colunas << QString::fromUtf8("Combustível\t12\tModelos~Combustível") << QStringLiteral("Fantasia\t15\tModelos~Marca");
    colunas << QStringLiteral("Fabricante\t8\tModelos~Fabricante") << QStringLiteral("Nomecad\t25\tModelos~Nome\tT")
            << QString::fromUtf8("INDICEANT\t8\tModelos~Índice de antecipação");
    if (!PersonalizacaoCliente12())
        colunas << QString::fromUtf8("INDICEATR\t8\tModelos~Índice de atraso");
    grdModelo->setSelected(colunas);
    grdModelo->setControlType({QStringLiteral("Ativo;CheckBox;S;N"), QString::fromUtf8("Seqüência;CustomEdit;cbxSequencia;F"),
                               QStringLiteral("Fantasia;CustomEdit;cbxFantasia;F"), QStringLiteral("Grupo;CustomEdit;edtGrupo;F")});
    grdModelo->setDataSource(&dtsModelo);
    raiz->addWidget(grdModelo, 1);
    GravarAoSairDaGrade(grdModelo, QStringLiteral("TEdicaoModeloDeEquipamento::grdGravarTabelaDoGrid"));

    pgcModelo = new QTabWidget(this);
    pgcModelo->setObjectName(QStringLiteral("pgcModelo"));
    tbsCatalogo = new QWidget(pgcModelo);
    tbsCatalogo->setObjectName(QStringLiteral("tbsCatalogo"));
    Estrutura = new TModeloEstrutura(tbsCatalogo, manutencao);
    (new QVBoxLayout(tbsCatalogo))->addWidget(Estrutura);
    tbsPlano = new QWidget(pgcModelo);
    tbsPlano->setObjectName(QStringLiteral("tbsPlano"));
    Plano = new TPlanoIntervencao(tbsPlano);
    (new QVBoxLayout(tbsPlano))->addWidget(Plano);
    tbsPneus = new QWidget(pgcModelo);
    tbsPneus->setObjectName(QStringLiteral("tbsPneus"));
    cbxDimensao = new TwwDBComboBox(tbsPneus);
    cbxDimensao->setObjectName(QStringLiteral("cbxDimensao"));
    cbxDimensao->hide();
    cbxDimensao->setEditable(false);
    cbxDimensao->DefinirDataSource(&dtsDimPneuModEq);
    cbxDimensao->DefinirDataField(QString::fromUtf8("Dimensão"));
    grdDimPneuModEq = new TGradeEdicao(tbsPneus);
    grdDimPneuModEq->setObjectName(QStringLiteral("grdDimPneuModEq"));
    grdDimPneuModEq->setSelected({QString::fromUtf8("Dimensão\t20\tDimensões permitidas")});
    grdDimPneuModEq->setControlType({QString::fromUtf8("Dimensão;CustomEdit;cbxDimensao;F")});
    grdDimPneuModEq->setDataSource(&dtsDimPneuModEq);
    GravarAoSairDaGrade(grdDimPneuModEq, QStringLiteral("TEdicaoModeloDeEquipamento::grdGravarTabelaDoGrid"));
    (new QVBoxLayout(tbsPneus))->addWidget(grdDimPneuModEq);
    tbsFaixas = new QWidget(pgcModelo);
    tbsFaixas->setObjectName(QStringLiteral("tbsFaixas"));
    // The rows live in memory, so the columns are declared here. Their order matters: two codes,
    // two texts, then the limits at positions 4 to 7, where AbrirFaixas fills them by index.
    qryFaixaMedSv.setLocal(true);
    for (const char *campo : {"CodComp", "CodServ"})
        qryFaixaMedSv.addField(QString::fromLatin1(campo), db::FieldType::String, 10);
    for (const char *campo : {"Compartimento", "Serviço"})
        qryFaixaMedSv.addField(QString::fromUtf8(campo), db::FieldType::String, 80);
    for (const char *campo : {"LIMITE_INF", "FX_NORMAL_INF", "FX_NORMAL_SUP", "LIMITE_SUP"})
        qryFaixaMedSv.addField(QString::fromLatin1(campo), db::FieldType::Float);
    grdFaixaMedSv = new TGradeEdicao(tbsFaixas);
    grdFaixaMedSv->setObjectName(QStringLiteral("grdFaixaMedSv"));
    grdFaixaMedSv->setSelected({QStringLiteral("Compartimento\t25\tCompartimento\tT"), QString::fromUtf8("Serviço\t25\tServiço\tT"),
                                QStringLiteral("LIMITE_INF\t10\tLimite inferior"), QString::fromUtf8("FX_NORMAL_INF\t10\tInício faixa normal"),
                                QStringLiteral("FX_NORMAL_SUP\t10\tFinal faixa normal"), QStringLiteral("LIMITE_SUP\t10\tLimite superior")});
    grdFaixaMedSv->setDataSource(&dtsFaixaMedSv);
    GravarAoSairDaGrade(grdFaixaMedSv, QStringLiteral("TEdicaoModeloDeEquipamento::grdGravarTabelaDoGrid"));
    (new QVBoxLayout(tbsFaixas))->addWidget(grdFaixaMedSv);
    // the rows are the model's bands and measurements: none added or taken here
    qryFaixaMedSv.beforeInsert.set([this](db::Dataset &) {
        if (!abrindoFaixas_)
            throw EAbort();
    });
    // A band is taken away by clearing its limits, which GravarFaixa turns into a delete, not by
    // deleting the row.
    qryFaixaMedSv.beforeDelete.set([](db::Dataset &) { throw EAbort(); });
    // Rows posted while AbrirFaixas copies them come from the database already; without the test
    // each would be written straight back.
    qryFaixaMedSv.afterPost.set([this](db::Dataset &d) {
        if (!abrindoFaixas_)
            GravarFaixa(d);
    });
    // The pages are added before currentChanged is connected further down, because QTabWidget
    // makes the first added page current and signals it, which would load a page before the models
    // are read.
    pgcModelo->addTab(tbsCatalogo, QString::fromUtf8("Catálogo"));
    pgcModelo->addTab(tbsPlano, QString::fromUtf8("Plano de intervenções"));
    pgcModelo->addTab(tbsPneus, QStringLiteral("Pneus"));
    pgcModelo->addTab(tbsFaixas, QString::fromUtf8("Faixas de medição"));
    raiz->addWidget(pgcModelo, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addWidget(btnFechar);
    raiz->addLayout(rodape);
    resize(900, 640);

    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Enter fires returnPressed and then editingFinished. AtualizarModelos stores the searched
    // text first, so the second signal finds it equal to buscaAnterior_ and the list is not read
    // twice.
    connect(edtBuscarModelo, &QLineEdit::returnPressed, this,
            Protegido(this, QStringLiteral("TEdicaoModeloDeEquipamento::edtBuscarModeloKeyPress"), [this] { AtualizarModelos(); }));
    connect(edtBuscarModelo, &QLineEdit::editingFinished, this, Protegido(this, QStringLiteral("TEdicaoModeloDeEquipamento::edtBuscarModeloExit"), [this] {
                if (edtBuscarModelo->text() != buscaAnterior_)
                    AtualizarModelos();
            }));
    connect(pgcModelo, &QTabWidget::currentChanged, this, Protegido(this, QStringLiteral("TEdicaoModeloDeEquipamento::pgcModeloChange"), [this] {
                AtualizarPaginaAtiva(0);
                // The flag waits until the plan page is shown. AtualizarPaginaAtiva alone is not
                // enough, as it skips a plan already loaded for the same model, though the
                // compartments may have changed meanwhile.
                if (pgcModelo->currentWidget() == tbsPlano && Estrutura->EstruturaAlterada) {
                    Plano->AtualizarCompartimentos();
                    Estrutura->EstruturaAlterada = false;
                }
            }));
    qryModelo.beforeScroll.set([this](db::Dataset &d) { modeloAnterior_ = d.isEmpty() ? QString() : Codigo(); });
    qryModelo.afterScroll.set([this](db::Dataset &) { AtualizarPaginaAtiva(0); });
    // Both codes are trimmed before they are compared, so in an existing row '120 ' to '120'
    // passes while '120' to '121' is refused. A new row needs only a code that is not blank.
    qryModelo.beforePost.set([](db::Dataset &d) {
        const QString codigo = d.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        if (codigo.isEmpty())
            throw EErro(QStringLiteral("Informe o código do modelo"));
        // a saved code is what vehicles, plans and compartments name
        if (d.state() == db::DatasetState::Edit && d.fieldByName(QStringLiteral("CODIGO")).oldValue().toString().trimmed() != codigo)
            throw EErro(QStringLiteral("O código de um modelo gravado não pode ser alterado"));
        // Outside maintenance the grid has no such column and the query lists just the active
        // models, so a new row left blank would disappear at the next read.
        if (d.fieldByName(QStringLiteral("Ativo")).asString().trimmed().isEmpty())
            d.fieldByName(QStringLiteral("Ativo")).setValue(QStringLiteral("S"));
    });
    qryModelo.afterPost.set([this](db::Dataset &) {
        if (!PersonalizacaoCliente12())
            AtualizarMarcas();
        // The first save is when Codigo() stops being empty, so the visible page must be loaded
        // for the new model.
        AtualizarPaginaAtiva(0);
    });
    connect(grdModelo, &TGradeEdicao::duploClique, this, Protegido(this, QStringLiteral("TEdicaoModeloDeEquipamento::edtDescGrupoDblClick"), [this] {
                if (db::Field *f = grdModelo->selectedField(); f && f->fieldName() == u"DESCGRUPO")
                    edtDescGrupoDblClick();
            }));
    // the brand's list, open or closed, under the window's own name
    menuOpcoes = new TMenuOpcoesDoCampo(this, QStringLiteral("EdicaoModeloDeEquipamento"), QStringLiteral("TEdicaoModeloDeEquipamento"));
    menuOpcoes->setObjectName(QStringLiteral("MenuOpcoesDaMarca"));
    menuOpcoes->Tabela = QStringLiteral("MODELOSM");
    menuOpcoes->DepoisDeEditar = [this](TDBEdicaoPesquisa *) {
        qryMarcas.close();
        qryMarcas.open();
        cbxFantasia->CarregarLista();
    };
    qryModelo.beforeDelete.set([this](db::Dataset &d) { ExcluirModelo(d); });
    // An unsaved model has no code to hang dimensions on. Modelo is filled here because the grid
    // shows only Dimensão.
    qryDimPneuModEq.beforePost.set([this](db::Dataset &d) {
        if (Codigo().isEmpty())
            throw EErro(QStringLiteral("Grave o modelo antes das suas dimensões de pneu"));
        d.fieldByName(QStringLiteral("Modelo")).setValue(Codigo());
    });

    InicializarCustomizacao();
    if (ModuloDados) {
        menuOpcoes->Opcoes.Ler();
        // The callback only marks that a brand was entered; the list is reread after the save,
        // when the distinct select can find it in MODELOSM.
        menuOpcoes->Ligar({cbxFantasia}, [this](TDBEdicaoPesquisa *) { novaMarca_ = true; });
        CarregarListas();
        AtualizarModelos();
    }
}

// Empty means that no saved model is current: the dataset is closed, has no row, or stands on a
// new one. Callers count on this to refuse tyre dimensions and to skip the band query.
QString TEdicaoModeloDeEquipamento::Codigo() const
{
    if (!qryModelo.isActive() || qryModelo.isEmpty())
        return {};
    const db::Field &f = qryModelo.fieldByName(QStringLiteral("CODIGO"));
    // a new row is not the model until it is saved
    return qryModelo.state() == db::DatasetState::Insert ? QString() : f.asString().trimmed();
}

void TEdicaoModeloDeEquipamento::CarregarListas()
{
    qryGrupos.close();
    qryGrupos.open();
    edtGrupo->CarregarLista();
    // The blank item lets a sequence be cleared, as the box is not editable: names A and B give a
    // blank, A and B. The tyre dimensions get no blank.
    cbxSequencia->DefinirItens(QStringList{QString()} + valoresDoModelo(qrySequencias));
    qryMarcas.close();
    qryMarcas.open();
    cbxFantasia->CarregarLista();
    cbxDimensao->DefinirItens(valoresDoModelo(qryDimensoes));
}

void TEdicaoModeloDeEquipamento::AtualizarMarcas()
{
    // a brand typed since the last save joins the list
    if (novaMarca_) {
        qryMarcas.close();
        qryMarcas.open();
        cbxFantasia->CarregarLista();
    }
    novaMarca_ = false;
}

// Writes the chosen group into the current row without posting it, so the value is saved with the
// rest of the row and passes the beforePost rules. If Selecionar returns false, the row and the
// list stay as they were.
void TEdicaoModeloDeEquipamento::edtDescGrupoDblClick()
{
    TEdicaoTabelaEmGrid &edicao = ObterEdicaoTabelaEmGrid();
    edicao.Encerrar();
    QLineEdit escolhido;
    if (!edicao.Selecionar(QStringLiteral("GRUPOEQSM"), &escolhido, QString::fromUtf8("Grupo: Edição"), QStringLiteral("CODIGO")))
        return;
    // a group made in the editor is listed before it is shown in the cell
    qryGrupos.close();
    qryGrupos.open();
    edtGrupo->CarregarLista();
    if (!qryModelo.isActive())
        return;
    if (qryModelo.state() == db::DatasetState::Browse) {
        if (qryModelo.isEmpty())
            return;
        qryModelo.edit();
    }
    // A blank choice is stored as null, not as an empty string.
    qryModelo.fieldByName(QStringLiteral("Grupo")).setValue(escolhido.text().trimmed().isEmpty() ? QVariant() : QVariant(escolhido.text().trimmed()));
}

void TEdicaoModeloDeEquipamento::AtualizarModelos()
{
    TAmpulheta ampulheta;
    buscaAnterior_ = edtBuscarModelo->text();
    // Pending changes are saved before the list closes. If beforePost refuses the row, the
    // exception leaves the list open and the search is not applied.
    if (qryModelo.isActive() && qryModelo.isEditing())
        qryModelo.post();
    qryModelo.close();
    const QString texto = edtBuscarModelo->text().trimmed();
    // Index 1 is the blank entry of the statement built in the constructor, and 'where 1 = 1'
    // ahead of it lets the filter start with 'and'. Searching for 320 binds %320%, which finds it
    // anywhere in the code or description. A blank box empties the entry again, and then there is
    // no parameter to set.
    qryModelo.setSqlLine(1, texto.isEmpty() ? QString() : QStringLiteral(" and (CODIGO like :Busca or DESCRICAO like :Busca)"));
    if (!texto.isEmpty())
        qryModelo.paramByName(QStringLiteral("Busca")).setValue(QStringLiteral("%") + texto + QStringLiteral("%"));
    modeloAnterior_.clear();
    qryModelo.open();
    AtualizarPaginaAtiva(0);
}

// The catalogue and the plan load only when they are behind: with model 120 loaded and open in the
// catalogue, another call for 120 does nothing, while a move to 130 reloads it. The bands are read
// again at each call, because their rows also depend on the plan's items, which may have changed.
void TEdicaoModeloDeEquipamento::AtualizarPaginaAtiva(int plano)
{
    const QString codigo = Codigo();
    QWidget *pagina = pgcModelo->currentWidget();
    if (pagina == tbsCatalogo) {
        if (Estrutura->Modelo() != codigo || !Estrutura->qryCompartMod.isActive())
            Estrutura->CarregarEstrutura(codigo);
    } else if (pagina == tbsPlano) {
        if (Plano->Modelo() != codigo || plano != Plano->Plano())
            Plano->CarregarPlano(codigo, plano);
    } else if (pagina == tbsFaixas) {
        AbrirFaixas();
    }
}

// Called from beforeDelete, it does the whole delete itself and throws on success too, since that
// is what stops the dataset from going on. Code that must run after a delete has to come before
// the throw.
void TEdicaoModeloDeEquipamento::ExcluirModelo(db::Dataset &d)
{
    const QString codigo = d.fieldByName(QStringLiteral("CODIGO")).asString();
    db::Connection &c = *d.connection();
    {
        // what hangs from the model goes with it, or nothing goes
        db::TransactionGuard t(c);
        // Dependent rows go first, by the procedure, and the model's own row after them. Both
        // steps use the guard's connection, and an error in either leaves the block before the
        // commit.
        db::Dataset p(QStringLiteral("stpExcluirModeloSM"));
        p.setConnection(&c);
        p.setProcedureName(QStringLiteral("ExcluirModeloSM;1"));
        p.params().add(db::Param(QStringLiteral("Modelo"))).setValue(codigo);
        p.params().add(db::Param(QStringLiteral("SoTabelasVinculadas"))).setValue(QStringLiteral("S"));
        p.execProc();
        db::Dataset apaga(QStringLiteral("qryExcluirModelo"));
        apaga.setConnection(&c);
        apaga.setSql(QStringLiteral("delete from MODELOSM where CODIGO = :Codigo"));
        apaga.paramByName(QStringLiteral("Codigo")).setValue(codigo);
        apaga.execSQL();
        t.commit();
    }
    // the row is gone already: the list is read again instead of the dataset's own delete
    d.refresh();
    AtualizarPaginaAtiva(0);
    throw EAbort();
}

void TEdicaoModeloDeEquipamento::AbrirFaixas()
{
    if (qryFaixaMedSv.isActive() && qryFaixaMedSv.isEditing())
        qryFaixaMedSv.post();
    const QString codigo = Codigo();
    db::Dataset lidas(QStringLiteral("qryFaixasDoModelo"));
    modeloNaEmpresa(lidas, db::LockType::ReadOnly);
    // Lists each compartment and service pair once, from saved bands and from the plan's 'Medição'
    // items that name a compartment. A saved band 10/A with plan items 10/A and 20/B gives two
    // rows, as union drops the repeat; 20/B has no band yet, so the left join gives it null limits
    // to be filled in.
    lidas.setSql(QString::fromUtf8(
        "select t.Compartimento, t.Servico, C.DESCRICAO as DescComp, S.DESCRICAO as DescServ, F.LIMITE_INF, F.FX_NORMAL_INF, F.FX_NORMAL_SUP, "
        "F.LIMITE_SUP from (select Compartimento, Serviço as Servico from FaixaMedSv where Modelo = :Modelo union "
        "select I.COMPARTIMENTO, I.SERVICO from ITPLANOINTERVSM I inner join TABSER X on X.CODIGO = I.SERVICO "
        "where I.MODELO = :Modelo and X.Tipo = 'Medição' and coalesce(I.COMPARTIMENTO, '') <> '') t "
        "left join FaixaMedSv F on F.Modelo = :Modelo and F.Compartimento = t.Compartimento and F.Serviço = t.Servico "
        "left join COMPARTSM C on C.CODIGO = t.Compartimento left join TABSER S on S.CODIGO = t.Servico order by t.Compartimento, t.Servico"));
    lidas.paramByName(QStringLiteral("Modelo")).setValue(codigo);
    // The flag goes up before the set is filled, so the insert and post hooks let the copying
    // through. The scope guard lowers it on the early return and on an exception too; left up, it
    // would let rows be added by hand and keep edits from being saved.
    abrindoFaixas_ = true;
    const auto fim = qScopeGuard([this] { abrindoFaixas_ = false; });
    qryFaixaMedSv.close();
    qryFaixaMedSv.open();
    if (codigo.isEmpty() || !ModuloDados)
        return;
    lidas.open();
    for (lidas.first(); !lidas.eof(); lidas.next()) {
        qryFaixaMedSv.append();
        qryFaixaMedSv.fieldByName(QStringLiteral("CodComp")).setValue(lidas.field(0).value());
        qryFaixaMedSv.fieldByName(QStringLiteral("CodServ")).setValue(lidas.field(1).value());
        qryFaixaMedSv.fieldByName(QStringLiteral("Compartimento")).setValue(lidas.field(0).asString().trimmed() + QStringLiteral(" - ") + lidas.field(2).asString().trimmed());
        qryFaixaMedSv.fieldByName(QString::fromUtf8("Serviço")).setValue(lidas.field(1).asString().trimmed() + QStringLiteral(" - ") + lidas.field(3).asString().trimmed());
        // Positions 4 to 7 hold the limits in both sets, in the same order: i = 1 copies
        // FX_NORMAL_INF. A change to the select or to the declared fields must keep them aligned.
        for (int i = 0; i < 4; ++i)
            qryFaixaMedSv.field(4 + i).setValue(lidas.field(4 + i).value());
        qryFaixaMedSv.post();
    }
    qryFaixaMedSv.first();
}

void TEdicaoModeloDeEquipamento::GravarFaixa(db::Dataset &d)
{
    TAmpulheta ampulheta;
    const char *const limites[] = {"LIMITE_INF", "FX_NORMAL_INF", "FX_NORMAL_SUP", "LIMITE_SUP"};
    // Only null counts as cleared: a limit of 0 makes a band, and so does a single limit with the
    // other three null.
    bool vazia = true;
    for (const char *l : limites)
        vazia = vazia && d.fieldByName(QString::fromLatin1(l)).isNull();
    db::Dataset faixa(QStringLiteral("qryFaixa"));
    modeloNaEmpresa(faixa, db::LockType::Optimistic);
    faixa.setSql(QString::fromUtf8("select * from FaixaMedSv where Modelo = :Modelo and Compartimento = :Compartimento and Serviço = :Servico"));
    faixa.paramByName(QStringLiteral("Modelo")).setValue(Codigo());
    faixa.paramByName(QStringLiteral("Compartimento")).setValue(d.fieldByName(QStringLiteral("CodComp")).value());
    faixa.paramByName(QStringLiteral("Servico")).setValue(d.fieldByName(QStringLiteral("CodServ")).value());
    faixa.open();
    // a band whose four limits were cleared is no band
    if (vazia) {
        // A pair known from the plan may have no saved band to remove. After the removal it is
        // still listed at the next reading, with null limits, while a pair known only by its band
        // drops out.
        if (!faixa.isEmpty())
            faixa.remove();
        return;
    }
    if (faixa.isEmpty()) {
        faixa.append();
        faixa.fieldByName(QStringLiteral("Modelo")).setValue(Codigo());
        faixa.fieldByName(QStringLiteral("Compartimento")).setValue(d.fieldByName(QStringLiteral("CodComp")).value());
        faixa.fieldByName(QString::fromUtf8("Serviço")).setValue(d.fieldByName(QStringLiteral("CodServ")).value());
    } else {
        faixa.edit();
    }
    for (const char *l : limites)
        faixa.fieldByName(QString::fromLatin1(l)).setValue(d.fieldByName(QString::fromLatin1(l)).value());
    faixa.post();
}

// The window deletes itself when closed, so its pointer must not be kept. The hourglass also
// covers the constructor, which already reads the lists and the models.
void AbrirEdicaoModeloDeEquipamento(bool manutencao, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TEdicaoModeloDeEquipamento(ui::mainWindow(), manutencao, std::move(solicitante));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

// Members are destroyed after this body but before the QWidget base, which would otherwise delete
// the children last, when their datasets no longer exist. The direct children are enough, as each
// deletes its own.
TEdicaoModeloDeEquipamento::~TEdicaoModeloDeEquipamento()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}
