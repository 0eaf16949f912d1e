/*
 * Builds the tabbed options window, fills it and saves it to two places: the company's database
 * and the program's registry settings. The constructor creates the pages, registers the company
 * table and then calls Abrir, which loads what the operator may see and hides the pages that could
 * not be loaded. Edits reach Alterado, which enables the apply button unless carregando_ is set.
 * Aplicar posts the registered tables and the administrator's name in one transaction, restores
 * the screen if that fails, and writes the registry settings only after the commit.
 */
#include "mainwindow/servicos/OpcoesBase.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {
// Length in bytes of the text written to PRINCIPAL. GravarAdministrador cuts or fills to it: 40
// bytes of text are followed by 210 spaces.
constexpr int kTamanhoDoPrincipal = 250;

// Throws when there is no data module or no open company connection, so callers may use
// ModuloDados right after it.
void exigirConexaoDasOpcoes()
{
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        throw EErro(QStringLiteral("Sem conexão com banco de dados"));
}
}

// The company's pages are shown only to whom may change the parameters; what they write goes
// through the administrator's connection, since an operator's own login may not write them.
db::Connection &ConexaoDosParametros()
{
    // Must come before the return, which dereferences ModuloDados.
    exigirConexaoDasOpcoes();
    return ModuloDados->EmpresaAdm;
}

namespace {

// Takes the first line whose name matches exactly, case included. The value is everything after
// the first "=", so "Administrador=a=b" gives "a=b"; a name not found gives an empty text.
QString valorDaListaDeOpcoes(const QStringList &lista, const QString &nome)
{
    for (const QString &linha : lista)
        if (linha.section(u'=', 0, 0) == nome)
            return linha.section(u'=', 1);
    return {};
}
}

bool OperadorPodeAlterarParametros()
{
    // The main window's answer is preferred. Without that window the operator's login is checked,
    // and a check that fails with an exception counts as no permission.
    if (TJanelaPrincipal *principal = JanelaPrincipal())
        return principal->OperadorAdministrador();
    try {
        return ModuloDados && LoginAdministrador(ModuloDados->UsuarioOperador);
    } catch (const std::exception &) {
        return false;
    }
}

TOpcoesBase::TOpcoesBase(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), dtsPEmpresa(&tblPEmpresa)
{
    setObjectName(QStringLiteral("Opcoes"));
    setWindowTitle(QStringLiteral("Opções"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    pgcOpcoes = new QTabWidget(this);
    pgcOpcoes->setObjectName(QStringLiteral("pgcOpcoes"));
    layout->addWidget(pgcOpcoes);
    // The page is created without a parent; addTab puts it under the tab widget, which then owns
    // it.
    auto pagina = [this](const QString &titulo, const QString &nome) {
        auto *p = new QWidget;
        p->setObjectName(nome);
        pgcOpcoes->addTab(p, titulo);
        return p;
    };
    tbsUsuario = pagina(QStringLiteral("Usuário"), QStringLiteral("tbsUsuario"));
    tbsSistema = pagina(QStringLiteral("Sistema"), QStringLiteral("tbsSistema"));
    tbsEmpresa = pagina(QStringLiteral("Empresa"), QStringLiteral("tbsEmpresa"));
    tbsMascaras = pagina(QStringLiteral("Máscaras"), QStringLiteral("tbsMascaras"));
    tbsSeguranca = pagina(QStringLiteral("Segurança"), QStringLiteral("tbsSeguranca"));
    tbsErros = pagina(QStringLiteral("Erros"), QStringLiteral("tbsErros"));
    new QVBoxLayout(tbsSistema);

    // The pages are built before Abrir runs, since Abrir sets their controls and hides some of
    // them. The bound controls are linked to dtsPEmpresa here, before the table is open.
    MontarPaginaUsuario();
    MontarPaginaEmpresa();
    MontarPaginaMascaras();
    MontarPaginaSeguranca();
    {
        auto *l = new QVBoxLayout(tbsErros);
        lstErros = new QTreeWidget(tbsErros);
        lstErros->setObjectName(QStringLiteral("lstErros"));
        lstErros->setHeaderLabels({QStringLiteral("Descrição")});
        lstErros->setRootIsDecorated(false);
        l->addWidget(lstErros);
        // Stays hidden until AdicionarErro has something to list.
        pgcOpcoes->setTabVisible(pgcOpcoes->indexOf(tbsErros), false);
    }

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    for (QPushButton *b : {btnOK, btnCancelar, btnAplicar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TOpcoesBase::btnOKClick"), [this] { OKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TOpcoesBase::btnCancelarClick"), [this] {
                // Closes without posting: edits still pending in the tables are not written by
                // this path.
                ui::setModalResult(this, int(ui::ModalResult::Cancel));
                close();
            }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TOpcoesBase::btnAplicarClick"), [this] { Aplicar(); }));

    // Registered before Abrir opens the table, so that Alterado hears of every later edit; what
    // opening itself raises is silenced by carregando_.
    RegistrarTabela(tblPEmpresa, dtsPEmpresa);

    // The buttons must exist by now, because Abrir ends by disabling btnAplicar. The data controls
    // are loaded after it, when the tables have been opened.
    Abrir();
    CarregarControlesDados(this);
}

TOpcoesBase::~TOpcoesBase() = default;

void TOpcoesBase::MontarPaginaUsuario()
{
    auto *l = new QVBoxLayout(tbsUsuario);
    chkNaoConectarAutomaticamente = new QCheckBox(QStringLiteral("Não fazer conexão automaticamente"), tbsUsuario);
    chkNaoConectarAutomaticamente->setObjectName(QStringLiteral("chkNaoConectarAutomaticamente"));
    l->addWidget(chkNaoConectarAutomaticamente);
    auto *linha = new QHBoxLayout;
    chkHabilitarLog = new QCheckBox(QStringLiteral("Habilitar registros de execução: "), tbsUsuario);
    chkHabilitarLog->setObjectName(QStringLiteral("chkHabilitarLog"));
    edtPastaLog = new QLineEdit(tbsUsuario);
    edtPastaLog->setObjectName(QStringLiteral("edtPastaLog"));
    btnPastaLog = new QToolButton(tbsUsuario);
    btnPastaLog->setObjectName(QStringLiteral("btnPastaLog"));
    btnPastaLog->setText(QStringLiteral("..."));
    linha->addWidget(chkHabilitarLog);
    linha->addWidget(edtPastaLog, 1);
    linha->addWidget(btnPastaLog);
    l->addLayout(linha);
    l->addStretch();

    // The folder box and its button can be used only while the log is ticked.
    auto ajustarPasta = [this] {
        edtPastaLog->setEnabled(chkHabilitarLog->isChecked());
        btnPastaLog->setEnabled(chkHabilitarLog->isChecked());
    };
    // Called once by hand, because toggled is emitted on a change only: if Abrir sets the box to
    // the state it already has, no signal would adjust the folder controls.
    ajustarPasta();
    connect(chkHabilitarLog, &QCheckBox::toggled, this, ajustarPasta);
    for (QCheckBox *c : {chkNaoConectarAutomaticamente, chkHabilitarLog})
        connect(c, &QCheckBox::toggled, this, [this] { Alterado(); });
    // textChanged also covers a folder chosen in the dialog below, which reaches the box through
    // setText.
    connect(edtPastaLog, &QLineEdit::textChanged, this, [this] { Alterado(); });
    connect(btnPastaLog, &QToolButton::clicked, this, Protegido(this, QStringLiteral("TOpcoesBase::btnPastaLogClick"), [this] {
                QFileDialog dialogo(this, QStringLiteral("Pasta dos registros de execução"), edtPastaLog->text());
                dialogo.setFileMode(QFileDialog::Directory);
                dialogo.setOption(QFileDialog::ShowDirsOnly);
                // A cancelled dialog leaves the typed folder as it was.
                if (ui::runModal(&dialogo) == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
                    edtPastaLog->setText(dialogo.selectedFiles().constFirst());
            }));
}

// Creates an edit bound to one PEMPRESA column through the shared data source and adds it to the
// form. Its edits need no connection of their own to Alterado, since RegistrarTabela listens to
// that source.
TDBEdicao *TOpcoesBase::EdicaoDaEmpresa(QFormLayout *formulario, const QString &rotulo, const QString &nome,
                                        const QString &campo)
{
    auto *e = new TDBEdicao(this);
    e->setObjectName(nome);
    e->DefinirDataSource(&dtsPEmpresa);
    e->DefinirDataField(campo);
    formulario->addRow(rotulo, e);
    return e;
}

void TOpcoesBase::MontarPaginaEmpresa()
{
    auto *l = new QVBoxLayout(tbsEmpresa);
    chkUsarRegMov = new TDBCaixaMarcacao(QStringLiteral("Registrar movimentações"), tbsEmpresa);
    chkUsarRegMov->setObjectName(QStringLiteral("chkUsarRegMov"));
    // Bound to the same source as the edits, so the box is posted with the rest of the company
    // row.
    chkUsarRegMov->Ligar(&dtsPEmpresa, QStringLiteral("USARREGMOV"));
    l->addWidget(chkUsarRegMov);
    auto *grupo = new QGroupBox(QStringLiteral("Identificação"), tbsEmpresa);
    grupo->setObjectName(QStringLiteral("grpIdentificacao"));
    auto *f = new QFormLayout(grupo);
    auto edicao = [this, f](const QString &rotulo, const QString &nome, const QString &campo) {
        return EdicaoDaEmpresa(f, rotulo, nome, campo);
    };
    edtRazaoSocial = edicao(QStringLiteral("Razão Social:"), QStringLiteral("edtRazaoSocial"), QStringLiteral("RAZAO_SOC"));
    edtCNPJ = edicao(QStringLiteral("CNPJ:"), QStringLiteral("edtCNPJ"), QStringLiteral("CGC"));
    edtInscricao = edicao(QStringLiteral("Inscrição Estadual:"), QStringLiteral("edtInscricao"), QStringLiteral("INSCRICAO"));
    edtEndereco = edicao(QStringLiteral("Endereço:"), QStringLiteral("edtEndereco"), QStringLiteral("ENDERECO"));
    edtCidade = edicao(QStringLiteral("Cidade:"), QStringLiteral("edtCidade"), QStringLiteral("CIDADE"));
    edtEstado = edicao(QStringLiteral("Estado:"), QStringLiteral("edtEstado"), QStringLiteral("ESTADO"));
    edtCEP = edicao(QStringLiteral("CEP:"), QStringLiteral("edtCEP"), QStringLiteral("CEP"));
    l->addWidget(grupo);
    chkConfirmarFechamento = new TDBCaixaMarcacao(QStringLiteral("Solicitar confirmação para o fechamento do sistema"), tbsEmpresa);
    chkConfirmarFechamento->setObjectName(QStringLiteral("chkConfirmarFechamento"));
    chkConfirmarFechamento->Ligar(&dtsPEmpresa, QStringLiteral("ConfirmarFechamentoSistema"));
    l->addWidget(chkConfirmarFechamento);
    l->addStretch();
}

void TOpcoesBase::MontarPaginaMascaras()
{
    // These fields belong to the same PEMPRESA row as the company page: an edit on either page is
    // posted together with the other's.
    auto *f = new QFormLayout(tbsMascaras);
    auto edicao = [this, f](const QString &rotulo, const QString &nome, const QString &campo) {
        return EdicaoDaEmpresa(f, rotulo, nome, campo);
    };
    edtMascCentroCusto = edicao(QStringLiteral("Centro de Custos:"), QStringLiteral("edtMascCentroCusto"), QStringLiteral("MASCCCUSTO"));
    edtMascCategoria = edicao(QStringLiteral("Categoria:"), QStringLiteral("edtMascCategoria"), QStringLiteral("MASCEVENTO"));
    edtMascGrupo = edicao(QStringLiteral("Grupo de produtos:"), QStringLiteral("edtMascGrupo"), QStringLiteral("MASCGRUPO"));
    edtMascFone = edicao(QStringLiteral("Telefone:"), QStringLiteral("edtMascFone"), QStringLiteral("MASCFONE"));
    edtMascPlanoContas = edicao(QStringLiteral("Plano de Contas:"), QStringLiteral("edtMascPlanoContas"), QStringLiteral("MASCPCONTA"));
    edtMascCodigoProduto =
        edicao(QStringLiteral("Código do produto:"), QStringLiteral("edtMascCodigoProduto"), QStringLiteral("MASCCODREF"));
}

void TOpcoesBase::MontarPaginaSeguranca()
{
    // The administrator connections stand on the server's own administrator login: the page
    // names it and keeps no password.
    auto *l = new QVBoxLayout(tbsSeguranca);
    auto *grupo = new QGroupBox(QStringLiteral("Administrador"), tbsSeguranca);
    grupo->setObjectName(QStringLiteral("grpAdministrador"));
    auto *f = new QFormLayout(grupo);
    edtAdministrador = new QLineEdit(grupo);
    edtAdministrador->setObjectName(QStringLiteral("edtAdministrador"));
    f->addRow(QStringLiteral("Nome:"), edtAdministrador);
    l->addWidget(grupo);
    l->addStretch();
    // textEdited is emitted for typing and not for setText, so loading the name does not mark it
    // as changed. The flag is what later tells GravarAdministrador to write.
    connect(edtAdministrador, &QLineEdit::textEdited, this, [this] {
        administradorAlterado_ = true;
        Alterado();
    });
}

void TOpcoesBase::Abrir()
{
    TAmpulheta ampulheta;
    // Filling the controls fires the same signals as the operator's edits. While this is set
    // Alterado ignores them; it is cleared at the very end, after the apply button has been
    // disabled.
    carregando_ = true;
    pgcOpcoes->setCurrentWidget(tbsUsuario);
    chkNaoConectarAutomaticamente->setFocus();

    // Each step fails on its own: it is listed under "Erros" and hides only its pages.
    auto passo = [this](const std::function<void()> &acao, std::initializer_list<QWidget *> paginas) {
        try {
            acao();
            // The result lets later steps depend on this one: the administrator's name is read
            // only if both CONFIG and OPERADOR opened.
            return true;
        } catch (const std::exception &e) {
            AdicionarErro(MensagemDaExcecao(e));
            for (QWidget *p : paginas)
                OcultarPagina(p);
            return false;
        }
    };

    // Without this right no table is opened below, so Aplicar finds nothing active and writes just
    // the registry settings.
    const bool administrador = OperadorPodeAlterarParametros();
    if (!administrador)
        for (QWidget *p : {tbsSistema, tbsEmpresa, tbsMascaras, tbsSeguranca})
            OcultarPagina(p);

    bool configAberta = false;
    if (administrador)
        configAberta = passo(
            [this] {
                // Checked inside the step, so that a missing connection is listed as an error
                // instead of ending the constructor.
                exigirConexaoDasOpcoes();
                tblConfig.setConnection(&ConexaoDosParametros());
                tblConfig.setTableName(QStringLiteral("CONFIG"));
                tblConfig.open();
            },
            {tbsSeguranca});

    try {
        // The stored value has the opposite sense of the box: ConexaoAutomatica true leaves it
        // unticked.
        chkNaoConectarAutomaticamente->setChecked(!Registro.LerBooleano(QStringLiteral("ConexaoAutomatica")));
        chkHabilitarLog->setChecked(Registro.LerBooleano(QStringLiteral("HabilitarLogQVR")));
        edtPastaLog->setText(Registro.LerTexto(QStringLiteral("PastaLogQVR")));
    } catch (const std::exception &e) {
        AdicionarErro(MensagemDaExcecao(e));
        // The page is disabled rather than hidden, so a user without the other pages still has it
        // beside the error list.
        tbsUsuario->setEnabled(false);
    }

    if (administrador) {
        // All three pages are hidden together when the company row cannot be opened.
        passo([this] { AbrirTabelaDeUmaLinha(tblPEmpresa, QStringLiteral("PEMPRESA")); },
              {tbsEmpresa, tbsMascaras, tbsSeguranca});
        const bool operadorAberto = passo(
            [this] {
                exigirConexaoDasOpcoes();
                tblOperador.setConnection(&ModuloDados->Empresa);
                // The condition is never true, so no operator row is fetched; the step succeeds
                // only if the table can be queried through the operator's own connection.
                tblOperador.setSql(QStringLiteral("select * from OPERADOR where 1 = 0"));
                tblOperador.setLockType(db::LockType::ReadOnly);
                tblOperador.open();
            },
            {tbsSeguranca});
        if (operadorAberto && configAberta) {
            // A failure here is shown at once and not listed, and it hides no page.
            try {
                LerAdministrador();
            } catch (const std::exception &e) {
                MostrarExcecaoPadrao(e);
            }
        }
    }
    // After the loading there is nothing to apply yet.
    btnAplicar->setEnabled(false);
    carregando_ = false;
}

// Opens a table meant to hold a single row and makes sure the row exists, so the bound controls
// have something to edit.
void TOpcoesBase::AbrirTabelaDeUmaLinha(db::Dataset &tabela, const QString &nome)
{
    exigirConexaoDasOpcoes();
    tabela.close();
    tabela.setConnection(&ConexaoDosParametros());
    ModuloDados->LigarDataSet(tabela);
    tabela.setTableName(nome);
    tabela.open();
    if (tabela.isEmpty()) {
        tabela.close();
        // Creates the row from the column defaults, with the table's name in lower case (PEMPRESA
        // becomes pempresa). The dataset is closed before the insert and opened again to fetch the
        // new row.
        ConexaoDosParametros().execute(QStringLiteral("insert %1 default values").arg(QuotarIdentificador(nome.toLower())));
        tabela.open();
    }
}

void TOpcoesBase::RegistrarTabela(db::Dataset &tabela, db::DataSource &fonte)
{
    // Keeps addresses, not copies: the table and its source must live as long as this window.
    // Tables registered here are the ones Aplicar posts, copies and restores.
    tabelas_.push_back({&tabela, &fonte});
    fonte.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        // A notice without a field is about the table as a whole, not about an edited value, and
        // does not count as a change.
        if (campo)
            Alterado();
    });
    // A keystroke puts the table in edition before its field takes the value.
    fonte.onStateChange.chain([this](db::DataSource &f) {
        if (f.dataset() && (f.dataset()->state() == db::DatasetState::Edit || f.dataset()->state() == db::DatasetState::Insert))
            Alterado();
    });
}

// Reads PRINCIPAL in the reverse order of GravarAdministrador: text to bytes, EmbaralharTexto over
// the bytes, bytes back to text, then the split into lines.
void TOpcoesBase::LerAdministrador()
{
    // Cleared first, so an empty CONFIG leaves an empty list and an empty name box.
    principal_.clear();
    QByteArray texto;
    if (!tblConfig.isEmpty()) {
        tblConfig.first();
        texto = TextoParaAnsi(tblConfig.fieldByName(QStringLiteral("PRINCIPAL")).asString());
    }
    EmbaralharTexto(texto);
    // Trimming removes the spaces that filled the text up to its fixed length, along with the last
    // line break.
    const QString lista = AnsiParaTexto(texto).trimmed();
    // The pair "\r\n" is tried before the single characters; otherwise one such break would yield
    // an extra empty line between two entries.
    if (!lista.isEmpty())
        principal_ = lista.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Keeps the load from looking like an edit. The flag is cleared with it, since box and stored
    // text now agree.
    const QSignalBlocker bloqueio(edtAdministrador);
    edtAdministrador->setText(valorDaListaDeOpcoes(principal_, QStringLiteral("Administrador")));
    administradorAlterado_ = false;
}

void TOpcoesBase::GravarAdministrador()
{
    // A password stored by an older version is dropped at the first apply.
    const bool comSenha = std::any_of(principal_.cbegin(), principal_.cend(),
                                      [](const QString &l) { return l.section(u'=', 0, 0) == u"Senha"; });
    // With the name untouched and no such line to drop, the row is not written at all.
    if (!administradorAlterado_ && !comSenha)
        return;
    // Rebuilds the list in its old order. From "Senha=...", "Cor=1", "Administrador=x",
    // "Administrador=y" it makes "Cor=1" and one "Administrador=" line with the box's text;
    // unknown lines are kept as they are.
    QStringList lista;
    bool nomeGravado = false;
    for (const QString &linha : principal_) {
        const QString nome = linha.section(u'=', 0, 0);
        if (nome == u"Senha")
            continue;
        if (nome == u"Administrador") {
            // Further lines of the same name are dropped, so the first one, the one
            // valorDaListaDeOpcoes finds, is also the last.
            if (nomeGravado)
                continue;
            lista << QStringLiteral("Administrador=") + edtAdministrador->text();
            nomeGravado = true;
        } else {
            lista << linha;
        }
    }
    // A list without that line, such as the one from an empty CONFIG, gets it at the end.
    if (!nomeGravado)
        lista << QStringLiteral("Administrador=") + edtAdministrador->text();
    // The cut is made on the encoded bytes, not on the characters, so what is measured is what is
    // stored. It also keeps the count of filling spaces on the next line from going negative.
    QByteArray texto = TextoParaAnsi(lista.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).left(kTamanhoDoPrincipal);
    texto.append(QByteArray(kTamanhoDoPrincipal - texto.size(), ' '));
    // Applied after the filling, so the spaces go through it too; LerAdministrador therefore has
    // to apply it before trimming.
    EmbaralharTexto(texto);
    // CONFIG may have no row yet, in which case the first write creates it.
    if (tblConfig.isEmpty())
        tblConfig.append();
    else {
        tblConfig.first();
        tblConfig.edit();
    }
    tblConfig.fieldByName(QStringLiteral("PRINCIPAL")).setValue(AnsiParaTexto(texto));
    tblConfig.post();
    // Updated once the post has succeeded. Aplicar still holds the old list and flag and puts them
    // back if the commit fails.
    principal_ = lista;
    administradorAlterado_ = false;
}

// Adds a line to the error list, shows its tab and brings it to the front. Later calls append, so
// several failed steps can be read together.
void TOpcoesBase::AdicionarErro(const QString &texto)
{
    auto *item = new QTreeWidgetItem(lstErros);
    item->setText(0, texto);
    pgcOpcoes->setTabVisible(pgcOpcoes->indexOf(tbsErros), true);
    pgcOpcoes->setCurrentWidget(tbsErros);
}

void TOpcoesBase::Alterado()
{
    if (!carregando_)
        btnAplicar->setEnabled(true);
}

bool TOpcoesBase::PaginaVisivel(QWidget *pagina) const
{
    const int i = pgcOpcoes->indexOf(pagina);
    // A page that is not in the tab widget has index -1 and counts as not visible.
    return i >= 0 && pgcOpcoes->isTabVisible(i);
}

void TOpcoesBase::OcultarPagina(QWidget *pagina)
{
    const int i = pgcOpcoes->indexOf(pagina);
    if (i >= 0)
        pgcOpcoes->setTabVisible(i, false);
}

void TOpcoesBase::AplicarNoBanco()
{
    // Only a table being edited or inserted has something to post. CONFIG is not in tabelas_ and
    // is handled separately below.
    for (const TTabelaRegistrada &t : tabelas_)
        if (t.tabela->isActive()
            && (t.tabela->state() == db::DatasetState::Edit || t.tabela->state() == db::DatasetState::Insert))
            t.tabela->post();
    if (tblConfig.isActive())
        GravarAdministrador();
}

void TOpcoesBase::GravarRegistro()
{
    // One box feeds two settings of opposite sense: ticked writes PedirLogin true and
    // ConexaoAutomatica false. Abrir reads back only the second.
    Registro.GravarBooleano(QStringLiteral("PedirLogin"), chkNaoConectarAutomaticamente->isChecked());
    Registro.GravarBooleano(QStringLiteral("ConexaoAutomatica"), !chkNaoConectarAutomaticamente->isChecked());
    Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), chkHabilitarLog->isChecked());
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), edtPastaLog->text());
}

// Returns false only when the database part fails; the window then stays as typed and the apply
// button is left enabled for another try.
bool TOpcoesBase::Aplicar()
{
    TAmpulheta ampulheta;
    // The controls hand what they hold to their fields before anything is kept or written.
    for (const TTabelaRegistrada &t : tabelas_)
        if (t.tabela->isActive()
            && (t.tabela->state() == db::DatasetState::Edit || t.tabela->state() == db::DatasetState::Insert))
            t.fonte->notifyUpdateData();
    // Must be read after the controls have handed over their values and before the post, which
    // takes the table out of edition. It decides at the end whether the main window gets a new
    // title.
    const bool empresaAlterada = tblPEmpresa.isActive()
                                 && (tblPEmpresa.state() == db::DatasetState::Edit
                                     || tblPEmpresa.state() == db::DatasetState::Insert);
    // Stays false when no table could be opened, and the transaction is skipped altogether.
    bool banco = tblConfig.isActive();
    for (const TTabelaRegistrada &t : tabelas_)
        banco = banco || t.tabela->isActive();
    if (banco) {
        // What is on screen stays as typed when the transaction is rolled back.
        std::vector<std::pair<db::Dataset *, std::shared_ptr<db::Dataset::Snapshot>>> copias;
        for (const TTabelaRegistrada &t : tabelas_)
            if (t.tabela->isActive())
                copias.emplace_back(t.tabela, t.tabela->snapshot());
        // CONFIG is copied apart from the loop because it is not a registered table.
        if (tblConfig.isActive())
            copias.emplace_back(&tblConfig, tblConfig.snapshot());
        // These two live outside any dataset, so the snapshots do not cover them and they are
        // copied by hand.
        const QStringList principal = principal_;
        const bool administradorAlterado = administradorAlterado_;
        try {
            exigirConexaoDasOpcoes();
            // The guard spans every write of AplicarNoBanco: an exception before commit leaves the
            // block with the transaction uncommitted, so company data and administrator's name are
            // saved together or not at all.
            db::TransactionGuard transacao(ConexaoDosParametros());
            AplicarNoBanco();
            transacao.commit();
        } catch (const std::exception &e) {
            // Brings back the rows and the edit states taken before the post, so the next apply
            // posts the same changes again.
            for (auto &[tabela, copia] : copias)
                tabela->restore(*copia);
            principal_ = principal;
            administradorAlterado_ = administradorAlterado;
            // EAbort ends the operation silently; other errors are shown.
            if (!dynamic_cast<const EAbort *>(&e))
                MostrarException(this, e, QStringLiteral("TOpcoesBase::Aplicar"));
            return false;
        }
    }
    // Runs once the commit has succeeded, and not when there was no database part.
    if (banco)
        AposGravar();
    // The database is already committed here, so a registry error does not undo it: the error is
    // listed, the page is disabled and the method goes on to return true.
    try {
        GravarRegistro();
    } catch (const std::exception &e) {
        AdicionarErro(MensagemDaExcecao(e));
        tbsUsuario->setEnabled(false);
    }
    if (empresaAlterada)
        RetitularJanelaPrincipal();
    btnAplicar->setEnabled(false);
    // Reloads the parameters used by the rest of the program. An error is ignored on purpose of
    // the flow: the options are already saved, and the result stays true.
    try {
        if (ModuloDados)
            ModuloDados->ReabrirParametrosEmpresa();
    } catch (const std::exception &) {
    }
    return true;
}

// Puts the company's name before the base title: with "Empresa X" and "Sistema" it becomes
// "Empresa X - Sistema", for the application and the main window alike. A missing or blank name
// leaves the window with the base title alone.
void TOpcoesBase::RetitularJanelaPrincipal()
{
    // TituloOriginal stands in when there is no main window object to ask.
    const QString base = JanelaPrincipal() ? JanelaPrincipal()->TituloBase() : TituloOriginal;
    const db::Field *campo = tblPEmpresa.findField(QStringLiteral("RAZAO_SOC"));
    const QString razao = campo ? campo->asString().trimmed() : QString();
    QMainWindow *principal = ui::mainWindow();
    if (razao.isEmpty()) {
        if (principal)
            principal->setWindowTitle(base);
        return;
    }
    QGuiApplication::setApplicationDisplayName(razao + QStringLiteral(" - ") + base);
    if (principal)
        principal->setWindowTitle(QGuiApplication::applicationDisplayName());
}

void TOpcoesBase::OKClick()
{
    // The control being edited hands its value to its field first.
    btnOK->setFocus();
    // Lets the events caused by the change of focus be handled before Aplicar reads the fields.
    QCoreApplication::processEvents();
    // After a failed save the window stays open with no modal result, so the operator can correct
    // the data and try again.
    if (!Aplicar())
        return;
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    close();
}
