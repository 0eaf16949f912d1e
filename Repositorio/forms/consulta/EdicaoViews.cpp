/*
 * Edits the saved statements of table TbViews and makes a lookup window run one in place of its
 * own. ConfigurarViewDaConsulta shows the dialog for the view named in the window's Info and, on
 * ResultadoViewAlterada, writes the choices back to Info, saves them and restarts the window from
 * its own statement. AplicarViewSalva reads a statement by name, checks it, remembers what the
 * window had before and opens it. Name and statement live in the database row, while title,
 * initial order and searched field live only in Info.
 */
#include "Repositorio/forms/consulta/EdicaoViews.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/consulta/ReescritaConsulta.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Goes to VerificarSelectUnico as the text of the refusal. It has no final full stop because
// AplicarViewSalva adds one after the message before going on with its own sentence.
const QString RecusaDaView =
    QStringLiteral("O comando de uma consulta salva deve ser um único comando SELECT, que apenas lê dados");

// Reads one "name=value" line of Info: with "View=Clientes", asking for "view" gives "Clientes".
// The "=" is part of the prefix, so a longer name that merely begins the same way does not match.
// A missing line and an empty value both give an empty string.
QString ValorDoInfo(const QStringList &info, const QString &nome)
{
    const QString prefixo = nome + u'=';
    for (const QString &linha : info)
        if (linha.startsWith(prefixo, Qt::CaseInsensitive))
            return linha.mid(prefixo.size());
    return {};
}

// Replaces the value in the first line of that name, or appends a line when there is none, so
// repeated calls do not pile up duplicates.
void DefinirInfo(QStringList &info, const QString &nome, const QString &valor)
{
    const QString prefixo = nome + u'=';
    for (QString &linha : info)
        if (linha.startsWith(prefixo, Qt::CaseInsensitive)) {
            linha = prefixo + valor;
            return;
        }
    info << prefixo + valor;
}

bool Editando(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// The window's own statement, kept the first time a view takes its place.
const char *const ComandoProprio = "tesselaComandoProprioDaConsulta";

}

// Runs both before a row is saved and each time a stored view is about to be opened, so the text
// is judged again whatever way it got into the table.
void VerificarComandoDaView(const QString &comando)
{
    VerificarSelectUnico(comando, RecusaDaView, LimiteDeParentesesDaView);
}

// ---------------------------------------------------------------------------------------------

TEdicaoViews::TEdicaoViews(QWidget *dono) : TEdicaoBase(dono, false)
{
    setObjectName(QStringLiteral("EdicaoViews"));
    setWindowTitle(QStringLiteral("Configuração de consulta"));
    setProperty("HelpContext", 46);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(379, 267);
    // The dialog is a local variable of ConfigurarViewDaConsulta, so it must not free itself on
    // closing; that is why LiberarAoFechar is turned off below.
    resize(420, 300);
    // The lookup frees the dialog.
    LiberarAoFechar = false;
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnAplicar->setText(QStringLiteral("Aplicar"));

    auto *campos = new QFormLayout;
    lblNome = new QLabel(QStringLiteral("Nome:"), this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    edtNome = new TDBEdicao(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->DefinirDataSource(&dtsTabelaEdicao);
    edtNome->DefinirDataField(QStringLiteral("Nome"));
    campos->addRow(lblNome, edtNome);
    lblComando = new QLabel(QStringLiteral("Comando:"), this);
    lblComando->setObjectName(QStringLiteral("lblComando"));
    memComando = new QPlainTextEdit(this);
    memComando->setObjectName(QStringLiteral("memComando"));
    memComando->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComando->setTabChangesFocus(true);
    campos->addRow(lblComando, memComando);
    // These three boxes are not bound to the dataset: their text goes to the window's Info.
    // Editing them therefore leaves the row's state alone, and only MarcarParaAplicar records that
    // something changed.
    auto linha = [&](QLabel *&rotulo, const char *nomeDoRotulo, const QString &texto, QLineEdit *&edt, const char *nome) {
        rotulo = new QLabel(texto, this);
        rotulo->setObjectName(QString::fromLatin1(nomeDoRotulo));
        edt = new QLineEdit(this);
        edt->setObjectName(QString::fromLatin1(nome));
        campos->addRow(rotulo, edt);
        connect(edt, &QLineEdit::textChanged, this, [this] { MarcarParaAplicar(); });
    };
    linha(lblTitulo, "lblTitulo", QStringLiteral("Título:"), edtTitulo, "edtTitulo");
    linha(lblOrdemInicial, "lblOrdemInicial", QStringLiteral("Ordem inicial:"), edtOrdemInicial, "edtOrdemInicial");
    linha(lblCampoBuscado, "lblCampoBuscado", QStringLiteral("Campo buscado:"), edtCampoBuscado, "edtCampoBuscado");
    AreaCliente()->addLayout(campos);

    ligacaoComando_ = new ui::FieldLink(memComando);
    ligacaoComando_->setAccess({[this] { return memComando->toPlainText(); },
                                [this](const QString &texto) {
                                    // setPlainText emits textChanged, which is connected below to
                                    // setModified. Without the blocker, merely showing a row would
                                    // count as typing in it.
                                    const QSignalBlocker b(memComando);
                                    memComando->setPlainText(texto);
                                }});
    ligacaoComando_->setDataSource(&dtsTabelaEdicao);
    ligacaoComando_->setFieldName(QStringLiteral("Comando"));
    connect(memComando, &QPlainTextEdit::textChanged, this, [this] { ligacaoComando_->setModified(); });

    // OK and Aplicar are the dialog's own: they tell the lookup whether the view changed.
    disconnect(btnOK, &QPushButton::clicked, this, nullptr);
    // The dialog's existing click connections on these buttons go first; otherwise one click would
    // run the base handling as well as Confirmar, Aplicar or the cancel code below.
    disconnect(btnAplicar, &QPushButton::clicked, this, nullptr);
    disconnect(btnCancelar, &QPushButton::clicked, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoViews::btnOKClick"), [this] { Confirmar(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoViews::btnAplicarClick"), [this] { Aplicar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoViews::btnCancelarClick"), [this] {
                ui::setModalResult(this, int(ui::ModalResult::Cancel));
                if (!ui::isShownModally(this))
                    Fechar();
            }));

    TabelaEdicao.setSql(QStringLiteral("select * from tbviews where nome=:CHAVE"));
    db::Param &chave = TabelaEdicao.paramByName(QStringLiteral("CHAVE"));
    chave.setType(db::FieldType::String);
    chave.setDirection(db::ParamDirection::Input);
    // These handlers also run while the table is opened and reloaded before the dialog is shown;
    // MarcarParaAplicar ignores those calls because mostrado_ is still false.
    dtsTabelaEdicao.onStateChange.chain([this](db::DataSource &) { MarcarParaAplicar(); });
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { MarcarParaAplicar(); });
    edtNome->Loaded();
    TabelaEdicao.open();
    Inicializar();
    memComando->installEventFilter(this);
}

void TEdicaoViews::PrepararParaPesquisa(bool comCampoBuscado)
{
    // Call it before Executar, as ConfigurarViewDaConsulta does. Without a searched field, the
    // title, object name and help context set by the constructor remain.
    lblCampoBuscado->setVisible(comCampoBuscado);
    edtCampoBuscado->setVisible(comCampoBuscado);
    if (!comCampoBuscado)
        return;
    setWindowTitle(QStringLiteral("Configuração de pesquisa"));
    setObjectName(QStringLiteral("EdicaoViewsF2"));
    setProperty("HelpContext", 47);
}

int TEdicaoViews::Executar()
{
    // The order matters: AtualizarControles may enable the button, so it is disabled afterwards,
    // and mostrado_ is set last so that nothing done while loading counts as an operator's change.
    pendente_ = false;
    AtualizarControles();
    btnAplicar->setEnabled(false);
    // From here on a change enables "Aplicar".
    mostrado_ = true;
    return ui::runModal(this);
}

void TEdicaoViews::MarcarParaAplicar()
{
    // Changes made by code are left out: those before Executar, and those made while Interativo is
    // off, such as the cancelling in Confirmar.
    if (!mostrado_ || !Interativo)
        return;
    pendente_ = true;
    btnAplicar->setEnabled(true);
}

void TEdicaoViews::AtualizarControles()
{
    // A change of title, order or searched field is unknown to the dataset, so a pending one keeps
    // "Aplicar" enabled whatever the base decides.
    TEdicaoBase::AtualizarControles();
    if (pendente_)
        btnAplicar->setEnabled(true);
}

// Applies by case: no name means no view, an open edit is saved through the base, and a change
// outside the row only sets ViewAlterada. A failed save leaves pendente_ set, so "Aplicar" can be
// tried again.
void TEdicaoViews::Aplicar()
{
    if (edtNome->text().trimmed().isEmpty()) {
        // No name: the lookup will use no view.
        ViewAlterada = true;
        pendente_ = false;
        btnAplicar->setEnabled(false);
        return;
    }
    // Success is read from the dataset's state: a row still in Edit or Insert after
    // btnAplicarClick was not saved.
    if (Editando(TabelaEdicao)) {
        btnAplicarClick();
        if (Editando(TabelaEdicao))
            return;   // the save failed and was shown; the dialog stays as it was
    } else if (pendente_) {
        // Only the title, the initial order or the searched field changed: the lookup takes
        // them too.
        ViewAlterada = true;
    }
    pendente_ = false;
    btnAplicar->setEnabled(false);
}

// Ends with 9 when the lookup must take new settings and with 1 otherwise. Changing only the title
// and pressing OK gives 9: the enabled button leads to Aplicar, which sets ViewAlterada. With
// nothing changed, Aplicar is not called and the result is 1.
void TEdicaoViews::Confirmar()
{
    if (btnAplicar->isEnabled())
        Aplicar();
    NomeEscolhido = edtNome->text().trimmed();
    const bool semNome = NomeEscolhido.isEmpty();
    if (Editando(TabelaEdicao)) {
        if (!semNome)
            throw EAbort();   // not saved: the operator corrects it
        // A row without a name is never saved; it goes without asking.
        const bool interativo = Interativo;
        // Turned off so that cancelling asks nothing and marks nothing as changed. It is restored
        // on both ways out, because an exception leaves the dialog open and in use.
        Interativo = false;
        try {
            DataSetsCancel();
        } catch (...) {
            Interativo = interativo;
            throw;
        }
        Interativo = interativo;
    }
    ui::setModalResult(this, ViewAlterada ? ResultadoViewAlterada : int(ui::ModalResult::Ok));
    if (!ui::isShownModally(this))
        Fechar();
}

void TEdicaoViews::AntesDeGravarRegistro()
{
    // What is still in the controls counts.
    if (edtNome->Link())
        edtNome->Link()->updateRecord();
    // The statement is checked in the field, not in the control, so the typed text has to reach
    // the field first. A refusal throws before the row is written.
    ligacaoComando_->updateRecord();
    VerificarComandoDaView(TabelaEdicao.fieldByName(QStringLiteral("Comando")).asString());
}

void TEdicaoViews::AposIncluir() { AposAlterar(); }

void TEdicaoViews::AposAlterar() { ViewAlterada = true; }

void TEdicaoViews::AposExcluir()
{
    // With the name cleared, Confirmar hands back an empty NomeEscolhido, and the lookup returns
    // to its own statement instead of asking for the deleted row.
    edtNome->clear();
    AposAlterar();
}

bool TEdicaoViews::eventFilter(QObject *objeto, QEvent *evento)
{
    // Inside the statement Enter breaks the line: the window does not see its keys.
    if (objeto == memComando && evento->type() == QEvent::KeyPress)
        return false;
    return TEdicaoBase::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------

bool AplicarViewSalva(TConsultaTabela &janela)
{
    // True means the view is open on ptrPesquisa; false leaves the window to open its own
    // statement.
    if (!ModuloDados || !janela.ptrPesquisa || janela.NomeDaView.isEmpty())
        return false;
    const QString nome = janela.NomeDaView;
    db::Dataset qryViews(QStringLiteral("qryViews"));
    qryViews.setConnection(&ModuloDados->Empresa);
    qryViews.setLockType(db::LockType::ReadOnly);
    qryViews.setCommandTimeout(300);
    qryViews.setSql(QStringLiteral("select Comando from TbViews where nome=:NOME"));
    db::Param &parametro = qryViews.paramByName(QStringLiteral("NOME"));
    parametro.setDirection(db::ParamDirection::Input);
    parametro.setType(db::FieldType::String);
    parametro.setValue(nome);
    qryViews.open();

    // A window opened over a statement has a default to fall back on, so the refusal is shown and
    // false returned. Otherwise the refusal leaves as EErro.
    auto recusar = [&janela](const QString &mensagem) {
        if (!janela.AbertaPorSQL)
            throw EErro(mensagem);
        MensagemErro(mensagem);
        return false;
    };
    if (qryViews.isEmpty()) {
        qryViews.close();
        return recusar(QStringLiteral("Registro com o código '") + nome
                       + QStringLiteral("' não foi encontrado na tabela de configuração de consulta, será executada uma "
                                        "consulta padrão"));
    }
    const QString comando = qryViews.field(0).asString();
    qryViews.close();
    try {
        VerificarComandoDaView(comando);
    } catch (const EErro &e) {
        return recusar(QStringLiteral("A consulta salva '") + nome + QStringLiteral("' não foi executada. ") + e.Mensagem()
                       + QStringLiteral(". Será executada uma consulta padrão"));
    }

    db::Dataset &trabalho = *janela.ptrPesquisa;
    // Kept only once: on a second view, sqlText already holds the first view's statement, which
    // would otherwise be taken for the window's own.
    if (!janela.property(ComandoProprio).isValid())
        janela.setProperty(ComandoProprio, janela.AbertaPorSQL ? janela.ComandoSQL : trabalho.sqlText());
    QString atual = trabalho.sqlText();
    if (atual.trimmed().isEmpty() && janela.AbertaPorSQL)
        atual = janela.ComandoSQL;
    // Order and letter case are left out of the comparison: "select * from T order by A" equals
    // "SELECT * FROM t".
    if (RemoverOrdem(comando).trimmed().compare(RemoverOrdem(atual).trimmed(), Qt::CaseInsensitive) == 0)
        return false;   // the window's own statement: opened once, by its row-limit rule
    trabalho.setSql(comando);
    // ComandoBase keeps the view without its order and without the row limit, which goes only into
    // the text that is opened.
    janela.ComandoBase = RemoverOrdem(comando);
    trabalho.setSql(janela.AplicarLimite(comando));
    trabalho.open();
    return true;
}

void ConfigurarViewDaConsulta(TConsultaTabela &janela)
{
    TEdicaoViews dialogo(&janela);
    const QString view = ValorDoInfo(janela.Info, QStringLiteral("View"));
    if (!view.isEmpty()) {
        // The reload for the named view is not an operator's change, so it runs with Interativo
        // off. If the name is no longer in the table, an empty row is appended for the operator to
        // fill in.
        const bool interativo = dialogo.Interativo;
        dialogo.Interativo = false;
        dialogo.TabelaEdicao.close();
        dialogo.TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(view);
        dialogo.TabelaEdicao.open();
        if (dialogo.TabelaEdicao.isEmpty())
            dialogo.TabelaEdicao.append();
        dialogo.Interativo = interativo;
    }
    dialogo.edtTitulo->setText(ValorDoInfo(janela.Info, QStringLiteral("TituloDaView")));
    dialogo.edtOrdemInicial->setText(ValorDoInfo(janela.Info, QStringLiteral("OrdemDaView")));
    const bool comControle = janela.TemControleSolicitante();
    if (comControle)
        dialogo.edtCampoBuscado->setText(ValorDoInfo(janela.Info, QStringLiteral("CampoBuscadoNaView")));
    dialogo.PrepararParaPesquisa(comControle);
    const int resultado = dialogo.Executar();
    // OK without changes and Cancelar both leave Info, the saved settings and the open lookup
    // untouched.
    if (resultado != TEdicaoViews::ResultadoViewAlterada)
        return;

    DefinirInfo(janela.Info, QStringLiteral("View"), dialogo.NomeEscolhido);
    DefinirInfo(janela.Info, QStringLiteral("TituloDaView"), dialogo.edtTitulo->text());
    DefinirInfo(janela.Info, QStringLiteral("OrdemDaView"), dialogo.edtOrdemInicial->text());
    DefinirInfo(janela.Info, QStringLiteral("CampoBuscadoNaView"), comControle ? dialogo.edtCampoBuscado->text() : QString());
    janela.GravarMemorias();

    janela.tblBase.close();
    if (janela.ptrPesquisa) {
        janela.ptrPesquisa->close();
        // The window starts again from its own statement; the view, if any, replaces it.
        const QVariant proprio = janela.property(ComandoProprio);
        // The property exists only once AplicarViewSalva has got as far as replacing or comparing
        // a statement; before that, ComandoBase is used.
        janela.ptrPesquisa->setSql(proprio.isValid() ? proprio.toString() : janela.ComandoBase);
    }
    // The field and the box entries belong to the columns of the previous statement, so they are
    // dropped before Inicializar builds new ones.
    janela.CampoOrdem = nullptr;
    janela.cbxCampoDaOrdem->clear();
    janela.Inicializar();
}

void RegistrarViewsDaConsulta()
{
    // Views replaced by this registration are returned by DefinirViewsDaConsulta and dropped here.
    DefinirViewsDaConsulta({[](TConsultaTabela &j) { return AplicarViewSalva(j); },
                            [](TConsultaTabela &j) { ConfigurarViewDaConsulta(j); }});
}
