/*
 * Drives the window that edits one TABAGR row and decides which table names may be saved. The
 * constructor binds the controls to dtsTabelaEdicao, sets the query and only then loads the
 * controls and initialises the base window. On a save, AntesDeGravarRegistro validates the typed
 * name and derives the key column from it. The link to the fields works from the stored row, so it
 * needs a saved record first. The opening function, the constructor, the save hook and the link
 * each check for an administrator.
 */
#include "Repositorio/custom/EdicaoTabagrComCaracteristicas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/custom/ManutencaoCamposExtras.h"
#include "Repositorio/custom/ProcedimentosDaEntidade.h"
#include "Repositorio/custom/TabelaAgregada.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/db/Catalog.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TEdicaoTabagrComCaracteristicas::TEdicaoTabagrComCaracteristicas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    VerificarAdministradorDasEntidades();
    setObjectName(QStringLiteral("EdicaoTabagrComCaracteristicas"));
    setWindowTitle(QStringLiteral("Tabela: Agregar"));
    // The connection is set only when the data module exists, and before Inicializar runs against
    // the query.
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    auto *g = new QGridLayout;
    // Puts a caption and its control on one grid row; the buddy ties the caption to the control
    // for keyboard access.
    const auto rotulo = [this, g](const QString &texto, QWidget *campo, int linha) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        g->addWidget(l, linha, 0);
        g->addWidget(campo, linha, 1);
    };
    // Takes the member pointer by reference, so one call both fills the member and returns the
    // control for the layout.
    const auto edicao = [this](TDBEdicao *&e, const char *nome, const QString &campo) {
        e = new TDBEdicao(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(campo);
        return e;
    };
    chvNumero = new TDBChave(this);
    chvNumero->setObjectName(QStringLiteral("chvNumero"));
    chvNumero->DefinirDataSource(&dtsTabelaEdicao);
    chvNumero->SearchField = QStringLiteral("Numero");
    // a number typed stays; an empty one is the next free at the save
    chvNumero->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    chvNumero->setMaximumWidth(100);
    rotulo(QStringLiteral("Número"), chvNumero, 0);
    rotulo(QStringLiteral("Título"), edicao(edtTitulo, "edtTitulo", QStringLiteral("TITULO")), 1);
    rotulo(QStringLiteral("Descrição:"), edicao(edtDescricao, "edtDescricao", QStringLiteral("DESCRICAO")), 2);
    rotulo(QStringLiteral("Nome"), edicao(edtNome, "edtNome", QStringLiteral("NOME")), 3);
    lblEditarColunas = new QLabel(QStringLiteral("<a href=\"campos\" style=\"color: blue\">Editar campos</a>"), this);
    lblEditarColunas->setObjectName(QStringLiteral("lblEditarColunas"));
    lblEditarColunas->setCursor(Qt::PointingHandCursor);
    lblEditarColunas->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Protegido wraps the click under the method's name, so the errors thrown in
    // lblEditarColunasClick are raised inside that wrapper.
    connect(lblEditarColunas, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TEdicaoTabagrComCaracteristicas::lblEditarColunasClick"), [this] { lblEditarColunasClick(); }));
    g->addWidget(lblEditarColunas, 4, 1, Qt::AlignLeft);
    AreaCliente()->addLayout(g);
    AreaCliente()->addStretch();
    resize(480, 230);

    // The query and the bindings made above must be in place before the controls are loaded and
    // the base is initialised; the focus goes last, to a control that is then ready.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from TABAGR"), QStringLiteral("where NUMERO=:CHAVE")});
    CarregarControlesDados(this);
    Inicializar();
    chvNumero->setFocus();
}

// All checks run before either field is written, so a refused save leaves NOME and CHAVE as they
// were. The rights are checked again here because the window may have been open for a while.
void TEdicaoTabagrComCaracteristicas::AntesDeGravarRegistro()
{
    VerificarAdministradorDasEntidades();
    db::Field &nome = TabelaEdicao.fieldByName(QStringLiteral("NOME"));
    const QString tabela = nome.asString().trimmed();
    if (tabela.isEmpty())
        throw EErro(QStringLiteral("O nome da tabela não pode ficar em branco"));
    // The name becomes the table's and its columns' statements: a plain identifier only.
    if (NomeDeTabelaAgregada(tabela) != tabela)
        throw EErro(QStringLiteral("'") + tabela + QStringLiteral("' não é um identificador válido"));
    // A name the data dictionary already knows is refused, so a user table cannot take the name of
    // one described there.
    if (ObterInfoTabela(tabela))
        throw EErro(QStringLiteral("A tabela '") + tabela + QStringLiteral("' já existe no dicionário de dados"));
    // A table already made keeps its name: its rows and characteristics are bound to it.
    const QString anterior = nome.oldValue().toString().trimmed();
    // Only a stored row whose old name exists as a table in the catalog is held to it. With "Obra"
    // created, typing "OBRA" passes this test because case is ignored, while "Obras" raises. A row
    // whose table was not made yet may still be renamed.
    if (TabelaEdicao.state() == db::DatasetState::Edit && !anterior.isEmpty() && anterior.compare(tabela, Qt::CaseInsensitive) != 0 &&
        ModuloDados->Empresa.catalog().table(anterior))
        throw EErro(QStringLiteral("A tabela '") + anterior + QStringLiteral("' já foi criada e não pode mudar de nome"));
    // The trimmed name is written back so that NOME and the key agree: " Obra " is stored as
    // "Obra" and gives the key "id_Obra".
    nome.setValue(tabela);
    TabelaEdicao.fieldByName(QStringLiteral("CHAVE")).setValue(QStringLiteral("id_") + tabela);
}

void TEdicaoTabagrComCaracteristicas::lblEditarColunasClick()
{
    VerificarAdministradorDasEntidades();
    // The fields are those of the row as stored, never of one still being typed.
    if (TabelaEdicao.state() != db::DatasetState::Browse || TabelaEdicao.isEmpty())
        throw EErro(QStringLiteral("Grave a tabela antes de editar seus campos"));
    TAmpulheta ampulheta;
    EditarCamposDaTabelaComCaracteristicas(TabelaEdicao.fieldByName(QStringLiteral("NOME")).asString(),
                                           TabelaEdicao.fieldByName(QStringLiteral("TITULO")).asString(), this);
}

TEdicaoTabagrComCaracteristicas *AbrirEdicaoTabagrComCaracteristicas(std::unique_ptr<TSolicitante> solicitante)
{
    // Checked before the window is built, so a refused user sees no window.
    VerificarAdministradorDasEntidades();
    TAmpulheta ampulheta;
    auto *janela = new TEdicaoTabagrComCaracteristicas(ui::mainWindow(), std::move(solicitante));
    MostrarForm(janela);
    return janela;
}
