/*
 * Gives the program its code editor windows: a shared window with menus, editor, result pages and
 * status bar, and two descendants, one working on a Pascal compiler host, the other on a stored
 * routine, a file or loose SQL. The free functions find an editor already open under an owner, or
 * build one, call Iniciar and show it. Iniciar must come before a descendant's other work, because
 * it sets the host or routine id they use. A snapshot of the text, taken after loading and after
 * saving, decides whether saving is enabled and whether closing asks first.
 */
#include "Repositorio/custom/EdicaoDeCodigo.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/custom/AutoEdicao.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/custom/RotinasDoMotor.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/script/Evento.h"
#include "platform/settings/Storage.h"
#include "platform/ui/CodeEditor.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Ownership.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Ends each procedure that IrParaEvento inserts. It starts with two slashes, so the Pascal source
// still compiles with it.
const QString SeparadorDeProcedimentos = QStringLiteral("//") + QString(75, u'-');

// Runs a command's handler inside the window's error boundary.
void Ligar(QAction *acao, QWidget *janela, const char *metodo, std::function<void()> f)
{
    // The window is the connection's context object, so the connection ends with it and the
    // captured pointer is not used afterwards. The method name is kept as a bare pointer and must
    // outlive the action; the callers pass literals.
    QObject::connect(acao, &QAction::triggered, janela, [janela, metodo, f = std::move(f)] {
        ExecutarProtegido(janela, QString::fromLatin1(metodo), f);
    });
}

// Gives the first component owned by dono that is a T and satisfies igual, or null when there is
// none or dono is null. Editors under another owner are not seen, so the same routine can be open
// once per owner.
template <class T>
T *Procurar(QObject *dono, const std::function<bool(T *)> &igual)
{
    if (!dono)
        return nullptr;
    for (QObject *o : ui::ownedComponents(dono))
        if (auto *e = qobject_cast<T *>(o); e && igual(e))
            return e;
    return nullptr;
}
}

// -- the shared window --

TEdicaoDeCodigo::TEdicaoDeCodigo(QObject *dono) : QWidget(qobject_cast<QWidget *>(dono), Qt::Window)
{
    // The constructor's cast gives a widget parent only when the owner is a widget. The owner is
    // set in both cases, so an editor owned by a plain object such as qApp still has one.
    ui::setOwner(this, dono);
    resize(700, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *barra = new QMenuBar(this);
    layout->setMenuBar(barra);
    QMenu *arquivo = barra->addMenu(QStringLiteral("&Arquivo"));
    QMenu *editar = barra->addMenu(QStringLiteral("&Editar"));
    QMenu *pesquisar = barra->addMenu(QStringLiteral("&Pesquisar"));
    QMenu *opcoes = barra->addMenu(QStringLiteral("&Opções"));

    actExecutar = arquivo->addAction(QStringLiteral("&Executar"));
    actExecutar->setObjectName(QStringLiteral("actExecutar"));
    actExecutar->setShortcut(Qt::Key_F5);
    actSalvar = arquivo->addAction(QStringLiteral("&Salvar"));
    actSalvar->setObjectName(QStringLiteral("actSalvar"));
    actSalvar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actLocalizar = pesquisar->addAction(QStringLiteral("&Localizar..."));
    actLocalizar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    actLocalizarProxima = pesquisar->addAction(QStringLiteral("Localizar &próxima"));
    actLocalizarProxima->setShortcut(Qt::Key_F3);
    actSubstituir = pesquisar->addAction(QStringLiteral("&Substituir..."));
    actSubstituir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    actCores = opcoes->addAction(QStringLiteral("Cores..."));
    actDesfazer = editar->addAction(QStringLiteral("&Desfazer"));
    actDesfazer->setShortcut(QKeySequence::Undo);
    editar->addSeparator();
    actRecortar = editar->addAction(QStringLiteral("Recor&tar"));
    actRecortar->setShortcut(QKeySequence::Cut);
    actCopiar = editar->addAction(QStringLiteral("&Copiar"));
    actCopiar->setShortcut(QKeySequence::Copy);
    actColar = editar->addAction(QStringLiteral("C&olar"));
    actColar->setShortcut(QKeySequence::Paste);
    actExcluir = editar->addAction(QStringLiteral("E&xcluir"));
    actExcluir->setShortcut(QKeySequence::Delete);
    editar->addSeparator();
    actSelecionarTudo = editar->addAction(QStringLiteral("Selecionar &tudo"));
    actSelecionarTudo->setShortcut(QKeySequence::SelectAll);
    // The editor takes these keys itself while it has the focus; the shortcuts serve the menu.
    for (QAction *a : {actDesfazer, actRecortar, actCopiar, actColar, actExcluir, actSelecionarTudo})
        a->setShortcutContext(Qt::WidgetShortcut);
    // These shortcuts work wherever the focus is inside the window. Adding the actions to the
    // window itself ties the keys to it and not just to the menus.
    for (QAction *a : {actExecutar, actSalvar, actLocalizar, actLocalizarProxima, actSubstituir, actCores}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    auto *ferramentas = new QWidget(this);
    auto *linhaDeBotoes = new QHBoxLayout(ferramentas);
    linhaDeBotoes->setContentsMargins(2, 2, 2, 2);
    btnExecutar = new QToolButton(ferramentas);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    // The default action supplies the button's text, enabled state and click, so AtualizarAcoes
    // needs to touch the action alone.
    btnExecutar->setDefaultAction(actExecutar);
    btnExecutar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnExecutar->setMinimumWidth(70);
    btnSalvar = new QToolButton(ferramentas);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setDefaultAction(actSalvar);
    btnSalvar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnSalvar->setMinimumWidth(70);
    linhaDeBotoes->addWidget(btnExecutar);
    linhaDeBotoes->addWidget(btnSalvar);
    linhaDeBotoes->addStretch();
    layout->addWidget(ferramentas);

    // The editor is pane 0 and the result pages are pane 1. The stretch factors and the stored
    // height below rely on this order.
    auto *divisor = new QSplitter(Qt::Vertical, this);
    edtCodigo = new ui::CodeEditor(divisor);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    pgcResultado = new QTabWidget(divisor);
    pgcResultado->setObjectName(QStringLiteral("pgcResultado"));
    // Created without a parent, as is tbsMensagens; addTab hands both pages to the tab widget,
    // which then owns them.
    tbsResultado = new QWidget;
    tbsResultado->setObjectName(QStringLiteral("tbsResultado"));
    grdResultado = new ui::DatasetGrid(tbsResultado);
    grdResultado->setObjectName(QStringLiteral("grdResultado"));
    (new QVBoxLayout(tbsResultado))->addWidget(grdResultado);
    tbsMensagens = new QWidget;
    tbsMensagens->setObjectName(QStringLiteral("tbsMensagens"));
    edtMsg = new QPlainTextEdit(tbsMensagens);
    edtMsg->setObjectName(QStringLiteral("edtMsg"));
    edtMsg->setReadOnly(true);
    (new QVBoxLayout(tbsMensagens))->addWidget(edtMsg);
    pgcResultado->addTab(tbsResultado, QStringLiteral("Resultado"));
    pgcResultado->addTab(tbsMensagens, QStringLiteral("Mensagens"));
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    layout->addWidget(divisor, 1);

    auto *pnlStatus = new QStatusBar(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    lblModo = new QLabel(pnlStatus);
    lblLinha = new QLabel(pnlStatus);
    lblColuna = new QLabel(pnlStatus);
    pnlStatus->addWidget(lblModo);
    pnlStatus->addWidget(lblLinha);
    pnlStatus->addWidget(lblColuna);
    layout->addWidget(pnlStatus);

    connect(edtCodigo, &ui::CodeEditor::caretMoved, this, [this] { AtualizarStatus(); });
    connect(edtCodigo, &ui::CodeEditor::typingModeChanged, this, [this] { AtualizarStatus(); });
    // Runs at each change of the text, so undoing back to the snapshot disables Salvar again.
    connect(edtCodigo, &QPlainTextEdit::textChanged, this, [this] { AtualizarAcoes(); });
    // The signals connected below report changes only, so the state of an empty editor, with
    // nothing to undo and nothing selected, is set by hand first.
    actDesfazer->setEnabled(false);
    actRecortar->setEnabled(false);
    actCopiar->setEnabled(false);
    actExcluir->setEnabled(false);
    connect(edtCodigo, &QPlainTextEdit::undoAvailable, actDesfazer, &QAction::setEnabled);
    connect(edtCodigo, &QPlainTextEdit::copyAvailable, actRecortar, &QAction::setEnabled);
    connect(edtCodigo, &QPlainTextEdit::copyAvailable, actCopiar, &QAction::setEnabled);
    connect(edtCodigo, &QPlainTextEdit::copyAvailable, actExcluir, &QAction::setEnabled);
    connect(actDesfazer, &QAction::triggered, edtCodigo, &QPlainTextEdit::undo);
    connect(actRecortar, &QAction::triggered, edtCodigo, &QPlainTextEdit::cut);
    connect(actCopiar, &QAction::triggered, edtCodigo, &QPlainTextEdit::copy);
    connect(actColar, &QAction::triggered, edtCodigo, &QPlainTextEdit::paste);
    // QPlainTextEdit has no slot that deletes the selection. textCursor returns a copy, but
    // removing through it changes the document itself.
    connect(actExcluir, &QAction::triggered, edtCodigo, [this] { edtCodigo->textCursor().removeSelectedText(); });
    connect(actSelecionarTudo, &QAction::triggered, edtCodigo, &QPlainTextEdit::selectAll);
    // Salvar and ExecutarComando are called when the action fires, not during construction, so the
    // descendant's version is the one that runs.
    Ligar(actSalvar, this, "TEdicaoDeCodigo::actSalvarExecute", [this] {
        TAmpulheta ampulheta;
        Salvar();
    });
    Ligar(actExecutar, this, "TEdicaoDeCodigo::actExecutarExecute", [this] { ExecutarComando(); });
    dlgLocalizar = new ui::FindReplaceDialog(edtCodigo, this);
    dlgLocalizar->setWindowFlag(Qt::Tool);
    dlgLocalizar->notFound = [](const QString &texto) {
        MensagemAdvertencia(QStringLiteral("Texto '") + texto + QStringLiteral("' não foi encontrado"));
    };
    // Keeps the dialog's last search with its options, so F3 repeats it with the same direction,
    // case and whole word settings.
    connect(dlgLocalizar, &ui::FindReplaceDialog::searched, this, [this](const ui::CodeSearch &busca) { ultimaBusca_ = busca; });
    Ligar(actLocalizar, this, "TEdicaoDeCodigo::actLocalizarExecute", [this] { dlgLocalizar->start(false, edtCodigo->wordAtCaret()); });
    Ligar(actLocalizarProxima, this, "TEdicaoDeCodigo::actLocalizarProximaExecute", [this] { LocalizarProxima(); });
    Ligar(actSubstituir, this, "TEdicaoDeCodigo::actSubstituirExecute", [this] { dlgLocalizar->start(true, edtCodigo->wordAtCaret()); });
    Ligar(actCores, this, "TEdicaoDeCodigo::actCoresExecute", [this] {
        ui::CodeColorsDialog cores(edtCodigo, this);
        cores.exec();
    });

    // The height of the result pages and the colours, per user under the window's name.
    registro_ = std::make_shared<settings::RegistryStorage>();
    // Only registers how each value is read and written; the stored values are applied when
    // showEvent calls restore.
    Memoria.addText(QStringLiteral("Cores"), [this] { return edtCodigo->colorSettings(); },
                    [this](const QString &v) { edtCodigo->setColorSettings(v); });
    Memoria.addInteger(QStringLiteral("pgcResultado.Height"), [this] { return pgcResultado->height(); },
                       [divisor](int altura) {
                           // The stored number is the height of the lower pane and the editor gets
                           // the rest. With a splitter of 450 and a stored 120 the sizes are 330
                           // and 120; with a splitter of 100 the editor still gets 1. Zero or less
                           // is ignored, which leaves the stretch factors in charge.
                           if (altura > 0)
                               divisor->setSizes({qMax(1, divisor->height() - altura), altura});
                       });
    AtualizarStatus();
    AtualizarAcoes();
}

TEdicaoDeCodigo::~TEdicaoDeCodigo() = default;

// Compares the full text instead of keeping a changed flag, so text typed and then removed does
// not count as a change.
bool TEdicaoDeCodigo::Modificado() const { return edtCodigo->toPlainText() != instantaneo_; }

void TEdicaoDeCodigo::TirarInstantaneo()
{
    instantaneo_ = edtCodigo->toPlainText();
    // Setting the editor's text has already updated the actions against the old snapshot, so they
    // must be computed again now.
    AtualizarAcoes();
}

void TEdicaoDeCodigo::AtualizarAcoes()
{
    // Text made of blanks alone cannot be executed, but it can be saved when it differs from the
    // snapshot.
    actExecutar->setEnabled(!edtCodigo->toPlainText().trimmed().isEmpty());
    actSalvar->setEnabled(Modificado());
}

void TEdicaoDeCodigo::AtualizarStatus()
{
    lblModo->setText(edtCodigo->overwriting() ? QStringLiteral("Sobrescrevendo") : QStringLiteral("Inserindo"));
    lblLinha->setText(QStringLiteral("Linha: ") + QString::number(edtCodigo->caretLine()));
    lblColuna->setText(QStringLiteral("Coluna: ") + QString::number(edtCodigo->caretColumn()));
}

bool TEdicaoDeCodigo::Localizar(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    // Replaces the whole last search, so options chosen earlier in the dialog do not carry over.
    // An empty text returns before this and keeps the previous search.
    ultimaBusca_ = ui::CodeSearch{texto};
    return LocalizarProxima();
}

bool TEdicaoDeCodigo::LocalizarProxima()
{
    const ui::CodeSearch &b = ultimaBusca_;
    // Nothing has been searched for yet, so F3 does nothing and shows no warning.
    if (b.text.isEmpty())
        return false;
    if (edtCodigo->findText(b.text, b.backward, b.caseSensitive, b.wholeWords))
        return true;
    MensagemAdvertencia(QStringLiteral("Texto '") + b.text + QStringLiteral("' não foi encontrado"));
    return false;
}

int TEdicaoDeCodigo::Substituir(const QString &texto, const QString &novo)
{
    if (texto.isEmpty())
        return 0;
    // Remembered even when nothing gets replaced, so F3 afterwards looks for the old text and not
    // for its replacement.
    ultimaBusca_ = ui::CodeSearch{texto};
    const int n = edtCodigo->replaceText(texto, novo, true);
    if (n == 0)
        MensagemAdvertencia(QStringLiteral("Texto '") + texto + QStringLiteral("' não foi encontrado"));
    return n;
}

void TEdicaoDeCodigo::LimparMensagens()
{
    edtMsg->clear();
    // A failed SQL command leaves the message text red; the window's normal colour is put back
    // before the next run.
    QPalette p = edtMsg->palette();
    p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    edtMsg->setPalette(p);
    // The grid stays hidden until a query brings rows; TEdicaoDeCodigoSQL::Executar shows it again
    // then.
    grdResultado->hide();
    // Lets the cleared pane repaint before the command blocks the thread. Other pending events are
    // handled here too, so handlers may run before this returns.
    QCoreApplication::processEvents();
}

void TEdicaoDeCodigo::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // A window can be shown many times, but the stored settings are applied only at the first, so
    // later sizes and colours chosen by the user are kept.
    if (restaurado_)
        return;
    restaurado_ = true;
    // Set here and not in the constructor, because the descendants give the object its name after
    // the base constructor has run.
    Memoria.setFormName(objectName());
    ConfigurarMemoriaRegistro(Memoria, registro_);
    Memoria.restore();
}

void TEdicaoDeCodigo::closeEvent(QCloseEvent *evento)
{
    bool fechar = true;
    ExecutarProtegido(this, QStringLiteral("TEdicaoDeCodigo::FormCloseQuery"), [&] {
        if (!Modificado())
            return;
        switch (MensagemPergunta(QStringLiteral("Gravar o comando que está na tela ?"), 3 | 0x200)) {
        // Answer 6 saves first and 7 closes without saving; any other answer keeps the window
        // open.
        case 6:
            // A save that fails or stops (no file name given) keeps the window and its text.
            fechar = false;
            Salvar();
            // Salvar returns nothing, so the result is read from the snapshot, which both
            // descendants renew once they have written. A routine stored as Inativo counts as
            // saved too, and the window closes.
            fechar = !Modificado();
            break;
        case 7: break;
        default: fechar = false;
        }
    });
    if (!fechar) {
        evento->ignore();
        return;
    }
    // A window that was never shown has restored nothing, so its default values are not written
    // over the stored ones.
    if (restaurado_)
        Memoria.save();
    // Set only once closing is certain; an ignored close has returned above. The window is deleted
    // after this, so pointers to it must not be kept past closing.
    setAttribute(Qt::WA_DeleteOnClose, true);
    evento->accept();
}

// -- Pascal --

TEdicaoDeCodigoPascal::TEdicaoDeCodigoPascal(QObject *dono) : TEdicaoDeCodigo(dono)
{
    // The name is also the key of the stored settings, so the Pascal and SQL windows keep separate
    // heights and colours.
    setObjectName(QStringLiteral("EdicaoDeCodigoPascal"));
    setWindowTitle(QStringLiteral("Pascal"));
    edtCodigo->setLanguage(ui::CodeEditor::Language::Pascal);
}

TEdicaoDeCodigoPascal::~TEdicaoDeCodigoPascal() = default;

TCompiladorPascal *TEdicaoDeCodigoPascal::Compilador() const { return host_.data(); }

void TEdicaoDeCodigoPascal::Iniciar(TCompiladorPascal *host, const TEvento *evento, bool proprio)
{
    // The host is taken before anything that can throw. ExecutarEdicaoDeCodigoPascal relies on
    // this order to tell who must free it after an error.
    host_ = host;
    // With proprio the editor owns the host and frees it; otherwise the host stays with its
    // caller.
    if (proprio)
        hostProprio_.reset(host);
    edtCodigo->setPlainText(host->ObterFonte());
    if (evento)
        IrParaEvento(*evento);
    QStringList nomes;
    host->ListarNomesDisponiveis(nomes);
    edtCodigo->setCompletions(nomes);
    // Taken after IrParaEvento, so an empty procedure inserted there is not a change and closing
    // straight away asks nothing.
    TirarInstantaneo();
    AtualizarTitulo();
    pgcResultado->setTabVisible(pgcResultado->indexOf(tbsResultado), false);
    // Only a host with events gets the menu beside the button. The items are built once; whether
    // each is enabled is worked out again whenever the menu is about to show.
    if (!host->Eventos().empty()) {
        ppmExecutar = new QMenu(this);
        ppmExecutar->setObjectName(QStringLiteral("ppmExecutar"));
        for (const TEvento &e : host->Eventos()) {
            QAction *item = ppmExecutar->addAction(e.ObterLegenda());
            // The caption is captured by value and the event is looked up again on click, so no
            // reference into the host's list is kept.
            const QString legenda = e.ObterLegenda();
            connect(item, &QAction::triggered, this, [this, legenda] {
                ExecutarProtegido(this, QStringLiteral("TEdicaoDeCodigoPascal::ExecutarEventoDoMenu"),
                                  [this, legenda] { ExecutarEventoDoMenu(legenda); });
            });
        }
        connect(ppmExecutar, &QMenu::aboutToShow, this, [this] { AtualizarMenuDeEventos(); });
        btnExecutar->setMenu(ppmExecutar);
        btnExecutar->setPopupMode(QToolButton::MenuButtonPopup);
    }
    AtualizarStatus();
    edtCodigo->setFocus();
}

void TEdicaoDeCodigoPascal::IrParaEvento(const TEvento &evento)
{
    const QString prefixo = QStringLiteral("procedure ") + evento.ObterNome();
    QTextDocument *doc = edtCodigo->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // One character more than the prefix is taken, so the name must end right there. For an
        // event AoAbrir the 18 characters of "procedure AoAbrirTela;" end in "T" and match neither
        // "(" nor ";". Case is ignored, but the header must start its line.
        const QString inicio = b.text().left(prefixo.size() + 1);
        if (inicio.compare(prefixo + u'(', Qt::CaseInsensitive) == 0 || inicio.compare(prefixo + u';', Qt::CaseInsensitive) == 0) {
            // Two lines below the header is the first line of the body when "begin" stands alone
            // on the line between. With fewer than two lines left, the caret goes to the header.
            QTextBlock corpo = b.next().isValid() && b.next().next().isValid() ? b.next().next() : b;
            QTextCursor c(corpo);
            edtCodigo->setTextCursor(c);
            return;
        }
    }
    // Not there: the empty procedure before the last line (the unit's "end.").
    QTextBlock ultima = doc->lastBlock();
    // Text that ends in a line break has an empty last block. Stepping back one puts the new
    // procedure before the closing line and not after it.
    if (ultima.text().isEmpty() && ultima.previous().isValid() && doc->blockCount() > 1)
        ultima = ultima.previous();
    const int antes = ultima.blockNumber();
    QTextCursor c(ultima);
    c.movePosition(QTextCursor::StartOfBlock);
    const QString novo = evento.ObterDeclaracao() + QStringLiteral("\nbegin\n\nend;\n") + SeparadorDeProcedimentos + u'\n';
    c.insertText(novo);
    // The empty line of the body.
    edtCodigo->setTextCursor(QTextCursor(doc->findBlockByNumber(antes + 2)));
}

void TEdicaoDeCodigoPascal::AtualizarTitulo()
{
    QString titulo = QStringLiteral("Pascal - ");
    const QString rotina = host_ ? host_->ObterNomeDaRotina() : QString();
    QObject *dono = host_ ? host_->parent() : nullptr;
    // The type of the host's parent picks the wording: a form gives a unit, a table object a
    // procedure bound to that table. Anything else, no parent included, gives a plain procedure.
    if (qobject_cast<TFormBase *>(dono))
        titulo += QStringLiteral("Unit '") + rotina + u'\'';
    else if (auto *entidade = qobject_cast<TObjTabela *>(dono))
        titulo += QStringLiteral("Procedimento '") + rotina + QStringLiteral("' vinculado a tabela '") +
                  entidade->ObterNomeDaTabela() + u'\'';
    else
        titulo += QStringLiteral("Procedimento '") + rotina + u'\'';
    setWindowTitle(titulo);
}

void TEdicaoDeCodigoPascal::Atualizar()
{
    // Only a stored routine without events can be loaded again. An id below 1 or a host with
    // events is a caller's error.
    if (!host_ || host_->ObterIdPrgAgr() < 1 || !host_->Eventos().empty())
        LevantarErro();
    host_->CarregarPrograma(host_->ObterIdPrgAgr());
    AtualizarTitulo();
}

void TEdicaoDeCodigoPascal::AtualizarMenuDeEventos()
{
    if (!ppmExecutar || !host_)
        return;
    // Text and event name are both lowered, so case does not matter. The search covers the text as
    // typed, saved or not, and an item is enabled only when its procedure is found followed by "("
    // or ";".
    const QString texto = edtCodigo->toPlainText().toLower();
    for (QAction *item : ppmExecutar->actions()) {
        const TEvento *e = host_->ObterEventoPelaLegenda(RetirarAtalhoDaLegenda(item->text()));
        const QString procedimento = e ? QStringLiteral("procedure ") + e->ObterNome().toLower() : QString();
        item->setEnabled(e && (texto.contains(procedimento + u'(') || texto.contains(procedimento + u';')));
    }
}

void TEdicaoDeCodigoPascal::ExecutarEventoDoMenu(const QString &legendaDoItem)
{
    TAmpulheta ampulheta;
    LimparMensagens();
    const QString legenda = RetirarAtalhoDaLegenda(legendaDoItem);
    // The text on screen is compiled and tried without being saved. If compiling throws, no event
    // is fired.
    host_->DefinirFonte(edtCodigo->toPlainText());
    host_->Compilar();
    QObject *janela = ui::owner(this);
    for (const TEvento &e : host_->Eventos()) {
        if (e.ObterLegenda() != legenda)
            continue;
        // The first type that matches the editor's owner receives the event; an owner of none of
        // the three gets nothing.
        if (auto *tela = qobject_cast<TAutoEdicao *>(janela))
            tela->DispararEvento(e.ObterNome());
        else if (auto *form = qobject_cast<TFormBase *>(janela))
            form->DispararEvento(e.ObterNome());
        else if (auto *base = qobject_cast<TJanela *>(janela))
            base->DispararEvento(e.ObterNome(), true);
    }
}

void TEdicaoDeCodigoPascal::ExecutarComando()
{
    // A screen's routine is tried through its events.
    if (!host_ || !host_->Eventos().empty())
        return;
    TAmpulheta ampulheta;
    LimparMensagens();
    host_->AvaliarExpressao(edtCodigo->toPlainText());
}

void TEdicaoDeCodigoPascal::Salvar()
{
    TAmpulheta ampulheta;
    // The source is handed over before it is compiled, so a compile error does not hold it back.
    // Such an error does skip the snapshot below, so the text still counts as modified and closing
    // asks again.
    host_->GravarFonte(edtCodigo->toPlainText());
    host_->CarregarUnitsGlobais(true);
    // Saving checks the source; running it stays the operator's "Executar".
    host_->Compilar();
    TirarInstantaneo();
}

TEdicaoDeCodigoPascal *ObterEdicaoDeCodigoPascalAberta(QObject *dono, int idPrgAgr)
{
    return Procurar<TEdicaoDeCodigoPascal>(dono, [idPrgAgr](TEdicaoDeCodigoPascal *e) {
        // An editor that has no host yet is passed over instead of being asked for its id.
        return e->Compilador() && e->Compilador()->ObterIdPrgAgr() == idPrgAgr;
    });
}

TEdicaoDeCodigoPascal *ExecutarEdicaoDeCodigoPascal(QObject *dono, int idPrgAgr, bool permitirExecutar)
{
    if (TEdicaoDeCodigoPascal *aberta = ObterEdicaoDeCodigoPascalAberta(dono, idPrgAgr)) {
        MostrarForm(aberta);
        return aberta;
    }
    auto *editor = new TEdicaoDeCodigoPascal(dono);
    // The host has no parent, so until Iniciar takes it this function alone must free it.
    auto *host = new TCompiladorPascal(nullptr);
    try {
        host->qryPrgAgrPorId.setConnection(&ModuloDados->Empresa);
        host->CarregarPrograma(idPrgAgr);
        editor->Iniciar(host, nullptr, true);
    } catch (...) {
        // No host in the editor means Iniciar was not reached and the host is freed here.
        // Otherwise it already belongs to the editor, and deleting it here as well would free it
        // twice.
        if (!editor->Compilador())
            delete host;
        delete editor;
        throw;
    }
    editor->btnExecutar->setVisible(permitirExecutar);
    MostrarForm(editor);
    return editor;
}

TEdicaoDeCodigoPascal *ExecutarEdicaoDeCodigoPascal(TCompiladorPascal &host, const TEvento *evento)
{
    if (!evento)
        LevantarErro();
    QObject *dono = host.parent();
    // The same id is not enough: the open window must be editing this very host. An editor with
    // its own copy of the routine is left alone and a second window opens.
    if (TEdicaoDeCodigoPascal *aberta = ObterEdicaoDeCodigoPascalAberta(dono, host.ObterIdPrgAgr());
        aberta && aberta->Compilador() == &host) {
        // No snapshot follows here, so a procedure inserted into an open window counts as a
        // change, unlike one inserted by Iniciar.
        aberta->IrParaEvento(*evento);
        MostrarForm(aberta);
        return aberta;
    }
    auto *editor = new TEdicaoDeCodigoPascal(dono);
    editor->Iniciar(&host, evento);
    MostrarForm(editor);
    return editor;
}

void FecharEdicaoDeCodigoPascal(QObject *dono, int idPrgAgr)
{
    // Deletes the window directly, so closeEvent does not run: unsaved text is dropped without a
    // question and the settings are not stored. With no such editor open, deleting null does
    // nothing.
    delete ObterEdicaoDeCodigoPascalAberta(dono, idPrgAgr);
}

void AtualizarEdicaoDeCodigoPascal(QObject *dono, int idPrgAgr)
{
    if (TEdicaoDeCodigoPascal *e = ObterEdicaoDeCodigoPascalAberta(dono, idPrgAgr))
        e->Atualizar();
}

// -- SQL --

TEdicaoDeCodigoSQL::TEdicaoDeCodigoSQL(QObject *dono) : TEdicaoDeCodigo(dono)
{
    setObjectName(QStringLiteral("EdicaoDeCodigoSQL"));
    setWindowTitle(QStringLiteral("SQL"));
    edtCodigo->setLanguage(ui::CodeEditor::Language::Sql);
    // Both queries name their parameter idPrgAgr, which lets AbrirRotina open them in one loop.
    // This one stays editable because Salvar writes the routine's source and status through it.
    qryPrgAgr.setSql(QStringLiteral("select * from PrgAgr where idPrgAgr = :idPrgAgr"));
    qryPrgAgrPar.setSql(QStringLiteral("select * from PrgAgrPar where fkPrgAgr = :idPrgAgr order by Tabela, idPrgAgrPar"));
    qryPrgAgrPar.setLockType(db::LockType::ReadOnly);
    dtsComando.setDataset(&qryComando);
    grdResultado->setDataSource(&dtsComando);
    // Kept as a replaceable function, so a caller can supply the name without a dialog.
    PedirNomeDoArquivo = [this] { return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como")); };
}

TEdicaoDeCodigoSQL::~TEdicaoDeCodigoSQL()
{
    // The dataset members are destroyed before the base class deletes the child widgets, so the
    // grid must let go of its source while that still exists.
    grdResultado->setDataSource(nullptr);
    dtsComando.setDataset(nullptr);
}

void TEdicaoDeCodigoSQL::AbrirRotina()
{
    for (db::Dataset *q : {&qryPrgAgr, &qryPrgAgrPar}) {
        // Closed first so that a repeated call reads the rows again with the current id.
        q->close();
        q->setConnection(&ModuloDados->Empresa);
        q->paramByName(QStringLiteral("idPrgAgr")).setValue(id_);
        q->open();
    }
    // Only the routine's own row is required; having no parameter rows is accepted.
    if (qryPrgAgr.isEmpty())
        throw EErro(QStringLiteral("Rotina com o número %1 não foi encontrada").arg(id_));
}

QString TEdicaoDeCodigoSQL::Script(const QString &texto)
{
    // An engine given to Iniciar is borrowed and must outlive the editor. Without one, an own
    // engine is made at first need and kept for later calls.
    TLibCamposAgregados *motor = motor_;
    if (!motor) {
        if (!motorProprio_)
            motorProprio_ = std::make_unique<TLibCamposAgregados>(nullptr);
        motor = motorProprio_.get();
    }
    QStringList nomes;
    const QString script = motor->ConstruirScript(&qryPrgAgr, &qryPrgAgrPar, texto, &nomes);
    edtCodigo->setCompletions(nomes);
    return script;
}

void TEdicaoDeCodigoSQL::Iniciar(const QString &texto, TLibCamposAgregados *motor)
{
    bool ok = false;
    // The text is either a routine id or a file name. "57" opens routine 57; "consulta.sql" and an
    // empty text do not parse and give -1. "0" parses but falls below the first id, so it is taken
    // as a file name.
    id_ = texto.trimmed().toInt(&ok);
    if (!ok)
        id_ = -1;
    motor_ = motor;
    qryComando.setConnection(&ModuloDados->Empresa);
    if (id_ <= 0) {
        // The name is kept even if the file cannot be opened, and the editor then starts empty;
        // Salvar will write to that name.
        NomeDoArquivo = texto;
        QFile arquivo(texto);
        if (!texto.isEmpty() && arquivo.open(QIODevice::ReadOnly))
            edtCodigo->setPlainText(QString::fromUtf8(arquivo.readAll()));
    } else {
        AbrirRotina();
        edtCodigo->setPlainText(Script(QString()));
    }
    TirarInstantaneo();
    AtualizarTitulo();
    pgcResultado->setTabVisible(pgcResultado->indexOf(tbsResultado), false);
    AtualizarStatus();
    edtCodigo->setFocus();
}

void TEdicaoDeCodigoSQL::AtualizarTitulo()
{
    QString titulo = QStringLiteral("SQL - ");
    if (id_ > 0) {
        titulo += QStringLiteral("Procedimento '") + qryPrgAgr.fieldByName(QStringLiteral("Nome")).asString() + u'\'';
        // These fields exist only after AbrirRotina, so for a routine the title must be set after
        // it. A blank table leaves the table part out.
        const QString tabela = qryPrgAgr.fieldByName(QStringLiteral("Tabela")).asString();
        if (!tabela.trimmed().isEmpty())
            titulo += QStringLiteral(" vinculado a tabela '") + tabela + u'\'';
    } else {
        titulo += u'[' + (NomeDoArquivo.isEmpty() ? QStringLiteral("<Sem nome>") : NomeDoArquivo) + u']';
    }
    setWindowTitle(titulo);
}

void TEdicaoDeCodigoSQL::Atualizar()
{
    if (id_ > 0) {
        AbrirRotina();
        // Asked before the text is replaced, since the rebuilt script may differ from the
        // snapshot. With nothing typed, the new script becomes the snapshot and is no change; with
        // changes, the old snapshot stays and closing still asks.
        const bool modificado = Modificado();
        edtCodigo->clearCompletions();
        edtCodigo->setPlainText(Script(edtCodigo->toPlainText()));
        if (!modificado)
            TirarInstantaneo();
    } else if (QFile arquivo(NomeDoArquivo); !NomeDoArquivo.isEmpty() && arquivo.open(QIODevice::ReadOnly)) {
        edtCodigo->setPlainText(QString::fromUtf8(arquivo.readAll()));
    }
    AtualizarTitulo();
}

bool TEdicaoDeCodigoSQL::Executar(bool validar)
{
    TAmpulheta ampulheta;
    LimparMensagens();
    // The previous result must be closed before the dataset is given another statement.
    qryComando.close();
    // Qt separates the lines of a selection with U+2029, not a line feed. They are turned back so
    // that the database sees real line ends, for example after a "--" comment.
    const QString selecionado = edtCodigo->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    try {
        // Without a routine the selection is run, or the whole text if nothing is selected. With a
        // routine, a selection is run alone only on a plain run; Salvar passes validar, so a
        // selection left on screen cannot stand in for the routine being saved.
        if (id_ <= 0 || (!selecionado.isEmpty() && !validar)) {
            const QString comando = selecionado.isEmpty() ? edtCodigo->toPlainText() : selecionado;
            qryComando.setSql(comando);
            // A statement that gives rows is shown; any other is run.
            const QString inicio = comando.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toLower();
            // The first word decides, in any case: "SELECT" followed by a line break is opened as
            // a query, while "update" goes to execSQL.
            if (inicio == u"select" || inicio == u"with") {
                qryComando.open();
                // A query without rows leaves the result page hidden and reports plain success,
                // like a statement that returns none.
                pgcResultado->setTabVisible(pgcResultado->indexOf(tbsResultado), !qryComando.isEmpty());
                if (qryComando.isEmpty()) {
                    edtMsg->appendPlainText(QStringLiteral("Comando executado com sucesso"));
                } else {
                    grdResultado->show();
                    pgcResultado->setCurrentWidget(tbsResultado);
                    edtMsg->appendPlainText(QString::number(qryComando.recordCount()) + QStringLiteral(" linhas lidas"));
                }
            } else {
                qryComando.execSQL();
                pgcResultado->setTabVisible(pgcResultado->indexOf(tbsResultado), false);
                edtMsg->appendPlainText(QStringLiteral("Comando executado com sucesso"));
            }
        } else {
            // The object is made again from the whole text, or the one there stays.
            const QString nome = qryPrgAgr.fieldByName(QStringLiteral("Nome")).asString();
            const QString tipo = qryPrgAgr.fieldByName(QStringLiteral("Tipo")).asString();
            edtCodigo->clearCompletions();
            const QString script = Script(edtCodigo->toPlainText());
            // The rebuilt script goes back on screen, so the text Salvar then stores is the one
            // that was tried.
            edtCodigo->setPlainText(script);
            TLibCamposAgregados::RecriarObjetoDaRotina(nome, tipo, script, *qryPrgAgr.connection());
            pgcResultado->setTabVisible(pgcResultado->indexOf(tbsResultado), false);
            edtMsg->appendPlainText(QStringLiteral("Comando executado com sucesso"));
        }
    } catch (const EAbort &) {
        // Caught ahead of the general handler so that an abort reaches the window's error boundary
        // and is not shown as a failed command.
        throw;
    } catch (const std::exception &e) {
        // The error goes to the message page and becomes a false result, not an exception. Salvar
        // depends on that to store a routine that failed.
        edtMsg->appendPlainText(MensagemDaExcecao(e));
        QPalette p = edtMsg->palette();
        p.setColor(QPalette::Text, Qt::red);
        edtMsg->setPalette(p);
        pgcResultado->setTabVisible(pgcResultado->indexOf(tbsResultado), false);
        pgcResultado->setCurrentWidget(tbsMensagens);
        return false;
    }
    return true;
}

void TEdicaoDeCodigoSQL::Salvar()
{
    TAmpulheta ampulheta;
    if (id_ > 0) {
        // Runs before the text is read, because it rewrites the editor with the rebuilt script. A
        // failure does not stop the save: the source is stored as Inativo, so unfinished work is
        // kept. Only an abort leaves the row untouched.
        const bool validado = Executar(true);
        qryPrgAgr.edit();
        qryPrgAgr.fieldByName(QStringLiteral("Fonte")).setValue(edtCodigo->toPlainText());
        qryPrgAgr.fieldByName(QStringLiteral("Status")).setValue(validado ? QStringLiteral("Ativo") : QStringLiteral("Inativo"));
        qryPrgAgr.post();
        TirarInstantaneo();
        // Sent after the row is posted and the snapshot taken, so a listener that reads the
        // routine finds the new source.
        emit RotinaSalva(id_);
        return;
    }
    if (NomeDoArquivo.isEmpty()) {
        const QString nome = PedirNomeDoArquivo ? PedirNomeDoArquivo() : QString();
        // A cancelled dialog gives an empty name. Returning without a snapshot leaves the text
        // modified, which is how closeEvent knows to stay open.
        if (nome.isEmpty())
            return;
        NomeDoArquivo = nome;
    }
    QFile arquivo(NomeDoArquivo);
    // Throws before the snapshot is taken, so a file that cannot be opened leaves the text marked
    // as modified.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo '%1': %2").arg(NomeDoArquivo, arquivo.errorString()));
    arquivo.write(edtCodigo->toPlainText().toUtf8());
    TirarInstantaneo();
    AtualizarTitulo();
}

namespace {
// SQL typed by hand reaches the company database: an administrator's tool.
void VerificarAdministrador()
{
    // With no data module there is no operator to check, and access is refused as well.
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode usar o editor SQL"));
}
}

TEdicaoDeCodigoSQL *ObterEdicaoDeCodigoSQLAberta(QObject *dono, int idPrgAgr)
{
    TEdicaoDeCodigoSQL *e = Procurar<TEdicaoDeCodigoSQL>(dono, [idPrgAgr](TEdicaoDeCodigoSQL *e) { return e->IdPrgAgr() == idPrgAgr; });
    // Finding the editor also reloads it from the database, so this can throw when the routine no
    // longer exists.
    if (e)
        e->Atualizar();
    return e;
}

TEdicaoDeCodigoSQL *AbrirEdicaoDeCodigoSQL(QObject *dono, int idPrgAgr, TLibCamposAgregados *motor)
{
    // Checked before looking for an open editor, so even a window already there is not brought
    // forward for other users.
    VerificarAdministrador();
    if (TEdicaoDeCodigoSQL *aberta = ObterEdicaoDeCodigoSQLAberta(dono, idPrgAgr)) {
        MostrarForm(aberta);
        return aberta;
    }
    auto *editor = new TEdicaoDeCodigoSQL(dono);
    try {
        // The id travels as text because Iniciar tells a routine from a file by parsing it.
        editor->Iniciar(QString::number(idPrgAgr), motor);
    } catch (...) {
        delete editor;
        throw;
    }
    MostrarForm(editor);
    return editor;
}

TEdicaoDeCodigoSQL *AbrirEditorSQLAvulso(const QString &texto)
{
    VerificarAdministrador();
    // Owned by the application and not by a form, so it outlives the screen that opened it. Each
    // call makes a new window; none is looked for.
    auto *editor = new TEdicaoDeCodigoSQL(qApp);
    try {
        editor->Iniciar(texto, nullptr);
    } catch (...) {
        delete editor;
        throw;
    }
    MostrarForm(editor);
    return editor;
}

void FecharEdicaoDeCodigoSQL(QObject *dono, int idPrgAgr)
{
    // Searches directly instead of through ObterEdicaoDeCodigoSQLAberta, which would reload the
    // routine and could throw just before the window is deleted.
    delete Procurar<TEdicaoDeCodigoSQL>(dono, [idPrgAgr](TEdicaoDeCodigoSQL *e) { return e->IdPrgAgr() == idPrgAgr; });
}

void RegistrarEdicaoDeCodigo()
{
    // Registers the opener as a callback. The event arrives as a reference, so the null check in
    // ExecutarEdicaoDeCodigoPascal is not met on this path.
    DefinirEditorDeCodigoPascal([](TCompiladorPascal &host, const TEvento &evento) { ExecutarEdicaoDeCodigoPascal(host, &evento); });
}
