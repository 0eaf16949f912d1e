/*
 * Runs the supply agreements of a product: a window to edit them, a printed listing and a lookup
 * screen. In the edit window one product number drives everything: setting it posts a pending row,
 * reads the product's code and name, and reopens the supplier query behind the grid, whose hooks
 * stamp the product on each new row. The listing is a filter window that creates a separate report
 * viewer, and both wrap the same SQL text. The lookup has a query of its own with readable column
 * names. The functions at the end create and show these windows.
 */
#include "CM/fornecedores/AcordoFornecimento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cm {

// The joins to REF and CADASTRO drop a row whose product or supplier is gone, while the left join
// keeps one without an operation and leaves DESCOPE null. A null or zero VALOR fails the last
// condition. The text has no "order by" because its callers wrap it as a subquery and sort or
// filter outside.
QString InstrucaoDosAcordos()
{
    // the product's register has no separate description: the identification serves both
    return QString::fromUtf8(
        "select r.NUMREF, p.IDENT, p.IDENT as DESCRICAO, r.FORNECEDOR, c.NOMECAD, r.OPERACAO, o.DESCOPE, r.VALOR\n"
        "from REFFOR r\n"
        "join REF p on p.NUMREF = r.NUMREF\n"
        "join CADASTRO c on c.NUMCAD = r.FORNECEDOR\n"
        "left join OPERACAO o on o.OPERACAO = r.OPERACAO\n"
        "where r.VALOR > 0");
}

}

TAcordoFornecimento::TAcordoFornecimento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("AcordoFornecimento"));
    setWindowTitle(QStringLiteral("Acordo de fornecimento"));
    // The two lookup tables are opened once, read-only, and stay open with the window, since the
    // grid's name columns are read from them.
    for (db::Dataset *d : {&qryCadastro, &qryOperacao}) {
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    qryCadastro.setSql(QStringLiteral("select NUMCAD, NOMECAD from CADASTRO"));
    qryOperacao.setSql(QStringLiteral("select OPERACAO, DESCOPE from OPERACAO"));
    qryCadastro.open();
    qryOperacao.open();
    qryFornecedores.setConnection(&ModuloDados->Empresa);
    qryFornecedores.setSql(QStringLiteral("select * from REFFOR where NUMREF = :NUMREF order by FORNECEDOR"));
    // Adds a field that is not a column of REFFOR: the row's key is searched in another table and
    // the result column is shown. A row with FORNECEDOR 12 shows the NOMECAD of the CADASTRO row
    // whose NUMCAD is 12.
    const auto procura = [this](const char *nome, const char *chave, db::Dataset &tabela, const char *chaveDaTabela, const char *resultado) {
        db::Field &f = qryFornecedores.addField(QString::fromLatin1(nome), db::FieldType::String, 45);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromLatin1(chave);
        f.lookupDataset = &tabela;
        f.lookupKeyFields = QString::fromLatin1(chaveDaTabela);
        f.lookupResultField = QString::fromLatin1(resultado);
    };
    procura("descFornecedor", "FORNECEDOR", qryCadastro, "NUMCAD", "NOMECAD");
    procura("descOPERACAO", "OPERACAO", qryOperacao, "OPERACAO", "DESCOPE");
    // a supplier row needs the product, which it takes
    qryFornecedores.beforePost.chain([this](db::Dataset &d) {
        // Throwing here stops the post, so no row is written without a product.
        if (produto_ <= 0)
            throw EErro(QString::fromUtf8("É preciso informar o produto antes de informar os fornecedores e valores."));
        // Only an empty NUMREF is filled; a row loaded from the table keeps the product it already
        // has.
        if (d.fieldByName(QStringLiteral("NUMREF")).isNull())
            d.fieldByName(QStringLiteral("NUMREF")).setValue(produto_);
    });
    // Sets only a starting value; the operator can change it in the grid before the row is posted.
    qryFornecedores.onNewRecord.chain([](db::Dataset &d) { d.fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("A")); });

    auto *layout = new QVBoxLayout(this);
    auto *produto = new QHBoxLayout;
    edtNumref = new QLineEdit(this);
    edtNumref->setObjectName(QStringLiteral("edtNumref"));
    edtNumref->setMaximumWidth(90);
    edtCodref = new QLineEdit(this);
    edtCodref->setObjectName(QStringLiteral("edtCodref"));
    edtCodref->setReadOnly(true);
    edtCodref->setMaximumWidth(130);
    edtIdentProd = new QLineEdit(this);
    edtIdentProd->setObjectName(QStringLiteral("edtIdentProd"));
    edtIdentProd->setReadOnly(true);
    auto *rotulo = new QLabel(QStringLiteral("Produto"), this);
    rotulo->setBuddy(edtNumref);
    produto->addWidget(rotulo);
    produto->addWidget(edtNumref);
    produto->addWidget(edtCodref);
    produto->addWidget(edtIdentProd, 1);
    layout->addLayout(produto);
    wwgFornecedores = new TGradeEdicao(this);
    wwgFornecedores->setObjectName(QStringLiteral("wwgFornecedores"));
    // The columns come from the list below, not from the query's own fields, so a column added to
    // REFFOR stays out of the grid until it is listed here.
    wwgFornecedores->setUseDatasetFields(false);
    wwgFornecedores->setSelected({QString::fromUtf8("FORNECEDOR\t8\tNúmero"), QStringLiteral("descFornecedor\t30\tNome\tT"),
                                  QStringLiteral("VALOR\t12\tValor"), QString::fromUtf8("OPERACAO\t5\tCondição"),
                                  QString::fromUtf8("descOPERACAO\t25\tDescrição\tT"), QString::fromUtf8("SITUACAO\t4\tSituação"),
                                  QString::fromUtf8("OBS\t30\tObservação")});
    wwgFornecedores->setDataSource(&dtsFornecedores);
    layout->addWidget(wwgFornecedores, 1);
    auto *botoes = new QHBoxLayout;
    btnIncluir = new QPushButton(QStringLiteral("&Novo"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addStretch(1);
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(820, 420);

    // Fires on Enter or when the box is left, so a typed number loads its product without a
    // button.
    connect(edtNumref, &QLineEdit::editingFinished, this, Protegido(this, QStringLiteral("TAcordoFornecimento::qryRefNumrefChange"), [this] {
                DefinirProduto(NumeroInteiroDaCaixa(edtNumref));
            }));
    connect(btnIncluir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAcordoFornecimento::btnIncluirClick"), [this] { btnIncluirClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Opens the grid's query for the first time, with no product; this needs the lookup fields,
    // the hooks and the edit boxes set up above.
    DefinirProduto(0);
    InicializarCustomizacao();
    edtNumref->setFocus();
}

TAcordoFornecimento::~TAcordoFornecimento()
{
    // The grid is a child widget and is deleted by the QWidget base, after this class's members
    // are gone. Detaching it here keeps it from reaching a destroyed dtsFornecedores.
    wwgFornecedores->setDataSource(nullptr);
}

// Switches the window to another product, or to none. The order matters: the pending row is saved
// first, then the number changes, and the grid is reloaded last.
void TAcordoFornecimento::DefinirProduto(int produto)
{
    // Posted while produto_ still holds the old number, because the beforePost hook copies
    // produto_ into a new row. Changing from 10 to 20 with a row half typed saves that row under
    // 10.
    if (qryFornecedores.isActive() && (qryFornecedores.state() == db::DatasetState::Edit || qryFornecedores.state() == db::DatasetState::Insert))
        qryFornecedores.post();
    // Zero and negative numbers both mean no product: -3 becomes 0 and the box is shown empty, not
    // as "0".
    produto_ = produto > 0 ? produto : 0;
    edtNumref->setText(produto_ > 0 ? QString::number(produto_) : QString());
    edtCodref->clear();
    edtIdentProd->clear();
    if (produto_ > 0) {
        db::Dataset ref;
        ref.setConnection(&ModuloDados->Empresa);
        ref.setLockType(db::LockType::ReadOnly);
        ref.setSql(QStringLiteral("select Codref, Ident from REF where Numref = :N"));
        ref.paramByName(QStringLiteral("N")).setValue(produto_);
        ref.open();
        if (ref.isEmpty())
            throw EErro(QString::fromUtf8("Produto %1 não encontrado").arg(produto_));
        edtCodref->setText(ref.field(0).asString());
        edtIdentProd->setText(ref.field(1).asString());
    }
    // The query is closed before its parameter changes and then opened again, so the rows are read
    // for the new number. It is opened for 0 as well, which leaves the dataset active.
    qryFornecedores.close();
    qryFornecedores.paramByName(QStringLiteral("NUMREF")).setValue(produto_);
    qryFornecedores.open();
}

// Starts over with a blank product; it inserts no row in the grid. A row still being edited is
// posted by DefinirProduto before the boxes are cleared.
void TAcordoFornecimento::btnIncluirClick()
{
    DefinirProduto(0);
    edtNumref->setFocus();
}

void TAcordoFornecimento::FormClose(TAcaoFechamento &acao)
{
    // a half-typed row is kept
    if (qryFornecedores.isActive() && (qryFornecedores.state() == db::DatasetState::Edit || qryFornecedores.state() == db::DatasetState::Insert))
        qryFornecedores.post();
    // Reached only when the post above succeeded; an error there leaves this method before the
    // base class handles the closing.
    TJanela::FormClose(acao);
}

// Builds the report in code: the query first, then the page, one detail line per agreement and a
// closing count.
TListagemAcordoDeFornecimentoVisualizacao::TListagemAcordoDeFornecimentoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ListagemAcordoDeFornecimentoVisualizacao"));
    if (ModuloDados) {
        Acordos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Acordos);
    }
    Acordos.setLockType(db::LockType::ReadOnly);
    // The marker is an ordinary SQL comment, so the query is valid as it stands and then lists all
    // agreements. It lies outside the inner query, where a condition can use the output names such
    // as DESCOPE.
    Acordos.setSql(QStringLiteral("select * from (\n") + cm::InstrucaoDosAcordos() + QStringLiteral("\n) x\n/*WHERE*/\norder by NUMREF, FORNECEDOR"));
    Consultas << &Acordos;
    // The name is released and bound again to this query. The detail band and the memo expressions
    // find their data by that name, so it must stay the same in all of them.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Acordos);
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QStringLiteral("Acordo de fornecimento - Listagem"), 700);
    // The memos fill the 700 units of the page with gaps of 2: the first ends at 230 and the next
    // starts at 232, up to 606 + 94 = 700. Widening one means moving those after it.
    report::Band &linha = pagina.addBand(report::BandType::MasterData, QStringLiteral("detAcordo"), QRectF(0, 50, 700, 13));
    linha.setDataset(QStringLiteral("frpCampos"));
    linha.addMemo(QStringLiteral("DetProduto"), QRectF(0, 0, 230, 12), QStringLiteral("[frpCampos.\"NUMREF\"] [frpCampos.\"IDENT\"]"));
    linha.addMemo(QStringLiteral("DetFornecedor"), QRectF(232, 0, 200, 12),
                  QStringLiteral("[frpCampos.\"FORNECEDOR\"] [frpCampos.\"NOMECAD\"]"));
    linha.addMemo(QStringLiteral("DetOperacao"), QRectF(434, 0, 170, 12), QStringLiteral("[frpCampos.\"OPERACAO\"] [frpCampos.\"DESCOPE\"]"));
    linha.addMemo(QStringLiteral("DetValor"), QRectF(606, 0, 94, 12), QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"VALOR\"])]"));
    report::Band &rodape = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 80, 700, 14));
    // Counts by the name of the detail band, so renaming detAcordo must be done here too. With
    // three agreements listed it prints 3.
    rodape.addMemo(QStringLiteral("memTotal"), QRectF(0, 0, 300, 12), QStringLiteral("Total de Registros : [COUNT(detAcordo)]"));
}

TListagemAcordoDeFornecimento::TListagemAcordoDeFornecimento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemAcordoDeFornecimento"));
    setWindowTitle(QStringLiteral("Acordo de fornecimento - Listagem"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // the filter's fields only
    Campos.setSql(QStringLiteral("select * from (\n") + cm::InstrucaoDosAcordos() + QStringLiteral("\n) x where 1 = 0"));
    // The condition 1 = 0 returns no rows but still describes every column. As the viewer wraps
    // the same text, the fields offered here exist in its query too. It is opened before
    // Inicializar so the columns are known by then.
    Campos.open();
    Inicializar();
}

TVisualizacaoDeRelatorio *TListagemAcordoDeFornecimento::CriarTelaDeVisualizacao()
{
    // Owned by the main window and not by this filter window, so the viewer is not tied to the
    // filter's lifetime.
    return new TListagemAcordoDeFornecimentoVisualizacao(ui::mainWindow());
}

TConsultaAcordoDeFornecimento::TConsultaAcordoDeFornecimento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaAcordoDeFornecimento"));
    setWindowTitle(QStringLiteral("Acordo de fornecimento - Consulta"));
    // Repeats the joins and the VALOR > 0 rule of InstrucaoDosAcordos with captions as column
    // names, so a change to that rule belongs in both. The sort goes by position, 1 being the
    // product number and 3 the supplier: reordering the columns changes it.
    tblBase.setSql(QString::fromUtf8(
        "select * from (select r.NUMREF as [Número], p.IDENT as [Identificação], r.FORNECEDOR as Fornecedor, c.NOMECAD as [Razão Social],\n"
        "  r.OPERACAO as [Operação], o.DESCOPE as [Descrição], r.VALOR as Valor\n"
        "from REFFOR r join REF p on p.NUMREF = r.NUMREF join CADASTRO c on c.NUMCAD = r.FORNECEDOR\n"
        "left join OPERACAO o on o.OPERACAO = r.OPERACAO where r.VALOR > 0) t\n"
        "/*WHERE*/\n"
        "order by 1, 3"));
    // Called from the constructor, this runs the version defined in this class, which needs the
    // SQL already set.
    Inicializar();
    // the caption as it stands, without the lookup's own suffix
    setWindowTitle(QStringLiteral("Acordo de fornecimento - Consulta"));
}

void TConsultaAcordoDeFornecimento::Inicializar()
{
    // The base initialisation comes after this so that it finds the search pointer already on
    // tblBase.
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
}

void AbrirAcordoFornecimento(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester is moved into the new window, which owns it from then on; the caller's pointer
    // is left empty.
    MostrarForm(new TAcordoFornecimento(ui::mainWindow(), std::move(solicitante)));
}

void AbrirListagemAcordoDeFornecimento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemAcordoDeFornecimento(ui::mainWindow(), std::move(solicitante)));
}

void AbrirConsultaAcordoDeFornecimento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsultaAcordoDeFornecimento(ui::mainWindow(), std::move(solicitante)));
}
