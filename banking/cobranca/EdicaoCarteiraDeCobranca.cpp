/*
 * Builds and runs the form that edits one CartCob row. The constructor binds the boxes to their
 * columns through one data source, sets the hook that validates the file-name expression, and only
 * then opens the query. The expression and folder helpers put the dataset into edit when it is
 * merely browsing and leave their value in the record, where it waits for the save. GravarRegistro
 * runs that save in two parts, around the one of the base class: some columns are set apart before
 * it and written after it.
 */
#include "banking/cobranca/EdicaoCarteiraDeCobranca.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "banking/movimento/EdicaoContaCorrente.h"
#include "banking/cobranca/GeradorDeCobranca.h"
#include "banking/cobranca/ModeloDeCobrancaVisualizacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

namespace {

// Both texts hold UTF-8 bytes with accented letters, column names included, so they must go
// through QString::fromUtf8 and not a Latin-1 conversion.
struct TCampoDaCarteira {
    const char *coluna;
    const char *legenda;
};

// The order here is the order of the rows on the form. The entry of the expression column is also
// where the constructor gets edtExpressaoCobranca, which the F2 shortcut is then built on, so it
// has to stay in the table.
const TCampoDaCarteira kCamposDaCarteira[] = {
    {"Identificacao", "Identificação da empresa"}, {"CodigoCarteira", "Código:"}, {"NumeroCarteira", "Número:"},
    {"Instrucao1", "Instrução 01:"}, {"Instrucao2", "Instrução 02:"}, {"EspecieTitulo", "Espécie de título"},
    {"CodigoMoeda", "Código de moeda"}, {"TaxaJuros", "Taxa de juros de mora diária"}, {"AgenciaCobradora", "Agência cobradora"},
    {"DataUltimoArquivo", "Data de geração do último arquivo"}, {"PastaIntercambioCobranca", "Pasta para intercâmbio"},
    {"CodigoRemessa", "Código de Remessa"}, {"ExpressaoArqCobrança", "Expressão para formar o nome do arquivo"},
    {"MascaraRetCobrança", "Máscara do arquivo de retorno"}, {"SeqGeracao", "Sequência de geração"}};

// Compared with the table's column name and used to find the field, so the spelling, cedilla
// included, must match the entry above exactly.
const QString kExpressaoDaCarteira = QString::fromUtf8("ExpressaoArqCobrança");

}

const QStringList &TEdicaoCarteiraDeCobranca::Variaveis()
{
    // the account's collection names: a portfolio's file is numbered by its own sequence, so the
    // standard expression offered here, which uses it, must pass the check here too
    return TEdicaoContaCorrente::VariaveisDaCobranca();
}

TEdicaoCarteiraDeCobranca::TEdicaoCarteiraDeCobranca(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCarteiraDeCobranca"));
    setWindowTitle(QString::fromUtf8("Carteira de cobrança: Edição"));
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from CartCob"), QStringLiteral("where idCartCob=:CHAVE")});

    auto *paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgcPaginas"));
    auto *principal = new QWidget(paginas);
    principal->setObjectName(QStringLiteral("tbsPrincipal"));
    paginas->addTab(principal, QStringLiteral("Principal"));
    auto *layout = new QFormLayout(principal);
    // Makes a box bound to a column and named after it, "Descricao" giving "edtDescricao"; a
    // renamed column therefore renames its control too. The data source is the form's own, so the
    // boxes follow the same current record.
    auto campo = [this](QWidget *pai, const char *coluna) {
        auto *e = new TDBEdicao(pai);
        e->setObjectName(QStringLiteral("edt") + QString::fromUtf8(coluna));
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(QString::fromUtf8(coluna));
        return e;
    };

    edtIdCartCob = new TDBChave(principal);
    edtIdCartCob->setObjectName(QStringLiteral("edtIdCartCob"));
    edtIdCartCob->DefinirDataSource(&dtsTabelaEdicao);
    edtIdCartCob->SearchField = QStringLiteral("idCartCob");
    edtIdCartCob->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtIdCartCob->setMaximumWidth(90);
    layout->addRow(QStringLiteral("id"), edtIdCartCob);
    layout->addRow(QString::fromUtf8("Descrição"), campo(principal, "Descricao"));
    layout->addRow(QStringLiteral("Conta Corrente"), campo(principal, "idCONTA"));

    auto *cobranca = new QGroupBox(QString::fromUtf8("Cobrança Bancária"), principal);
    auto *lCobranca = new QFormLayout(cobranca);
    for (const TCampoDaCarteira &c : kCamposDaCarteira) {
        // The folder column alone gets a box and a button side by side in a row of their own; the
        // other columns go straight into the layout below.
        if (QString::fromUtf8(c.coluna) == u"PastaIntercambioCobranca") {
            auto *linha = new QWidget(cobranca);
            auto *h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            QWidget *caixa = campo(linha, c.coluna);
            h->addWidget(caixa, 1);
            auto *b = new QPushButton(QStringLiteral("..."), linha);
            b->setObjectName(QStringLiteral("btnPastaIntercambioCobranca"));
            b->setMaximumWidth(28);
            // In a dialog Qt lets an auto-default button answer Enter, which would open the folder
            // picker while the user is only typing in the box.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this] { EscolherPasta(); });
            h->addWidget(b);
            lCobranca->addRow(QString::fromUtf8(c.legenda), linha);
            // the caption leads to the box it names, not to the row around it
            if (auto *rotulo = qobject_cast<QLabel *>(lCobranca->labelForField(linha)))
                rotulo->setBuddy(caixa);
            continue;
        }
        TDBEdicao *e = campo(cobranca, c.coluna);
        lCobranca->addRow(QString::fromUtf8(c.legenda), e);
        if (QString::fromUtf8(c.coluna) == kExpressaoDaCarteira)
            edtExpressaoCobranca = e;
    }
    auto *padrao = new QPushButton(QStringLiteral("(Para buscar expressão padrão clique aqui ou tecle F2)"), cobranca);
    padrao->setObjectName(QStringLiteral("lblExpressaoPadrao"));
    padrao->setFlat(true);
    connect(padrao, &QPushButton::clicked, this, [this] { BuscarExpressaoPadrao(); });
    lCobranca->addRow(QString(), padrao);
    // F2 belongs to the expression box alone; elsewhere it is the focused control's
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), edtExpressaoCobranca, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, this, [this] { BuscarExpressaoPadrao(); });
    // The array dies with the constructor, but connect stores its own copy of each function, and
    // those capture only the form, which is also the context object: the connections end with it.
    const std::pair<const char *, std::function<void()>> links[] = {
        {"Editar modelo do arquivo de remessa", [this] { EditarModelo(); }},
        {"Editar definição do formato do arquivo de retorno",
         [this] { EditarTexto(QString::fromUtf8("FormatoRetCobrançaInt"), QStringLiteral("Formato do arquivo de retorno de cobrança")); }},
        {"Editar tabela de códigos de erro do arquivo de retorno",
         [this] { EditarTexto(QString::fromUtf8("ErrosRetCobrançaInt"), QStringLiteral("Tabela de erros do arquivo de retorno de cobrança")); }}};
    // Numbers the names lnkEditar1 to lnkEditar3 by position in the array, so moving an entry
    // changes the object names.
    int n = 0;
    for (const auto &[legenda, acao] : links) {
        auto *link = new QPushButton(QString::fromUtf8(legenda), cobranca);
        link->setObjectName(QStringLiteral("lnkEditar%1").arg(++n));
        link->setFlat(true);
        connect(link, &QPushButton::clicked, this, acao);
        lCobranca->addRow(QString(), link);
    }
    layout->addRow(cobranca);
    AreaCliente()->addWidget(paginas, 1);
    btnOK->hide();
    resize(560, 640);

    // Set before the open() below, so the first opening gets the validator as well. The base
    // class's own handling runs first; the field is then looked up again on the dataset just
    // opened, and a result without that column is simply left without the check. The validator
    // uses static functions only and needs no pointer to the form.
    TabelaEdicao.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        if (db::Field *f = d.findField(kExpressaoDaCarteira))
            f->onValidate.set([](db::Field &c) { TEdicaoContaCorrente::ValidarExpressao(c.asString(), Variaveis()); });
    });
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
    edtIdCartCob->setFocus();
}

// Reached from the flat button and from F2 in the expression box. Without the data module or an
// open record it does nothing; otherwise it replaces whatever the expression field holds.
void TEdicaoCarteiraDeCobranca::BuscarExpressaoPadrao()
{
    if (!ModuloDados || !TabelaEdicao.isActive())
        return;
    // the account's standard, as there is no portfolio default of its own
    const QString padrao = TEdicaoContaCorrente::ExpressaoPadrao(kExpressaoDaCarteira);
    // Only a record being browsed has to be switched to edit; one already being edited or inserted
    // keeps its state, and the value joins its pending changes.
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        TabelaEdicao.edit();
    TabelaEdicao.fieldByName(kExpressaoDaCarteira).setValue(padrao);
}

// Gathers the data to preview with and a starting model, then hands both to the designer with the
// portfolio's own model field. The account's model is only read here, never written.
void TEdicaoCarteiraDeCobranca::EditarModelo()
{
    TAmpulheta ampulheta;
    // laid out over the generator's datasets, as the portfolio's file reads them
    std::unique_ptr<TModeloDeCobrancaVisualizacao> dados;
    if (TabelaEdicao.connection())
        dados = std::make_unique<TModeloDeCobrancaVisualizacao>(this, *TabelaEdicao.connection(),
                                                                TabelaEdicao.fieldByName(QStringLiteral("idCONTA")).asInteger(),
                                                                TabelaEdicao.fieldByName(QStringLiteral("idCartCob")).asInteger(), false);
    // a portfolio without its own model starts from its account's, else from the standard one
    QByteArray padrao;
    // The starting model is sought in steps: the account's column first, and the built-in one when
    // there is no connection, no such account or nothing but white space in the column.
    if (TabelaEdicao.connection()) {
        db::Dataset conta;
        conta.setConnection(TabelaEdicao.connection());
        conta.setSql(QStringLiteral("select ModeloCobrancaInt from CONTA where CODCONTA = :C"));
        conta.paramByName(QStringLiteral("C")).setValue(TabelaEdicao.fieldByName(QStringLiteral("idCONTA")).asInteger());
        conta.open();
        if (!conta.isEmpty())
            padrao = conta.field(0).asBytes();
    }
    if (padrao.trimmed().isEmpty())
        padrao = ModeloPadraoDeCobranca();
    // `dados` still owns the preview data, so it must live until this call returns; the pointer
    // passed is null when the table has no connection.
    EditarModeloFr2(TabelaEdicao.fieldByName(QStringLiteral("ModeloCobrancaInt")), QString::fromUtf8("Modelo de cobrança"), dados.get(), padrao);
}

void TEdicaoCarteiraDeCobranca::EditarTexto(const QString &coluna, const QString &titulo)
{
    TAmpulheta ampulheta;
    EditarTextoFTO(TabelaEdicao.fieldByName(coluna), titulo);
}

// The grid is a shared object, so whatever it was doing is ended before its query is replaced.
void TEdicaoCarteiraDeCobranca::LocalizarRegistro()
{
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    grade.Encerrar();
    grade.Consulta = QString::fromUtf8("select idCartCob as id,rtrim(Descricao) as Descrição,idCONTA as Conta,CodigoCarteira as Código,"
                                       "NumeroCarteira as Número,CodigoRemessa as [Código remessa],Identificacao as Identificação from CartCob");
    // "id" is the alias the query gives idCartCob, so the two have to be changed together.
    grade.Editar(QString(), edtIdCartCob, QString::fromUtf8("Carteira de cobrança: Localizar"), QStringLiteral("id"));
}

// Reads the folder now in the record as the dialog's starting point and writes the chosen one back
// to the same field, without saving the record.
void TEdicaoCarteiraDeCobranca::EscolherPasta()
{
    if (!TabelaEdicao.isActive())
        return;
    const QString titulo = QString::fromUtf8("Pasta para intercâmbio de arquivos de cobrança bancária com o ");
    const QString inicial = TabelaEdicao.fieldByName(QStringLiteral("PastaIntercambioCobranca")).asString().trimmed();
    const QString escolhida = DialogoDePasta ? DialogoDePasta(this, titulo, inicial) : QFileDialog::getExistingDirectory(this, titulo, inicial);
    // Leaving here before edit() means that a cancelled dialog does not even mark the record as
    // being changed.
    if (escolhida.isEmpty())
        return;
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        TabelaEdicao.edit();
    // Qt's dialog returns forward slashes; on Windows "C:/banco/remessa" is stored as
    // "C:\banco\remessa", while on other systems the path stays as it is.
    TabelaEdicao.fieldByName(QStringLiteral("PastaIntercambioCobranca")).setValue(QDir::toNativeSeparators(escolhida));
}

void AbrirEdicaoCarteiraDeCobranca(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    // A QPointer turns null by itself if the form is deleted while it is being shown, where a
    // plain pointer would be left dangling.
    QPointer<TEdicaoCarteiraDeCobranca> form = new TEdicaoCarteiraDeCobranca(ui::mainWindow(), std::move(solicitante));
    MostrarForm(form);
}

// Separar has to come before the base save, since it decides which columns that save still
// carries, and Gravar after it, since it is given Gravou(), the outcome of that save. `mensagem`
// is how the caller learns of a refusal or a failure in Gravar.
void TEdicaoCarteiraDeCobranca::GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar)
{
    // text still in a control reaches its field before the columns are looked at
    if (TabelaEdicao.state() == db::DatasetState::Edit || TabelaEdicao.state() == db::DatasetState::Insert)
        dtsTabelaEdicao.notifyUpdateData();
    QString recusa;
    if (!Parametros.Separar(TabelaEdicao, recusa)) {
        // The reason is returned even when no dialog is wanted, and the return below keeps the
        // base save from running, so a refusal writes no part of the record.
        mensagem = recusa;
        if (mostrarErros)
            MensagemAdvertencia(recusa);
        return;
    }
    TEdicaoBase::GravarRegistro(mostrarErros, mensagem, chave, restaurar);
    try {
        Parametros.Gravar(TabelaEdicao, Gravou());
    } catch (const std::exception &e) {
        // By now the base save has already run, so a failure here concerns only the columns that
        // were set apart; it is reported and not thrown on to the caller.
        mensagem = QString::fromUtf8(e.what());
        if (mostrarErros)
            MostrarExcecaoNucleo(this, e, QStringLiteral("TEdicaoCarteiraDeCobranca::GravarRegistro"));
    }
}
