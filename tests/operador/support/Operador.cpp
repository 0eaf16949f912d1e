/*
 * Drives the program's Qt windows as an operator would, with synthetic mouse and keyboard events,
 * and gives the test suites a fixture that prepares a server folder, opens the main window and
 * logs in. Modal windows block the click that opened them, so their answers are queued beforehand
 * in Respostas, whose timer keeps running inside the nested event loops and gives one queued
 * answer to each new modal window. The free functions find controls by their visible text, bring
 * their window to the front and send events to whatever has the focus. Failures are recorded as
 * Google Test failures listing what was on screen. The fixture's order matters: SetUp copies the
 * server folder, Iniciar creates the main window, a login follows, and TearDown reports answers
 * that were never used.
 */
#include "operador/Operador.h"

#include "app/RegistrarPrograma.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Paths.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/Application.h"
#include "support/BancoCopiado.h"
#include "support/PrimeiroValor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {

// With TESSELA_ITENS_DAS_ROTAS naming a file, every menu item a road reaches is added to it,
// with the system it was reached in: what the road's ordinary operator is then given.
void AnotarItemDaRota(const QString &sistema, const QString &item)
{
    // Nothing is noted unless the variable is set, a test is running and the logged-in operator is
    // "comum". Lines are appended, so the runs of many tests gather in one file; the form
    // "Suite.Teste SISTEMA Item" is the one ItensDaRota reads back.
    const QString arquivo = qEnvironmentVariable("TESSELA_ITENS_DAS_ROTAS");
    const ::testing::TestInfo *teste = ::testing::UnitTest::GetInstance()->current_test_info();
    if (arquivo.isEmpty() || item.isEmpty() || !teste || TMenuPrincipalBase::ItemSempreLiberado(item) || !ModuloDados
        || ModuloDados->ObterNomeOperador().compare(QLatin1String("comum"), Qt::CaseInsensitive) != 0)
        return;
    QFile f(arquivo);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(QStringLiteral("%1.%2 %3 %4\n")
                    .arg(QString::fromUtf8(teste->test_suite_name()), QString::fromUtf8(teste->name()), sistema, item)
                    .toUtf8());
}

}

namespace operador {

// Gives a caption as the operator reads it. A doubled "&&" is parked as \x01 while the single
// marks are removed, then comes back as one "&": "&Sair" gives "Sair" and "P&&D" gives "P&D".
QString SemAtalho(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    texto.replace(u'\x01', u'&');
    return texto;
}

// Runs the event loop until the condition holds or ms has passed. The condition is tested before
// the clock, so one that already holds returns true at once, even with ms at 0, and without
// processing an event. While an event handler runs a nested loop, neither the condition nor the
// limit is looked at until it returns.
bool Esperar(const std::function<bool()> &condicao, int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

namespace {

// Takes a snapshot of the window's title, text and buttons. It is copied into strings because the
// window may be gone by the time the text is reported.
Modal Descrever(QWidget *janela)
{
    Modal m;
    m.titulo = janela->windowTitle();
    if (auto *caixa = qobject_cast<QMessageBox *>(janela)) {
        m.texto = caixa->text();
        if (!caixa->informativeText().isEmpty())
            m.texto += u'\n' + caixa->informativeText();
    } else {
        // The program's own boxes (the error dialog) show their text in labels.
        QStringList textos;
        // Hidden labels and labels that hold a picture are left out, so the text is just what can
        // be read on the window.
        for (QLabel *l : janela->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty() && l->pixmap().isNull())
                textos << l->text();
        m.texto = textos.join(u'\n');
    }
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->isVisible() && !b->text().isEmpty())
            m.botoes << SemAtalho(b->text());
    return m;
}

// Caption of a button without its shortcut mark; any other widget gives an empty string.
QString Legenda(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return SemAtalho(b->text()).trimmed();
    return {};
}

}

Respostas::Respostas()
{
    // The timer also fires inside the event loop of a dialog's exec(), which is what lets an
    // answer run while the click that opened the dialog has not yet returned.
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Verificar(); });
    timer_.start();
}

Respostas::~Respostas() { timer_.stop(); }

// Adds a step to the end of the queue. Steps are matched to windows purely by order of appearance,
// so they must be queued in the order the windows will come, and before the click that opens the
// first of them.
void Respostas::Quando(std::function<void(QWidget *)> acao, QString descricao)
{
    fila_.push_back({std::move(acao), std::move(descricao)});
}

// Queues an answer for a message box: trecho need only be part of its text. A different text is
// recorded as a failure but the button is still clicked, so the box does not stay open and hold
// the test.
void Respostas::Mensagem(const QString &trecho, const QString &botao)
{
    Quando(
        [trecho, botao](QWidget *janela) {
            // The text is read when the window appears, not when the step is queued; trecho and
            // botao are captured by value because the caller's strings may no longer exist by
            // then.
            const Modal m = Descrever(janela);
            EXPECT_TRUE(m.texto.contains(trecho)) << "esperava \"" << trecho.toStdString() << "\", veio \""
                                                  << m.texto.toStdString() << "\"";
            Clicar(janela, botao);
        },
        QStringLiteral("mensagem \"%1\"").arg(trecho));
}

// Waits up to ms for the queued steps to be taken, then turns the ones left into failures and
// drops them, so they cannot answer a window of a later step. With an empty queue it returns at
// once.
void Respostas::Concluir(int ms)
{
    Esperar([this] { return fila_.empty(); }, ms);
    for (const Passo &p : fila_)
        ADD_FAILURE() << "não apareceu a janela esperada: " << p.descricao.toStdString();
    fila_.clear();
}

// Texts of the modal windows seen so far, in the order they appeared, unexpected ones included.
// Windows without text are skipped, so positions here may differ from those in mostrados_.
QStringList Respostas::TextosMostrados() const
{
    QStringList textos;
    for (const Modal &m : mostrados_)
        if (!m.texto.isEmpty())
            textos << m.texto;
    return textos;
}

// One tick of the watch over modal windows. The window on top is in one of three states: being
// answered, already answered and still open, or new. A new one takes the first step of the queue,
// or counts as unexpected if the queue is empty.
void Respostas::Verificar()
{
    // Windows that were closed or hidden are forgotten, so a dialog object shown a second time
    // counts as new and takes a step of its own.
    std::erase_if(atendidos_, [](const QPointer<QWidget> &w) { return !w || !w->isVisible(); });
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        // The clock measures how long an answered window stays on top without a break; with no
        // modal window in sight it starts over.
        parada_.invalidate();
        return;
    }
    // Titles listed in deixados_ are left to the test itself: they take no step and do not count
    // as unexpected.
    if (deixados_.contains(modal->windowTitle()))
        return;
    for (const QPointer<QWidget> &w : atendidos_)
        if (w == modal) {
            // Its answer is still running (a grid typed into, a nested box being looked at).
            if (std::find(emCurso_.begin(), emCurso_.end(), modal) != emCurso_.end()) {
                // An answer may take long on its own account, so the time it runs is not counted
                // against its window.
                parada_.invalidate();
                return;
            }
            // An answered window still open long after its answer (a step that failed half-way)
            // would hold the test for ever: it fails and is closed. The limit leaves room for a long
            // step under the sanitizers, which run several times slower.
            if (!parada_.isValid())
                parada_.start();
            else if (parada_.elapsed() > 120000) {
                ADD_FAILURE() << "a janela \"" << modal->windowTitle().toStdString() << "\" ficou aberta depois de respondida";
                parada_.invalidate();
                modal->close();
            }
            return;
        }
    parada_.invalidate();
    // Marked as attended before the answer runs: the ticks that come during the answer would
    // otherwise see the same window as new and spend the next step on it.
    atendidos_.push_back(modal);
    mostrados_.push_back(Descrever(modal));
    // With the variable set, each new window is traced to stderr, which shows the real order of
    // the windows when the queue and the screen disagree.
    if (qEnvironmentVariableIsSet("TESSELA_OPERADOR_LOG"))
        fprintf(stderr, "modal: \"%s\" %s [%s]\n", qPrintable(mostrados_.back().titulo), qPrintable(mostrados_.back().texto),
                qPrintable(mostrados_.back().botoes.join(u'|')));
    if (fila_.empty()) {
        // A window that keeps coming back (a refusal shown again as each box takes the focus)
        // would nest without end: the run stops instead of hanging.
        if (++inesperados_ > 20) {
            // The count adds up over the life of this object: the first 20 unexpected windows are
            // recorded as failures and closed, the 21st ends the process with code 1. _Exit runs
            // no destructors, so no nested window loop has to unwind first.
            fprintf(stderr, "janelas modais inesperadas sem fim; a última: %s\n", qPrintable(mostrados_.back().texto));
            std::_Exit(1);
        }
        const Modal &m = mostrados_.back();
        ADD_FAILURE() << "janela modal inesperada: \"" << m.titulo.toStdString() << "\" " << m.texto.toStdString()
                      << " [" << m.botoes.join(u'|').toStdString() << "]";
        // Escape comes first, as the operator would dismiss the window; close() is for one that
        // does not react to the key.
        QTest::keyClick(modal, Qt::Key_Escape);
        if (modal && modal->isVisible())
            modal->close();
        return;
    }
    // The step leaves the queue before it runs, so a second window opened by this answer finds the
    // following step at the front. Holding it in a local also keeps its captured values alive
    // while the queue changes.
    Passo passo = std::move(fila_.front());
    fila_.erase(fila_.begin());
    // The answers type into whatever has the focus, so the window is made active and its pending
    // events are run before the answer starts.
    modal->activateWindow();
    QApplication::setActiveWindow(modal);
    QCoreApplication::processEvents();
    // A timer is not run again from inside its own slot: while the answer runs, a timer of its
    // own watches for the boxes the answer brings up, so an error box shown half-way is
    // answered or failed instead of holding the test.
    QTimer vigia;
    vigia.setInterval(15);
    QObject::connect(&vigia, &QTimer::timeout, this, [this] { Verificar(); });
    vigia.start();
    // The answer normally closes the window and may lead to its deletion. A QPointer becomes null
    // in that case, so the clean-up after the answer can compare it without touching a dead
    // widget.
    const QPointer<QWidget> respondida(modal);
    emCurso_.push_back(respondida);
    passo.acao(modal);
    std::erase_if(emCurso_, [&](const QPointer<QWidget> &w) { return !w || w == respondida; });
}

// Window that would receive the operator's input now: an open popup comes before a modal window,
// and that before the ordinary active window. Null if there is none.
QWidget *JanelaAtiva()
{
    if (QWidget *p = QApplication::activePopupWidget())
        return p;
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    return QApplication::activeWindow();
}

// Widget that should receive keys. If the application reports no focus, the active window's own
// remembered focus widget is used, then the window itself; null is returned just when there is no
// window either.
QWidget *Foco()
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco) {
        if (QWidget *janela = JanelaAtiva())
            foco = janela->focusWidget() ? janela->focusWidget() : janela;
    }
    return foco;
}

// Brings the control's window to the front, so that keys sent afterwards go there. Nothing is done
// for null or for a window already active. The wait is at most one second and its result is not
// checked, so a slow activation does not fail the test by itself.
void Ativar(QWidget *w)
{
    if (!w)
        return;
    QWidget *topo = w->window();
    if (QApplication::activeWindow() == topo)
        return;
    // What the window manager does when the operator clicks a window or closes a dialog over it.
    topo->activateWindow();
    QApplication::setActiveWindow(topo);
    QTest::qWaitForWindowActive(topo, 1000);
}

// Types the text one key at a time into the focused control. The ASSERT macros here and in the
// other helpers leave just the helper: the failure is recorded but the calling test goes on unless
// it checks for it.
void Digitar(const QString &texto)
{
    QWidget *foco = Foco();
    ASSERT_NE(foco, nullptr) << "nenhum controle com o foco para \"" << texto.toStdString() << "\"";
    for (const QChar c : texto) {
        // The focus is read again for each character because a key can move it: the first one
        // typed on a grid cell may open an editor, which must get the rest.
        QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : foco;
        // Plain ASCII has a key of its own. Others need their text sent along with the key: for
        // "ç" (U+00E7) the key is the capital's code, 0xC7, which is Qt::Key_Ccedilla, and the
        // text stays "ç".
        if (c.unicode() < 0x7f) {
            QTest::keyClick(alvo, char(c.unicode()));
            continue;
        }
        // Accented letters arrive as a dead key's composed text does: one key with its text.
        QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Presses and releases one key, with its modifiers, on the widget Foco finds.
void Tecla(int tecla, Qt::KeyboardModifiers modificadores)
{
    QWidget *foco = Foco();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key(tecla), modificadores);
}

// Replaces the contents of the focused control: select all, delete, type. An empty text just
// clears it. The focus does not leave the control, so whatever runs on leaving it has not run yet.
void DigitarSobre(const QString &texto)
{
    Tecla(Qt::Key_A, Qt::ControlModifier);
    Tecla(Qt::Key_Delete);
    Digitar(texto);
}

// Finds a visible, enabled button by its text, ignoring case and shortcut marks. Captions are
// searched over the whole window before tooltips, so a caption wins over another button's tooltip.
// A disabled button gives null, the same as a missing one.
QAbstractButton *Botao(QWidget *janela, const QString &texto)
{
    if (!janela)
        return nullptr;
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && Legenda(b).compare(texto, Qt::CaseInsensitive) == 0)
            return b;
    // Tool buttons of a bar show their action's text as their caption.
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && SemAtalho(b->toolTip()).compare(texto, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// Clicks a button by its text. If the click opens a modal window, this does not return until that
// window closes, so its answer must be queued first.
void Clicar(QWidget *janela, const QString &texto)
{
    QAbstractButton *b = Botao(janela, texto);
    if (!b) {
        // The failure lists the visible buttons and marks the disabled ones, which tells a wrong
        // caption from a button that is merely off.
        QStringList ha;
        if (janela)
            for (QAbstractButton *x : janela->findChildren<QAbstractButton *>())
                if (x->isVisible())
                    ha << Legenda(x) + (x->isEnabled() ? QString() : QStringLiteral(" (desabilitado)"));
        ADD_FAILURE() << "botão \"" << texto.toStdString() << "\" não está em \""
                      << (janela ? janela->windowTitle().toStdString() : std::string("(nenhuma)")) << "\": "
                      << ha.join(QStringLiteral(", ")).toStdString();
        return;
    }
    Ativar(b);
    // A check or radio box laid out wider than its caption takes the click only on its
    // indicator and caption, not on the blank beyond them.
    const bool caixa = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
    // For example, a check box 200 wide and 20 high is clicked at (6, 10), on its indicator, while
    // its centre (100, 10) could be blank. The min keeps the point inside a box narrower than 12.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, caixa ? QPoint(std::min(6, b->width() / 2), b->height() / 2) : b->rect().center());
}

// Clicks a control where the operator would click to start typing, and makes sure it ends with the
// focus. Composite controls are clicked on the inner part that takes the text.
void ClicarEm(QWidget *controle)
{
    ASSERT_NE(controle, nullptr);
    QWidget *alvo = controle;
    // The click goes to the text part of an editable combo: one on the combo itself could drop its
    // list down instead of placing the cursor. A combo that is not editable is clicked directly.
    if (auto *combo = qobject_cast<QComboBox *>(controle); combo && combo->isEditable() && combo->lineEdit())
        alvo = combo->lineEdit();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(controle))
        alvo = spin->findChild<QLineEdit *>() ? static_cast<QWidget *>(spin->findChild<QLineEdit *>()) : spin;
    // Item views receive the mouse on their viewport, not on the frame. The point (8, 6) is near
    // the top left corner, so it falls on the first cell in view if there is one.
    if (auto *grade = qobject_cast<QAbstractItemView *>(controle)) {
        Ativar(grade);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 6));
        if (QApplication::focusWidget() != grade)
            grade->setFocus(Qt::MouseFocusReason);
        return;
    }
    Ativar(alvo);
    QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, QPoint(4, alvo->height() / 2));
    // A click does not give the focus to a control whose policy is keyboard only, so it is set by
    // hand, except where the control refuses focus altogether.
    if (QApplication::focusWidget() != alvo && alvo->focusPolicy() != Qt::NoFocus)
        alvo->setFocus(Qt::MouseFocusReason);
}

namespace {

// The kinds of control that can hold a value and so can belong to a label; Campo passes over the
// rest, such as frames and buttons.
bool Editavel(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w) || w->inherits("QAbstractItemView");
}

}

// Finds the control a label names. The first visible label with that text decides: its buddy is
// returned if visible, otherwise the nearest editable control to its right or below. Null if there
// is no such label or no control in reach.
QWidget *Campo(QWidget *janela, const QString &rotulo)
{
    if (!janela)
        return nullptr;
    QLabel *achado = nullptr;
    for (QLabel *l : janela->findChildren<QLabel *>()) {
        if (!l->isVisible())
            continue;
        // One final colon is dropped from the label before comparing, so rotulo is given without
        // it.
        QString t = SemAtalho(l->text()).trimmed();
        // "Data inicial :" is found as "Data inicial"
        if (t.endsWith(u':'))
            t = t.chopped(1).trimmed();
        if (t.compare(rotulo, Qt::CaseInsensitive) == 0) {
            achado = l;
            break;
        }
    }
    if (!achado)
        return nullptr;
    if (achado->buddy() && achado->buddy()->isVisible())
        return achado->buddy();
    // The control nearest to the label, to its right on the same line or just below it.
    const QPoint origem = achado->mapTo(janela, QPoint(0, 0));
    // Label and controls are mapped to the window's coordinates, since they may sit in different
    // containers and their own positions would not compare.
    const QRect r(origem, achado->size());
    QWidget *melhor = nullptr;
    int menor = INT_MAX;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisible() || !Editavel(w))
            continue;
        // The line edit inside a combo or a spin box is skipped so that the outer control is
        // returned, which is what ClicarEm knows how to handle.
        if (qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit *>(w) && qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        const QRect c(w->mapTo(janela, QPoint(0, 0)), w->size());
        int d = INT_MAX;
        // A control to the right costs its gap; one below costs twice its gap plus one, so the
        // same line is preferred at equal distance. With a field 10 to the right and another 4
        // below, the costs are 10 and 9 and the lower one wins; at 5 below it costs 11 and loses.
        // A control in neither place keeps INT_MAX and is never chosen.
        if (c.left() >= r.right() - 2 && std::abs(c.center().y() - r.center().y()) <= std::max(8, c.height() / 2))
            d = c.left() - r.right();
        else if (c.top() >= r.bottom() - 2 && std::abs(c.left() - r.left()) <= 24)
            d = (c.top() - r.bottom()) * 2 + 1;
        if (d >= 0 && d < menor) {
            menor = d;
            melhor = w;
        }
    }
    return melhor;
}

// Texts of the visible labels, used to tell in a failure what could have been asked for. A null
// window gives an empty list.
QStringList Rotulos(QWidget *janela)
{
    QStringList r;
    if (janela)
        for (QLabel *l : janela->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                r << SemAtalho(l->text()).trimmed();
    return r;
}

// Finds the field by its label, clicks it and replaces its text. The field keeps the focus, so a
// check made on leaving it waits for a Tab or for the next click elsewhere.
void Preencher(QWidget *janela, const QString &rotulo, const QString &texto)
{
    QWidget *campo = Campo(janela, rotulo);
    ASSERT_NE(campo, nullptr) << "campo \"" << rotulo.toStdString() << "\" não está em \""
                              << (janela ? janela->windowTitle().toStdString() : std::string()) << "\"; rótulos: "
                              << Rotulos(janela).join(QStringLiteral(" | ")).toStdString();
    ClicarEm(campo);
    DigitarSobre(texto);
}

// Returns the visible item view at a zero-based position. Headers are item views too and are
// excluded. The counter is lowered in the last term of the condition, so views rejected by the
// earlier terms do not use up a position.
QAbstractItemView *Grade(QWidget *janela, int indice)
{
    if (!janela)
        return nullptr;
    for (QAbstractItemView *g : janela->findChildren<QAbstractItemView *>())
        if (g->isVisible() && g->model() && !qobject_cast<QHeaderView *>(g) && indice-- == 0)
            return g;
    return nullptr;
}

namespace {

// Model column with that title, or -1. The comparison ignores case, shortcut marks and outer
// blanks, and the first match wins. The model is searched rather than the view, so a hidden column
// is found as well.
int ColunaDaGrade(QAbstractItemView *grade, const QString &coluna)
{
    QAbstractItemModel *m = grade->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (SemAtalho(m->headerData(c, Qt::Horizontal).toString()).trimmed().compare(coluna, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The titles exactly as the model gives them, for the failure messages.
QString Cabecalhos(QAbstractItemView *grade)
{
    QStringList r;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        r << grade->model()->headerData(c, Qt::Horizontal).toString();
    return r.join(QStringLiteral(" | "));
}

}

// Clicks a cell given by its row in the model and its column title. It scrolls first because
// visualRect gives a position relative to the viewport, and a cell out of view would put the click
// outside it.
void ClicarNaCelula(QAbstractItemView *grade, int linha, const QString &coluna)
{
    ASSERT_NE(grade, nullptr);
    const int c = ColunaDaGrade(grade, coluna);
    ASSERT_GE(c, 0) << "coluna \"" << coluna.toStdString() << "\" não está na grade: " << Cabecalhos(grade).toStdString();
    const QModelIndex i = grade->model()->index(linha, c);
    ASSERT_TRUE(i.isValid()) << "a grade tem " << grade->model()->rowCount() << " linhas";
    grade->scrollTo(i);
    Ativar(grade);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, grade->visualRect(i).center());
}

// Fills one value in the filter dialog and confirms it. Column 0 of the matrix holds the field
// names and column 1 the values; unlike the captions elsewhere, the name must match in case too.
// OK is clicked whether or not a row matched.
void FiltrarPor(QWidget *dialogo, const QString &campo, const QString &valor)
{
    auto *matriz = dialogo->findChild<QTableWidget *>(QStringLiteral("mtzFiltro"));
    ASSERT_NE(matriz, nullptr);
    for (int i = 0; i < matriz->rowCount(); ++i)
        if (matriz->item(i, 0) && matriz->item(i, 0)->text() == campo) {
            // the dialog opens on the first value: typing there opens its editor, a click only
            // selects it again
            if (matriz->currentRow() != i || matriz->currentColumn() != 1)
                QTest::mouseClick(matriz->viewport(), Qt::LeftButton, Qt::NoModifier, matriz->visualRect(matriz->model()->index(i, 1)).center());
            Digitar(valor);
            // Tab ends the cell's editor, so the value is in the matrix before OK is clicked.
            Tecla(Qt::Key_Tab);
        }
    Clicar(dialogo, QStringLiteral("OK"));
}

// Clicks a column's title, which needs a QTableView because the header is reached through it.
void ClicarNoTitulo(QAbstractItemView *grade, const QString &coluna)
{
    auto *tabela = qobject_cast<QTableView *>(grade);
    ASSERT_NE(tabela, nullptr);
    const int c = ColunaDaGrade(grade, coluna);
    ASSERT_GE(c, 0) << "coluna \"" << coluna.toStdString() << "\" não está na grade: " << Cabecalhos(grade).toStdString();
    // Scrolling goes through a cell, as the header has no scroll of its own to ask for; with no
    // rows there is no cell to scroll to, and the title is clicked where it stands.
    if (grade->model()->rowCount() > 0)
        grade->scrollTo(grade->model()->index(0, c));
    QHeaderView *titulos = tabela->horizontalHeader();
    QApplication::processEvents();
    Ativar(grade);
    // The section's position already takes the horizontal scroll into account: a section starting
    // at 120 and 80 wide is clicked at x = 160.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(titulos->sectionViewportPosition(c) + titulos->sectionSize(c) / 2, titulos->height() / 2));
}

// Background colour of a column's title. A missing column and a title without a colour both give
// an invalid QColor, so a test that needs to tell them apart must check the column separately.
QColor CorDoTitulo(QAbstractItemView *grade, const QString &coluna)
{
    const int c = ColunaDaGrade(grade, coluna);
    const QVariant v = c < 0 ? QVariant() : grade->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

// Types into a date box found by its object name, not by a label. Home and two Shift+Right select
// the first two characters, so typing replaces the date from its start; Tab then leaves the box,
// which ends the edit.
void DigitarData(QWidget *janela, const QString &nome, const QString &texto)
{
    auto *campo = janela->findChild<QDateEdit *>(nome);
    ASSERT_NE(campo, nullptr) << nome.toStdString();
    ClicarEm(campo);
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Right, Qt::ShiftModifier);
    Tecla(Qt::Key_Right, Qt::ShiftModifier);
    Digitar(texto);
    Tecla(Qt::Key_Tab);
}

// Waits for a visible report preview that already has pages, since the window can be on screen
// before its report is ready. On timeout it returns null without recording a failure, so the
// caller must check.
TVisualizacaoDeRelatorio *PreviaMostrada(int ms)
{
    TVisualizacaoDeRelatorio *previa = nullptr;
    Esperar(
        [&] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                    previa = v;
            return previa != nullptr;
        },
        ms);
    return previa;
}

// Clicks a row's expansion button in the vertical header. The header must be visible, and the row
// must exist.
void ClicarNoExpansor(QAbstractItemView *grade, int linha)
{
    auto *tabela = qobject_cast<QTableView *>(grade);
    ASSERT_NE(tabela, nullptr);
    ASSERT_LT(linha, grade->model()->rowCount());
    QHeaderView *cabecalho = tabela->verticalHeader();
    ASSERT_TRUE(cabecalho->isVisible()) << "a grade não tem botões de expansão";
    tabela->scrollTo(grade->model()->index(linha, 0));
    Ativar(grade);
    // The point is half a default row below the row's top, whatever the row's present height: with
    // a default of 20 and a row grown to 120 it is 10 down, not 60, so the same spot serves to
    // open and to close.
    const QPoint ponto(cabecalho->width() / 2, cabecalho->sectionViewportPosition(linha) + cabecalho->defaultSectionSize() / 2);
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
}

// Text of a PDF through the external pdftotext, whose final "-" sends the result to standard
// output and whose -layout keeps the columns in place. If the tool does not start or does not
// finish in the default wait, the result is empty.
QString TextoDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    return p.waitForFinished() ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Text the grid shows in a cell. A missing column gives an empty string, the same as an empty
// cell.
QString TextoDaCelula(QAbstractItemView *grade, int linha, const QString &coluna)
{
    const int c = ColunaDaGrade(grade, coluna);
    if (c < 0)
        return {};
    return grade->model()->index(linha, c).data(Qt::DisplayRole).toString();
}

// True just for a fully checked cell; a partial check or a missing column gives false.
bool CelulaMarcada(QAbstractItemView *grade, int linha, const QString &coluna)
{
    const int c = ColunaDaGrade(grade, coluna);
    return c >= 0 && grade->model()->index(linha, c).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Adds a row with Insert and types the values from the given column on. The Tab after each value
// ends its editor and moves on, so valores must follow the order in which Tab visits the cells.
void NovaLinha(QAbstractItemView *grade, const QString &coluna, const QStringList &valores)
{
    ASSERT_NE(grade, nullptr);
    ClicarEm(grade);
    Tecla(Qt::Key_Insert);
    ASSERT_TRUE(grade->currentIndex().isValid());
    // Insert is expected to leave the new row current, so its number is read from there instead of
    // being assumed to be the last.
    ClicarNaCelula(grade, grade->currentIndex().row(), coluna);
    for (const QString &v : valores) {
        Digitar(v);
        Tecla(Qt::Key_Tab);
    }
}

// Clicks a tab by its text in the first visible tab bar that has it enabled. A disabled tab is
// passed over but still listed in the failure, with the tabs of the other visible bars.
void Aba(QWidget *janela, const QString &texto)
{
    ASSERT_NE(janela, nullptr);
    QStringList ha;
    for (QTabBar *barra : janela->findChildren<QTabBar *>()) {
        if (!barra->isVisible())
            continue;
        for (int i = 0; i < barra->count(); ++i) {
            ha << SemAtalho(barra->tabText(i));
            if (SemAtalho(barra->tabText(i)).trimmed().compare(texto, Qt::CaseInsensitive) != 0 || !barra->isTabEnabled(i))
                continue;
            Ativar(barra);
            QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
            return;
        }
    }
    ADD_FAILURE() << "aba \"" << texto.toStdString() << "\" não está em \"" << janela->windowTitle().toStdString()
                  << "\": " << ha.join(QStringLiteral(", ")).toStdString();
}

// Walks a list or tree one level at a time, clicking each entry of the path with the mouse. An
// empty path does nothing.
void ClicarNoItem(QAbstractItemView *vista, const QStringList &caminho)
{
    ASSERT_NE(vista, nullptr);
    QAbstractItemModel *m = vista->model();
    ASSERT_NE(m, nullptr);
    QModelIndex pai = vista->rootIndex();
    for (int nivel = 0; nivel < caminho.size(); ++nivel) {
        const QString &procurado = caminho[nivel];
        QModelIndex achado;
        QStringList ha;
        for (int r = 0; r < m->rowCount(pai) && !achado.isValid(); ++r) {
            const QModelIndex i = m->index(r, 0, pai);
            const QString legenda = SemAtalho(i.data(Qt::DisplayRole).toString()).trimmed();
            ha << legenda;
            // An entry is found by its whole caption or by the part before " - ": both "12" and
            // "12 - Papel" find "12 - Papel". The first match in row order is taken.
            if (legenda.compare(procurado, Qt::CaseInsensitive) == 0
                || legenda.section(QStringLiteral(" - "), 0, 0).trimmed().compare(procurado, Qt::CaseInsensitive) == 0)
                achado = i;
        }
        ASSERT_TRUE(achado.isValid()) << "\"" << procurado.toStdString() << "\" não está na lista: "
                                      << ha.join(QStringLiteral(", ")).toStdString();
        vista->scrollTo(achado);
        Ativar(vista);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, vista->visualRect(achado).center());
        // A click can be refused, or land elsewhere. Checking the current entry also matters for
        // the next step, as the Right key acts on the current entry.
        ASSERT_EQ(vista->currentIndex(), achado) << procurado.toStdString();
        if (nivel + 1 < caminho.size()) {
            auto *arvore = qobject_cast<QTreeView *>(vista);
            // Just the levels above the last are opened, and one already open is left alone,
            // because there the Right key would move to a child instead.
            if (arvore && !arvore->isExpanded(achado)) {
                QTest::keyClick(vista, Qt::Key_Right);
                ASSERT_TRUE(Esperar([&] { return arvore->isExpanded(achado); }, 2000)) << "não abriu " << procurado.toStdString();
            }
        }
        pai = achado;
    }
}

namespace {

// Finds a visible action by its caption. Disabled ones are returned too, so that callers can
// report "disabled" and "missing" differently.
QAction *AcaoPorTexto(const QList<QAction *> &acoes, const QString &texto)
{
    for (QAction *a : acoes) {
        // A caption may carry its shortcut after a tab or a run of blanks ("&Sair      Alt+F4").
        static const QRegularExpression atalho(QStringLiteral("\\s{2,}\\S+$"));
        // "&Sair\tAlt+F4" is cut at the tab; "&Sair      Alt+F4" loses its last word because two
        // or more blanks come before it. "Nova linha", with a single blank, stays whole.
        QString legenda = SemAtalho(a->text()).section(u'\t', 0, 0);
        legenda.remove(atalho);
        if (a->isVisible() && legenda.trimmed().compare(texto, Qt::CaseInsensitive) == 0)
            return a;
    }
    return nullptr;
}

// Visible entries of a menu for the failure messages, without separators and with the disabled
// ones marked.
QString Listar(const QList<QAction *> &acoes)
{
    QStringList nomes;
    for (QAction *a : acoes)
        if (a->isVisible() && !a->isSeparator())
            nomes << SemAtalho(a->text()) + (a->isEnabled() ? QString() : QStringLiteral(" (desabilitado)"));
    return nomes.join(QStringLiteral(", "));
}

}

// Opens the control's context menu with the right button and clicks one entry. A null point, which
// in Qt includes (0, 0), stands for the control's centre.
void MenuDeContexto(QWidget *controle, const QString &item, QPoint ponto)
{
    ASSERT_NE(controle, nullptr);
    if (ponto.isNull())
        ponto = controle->rect().center();
    Ativar(controle);
    // The right click is sent to the native window, not to the widget: passing through Qt's window
    // handling is what turns it into a context menu event.
    QWindow *janela = controle->window()->windowHandle();
    ASSERT_NE(janela, nullptr);
    // the menu runs its own loop inside the press: it is answered from a timer
    bool clicado = false;
    QString ha;
    QTimer vigia;
    vigia.setInterval(15);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before the entry is clicked, so this watch acts on one menu and does not touch
        // popups that come later.
        vigia.stop();
        QAction *a = AcaoPorTexto(menu->actions(), item);
        if (!a || !a->isEnabled()) {
            // A list that is not empty tells the code below that the entry was missing or off. The
            // menu is closed here because its loop would otherwise keep the right click from
            // returning.
            ha = Listar(menu->actions());
            menu->close();
            return;
        }
        // The entry is noted before it is clicked, while the main window still has the system in
        // which it was reached.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TMenuPrincipalBase *>(w))
                AnotarItemDaRota(p->ObterSistemaSelecionado(), a->objectName());
        QTest::mouseMove(menu, menu->actionGeometry(a).center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
        clicado = true;
    });
    vigia.start();
    const QPoint naJanela = controle->mapTo(controle->window(), ponto);
    QTest::mouseClick(janela, Qt::RightButton, Qt::NoModifier, naJanela);
    // When the menu ran inside the click, the outcome is already known here; the wait covers a
    // menu that opens only after the click has returned.
    Esperar([&] { return clicado || !ha.isEmpty(); }, 3000);
    vigia.stop();
    ASSERT_TRUE(ha.isEmpty()) << "\"" << item.toStdString() << "\" não está no menu de contexto: " << ha.toStdString();
    ASSERT_TRUE(clicado) << "o menu de contexto não abriu";
    QCoreApplication::processEvents();
}

// The same for an entry inside submenus: caminho holds the captions from the context menu down to
// the entry that runs. It must not be empty.
void MenuDeContexto(QWidget *controle, const QStringList &caminho, QPoint ponto)
{
    ASSERT_NE(controle, nullptr);
    ASSERT_FALSE(caminho.isEmpty());
    if (ponto.isNull())
        ponto = controle->rect().center();
    Ativar(controle);
    QWindow *janela = controle->window()->windowHandle();
    ASSERT_NE(janela, nullptr);
    // Each level's entry is clicked on the popup that opened last: an entry with a submenu
    // opens it, the last one runs.
    int nivel = 0;
    QMenu *anterior = nullptr;
    bool clicado = false;
    QString ha;
    QTimer vigia;
    vigia.setInterval(15);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // A popup already dealt with is ignored until another one is on top, so one tick handles
        // one level and a slow submenu does not get its parent's entry clicked twice.
        if (!menu || !menu->isVisible() || menu == anterior)
            return;
        QAction *a = AcaoPorTexto(menu->actions(), caminho[nivel]);
        if (!a || !a->isEnabled()) {
            ha = Listar(menu->actions());
            vigia.stop();
            // Submenus are closed from the innermost outwards, since activePopupWidget returns the
            // one on top, until the right click can return.
            while (auto *aberto = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                aberto->close();
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TMenuPrincipalBase *>(w))
                AnotarItemDaRota(p->ObterSistemaSelecionado(), a->objectName());
        anterior = menu;
        QTest::mouseMove(menu, menu->actionGeometry(a).center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
        if (++nivel == caminho.size()) {
            clicado = true;
            vigia.stop();
        }
    });
    vigia.start();
    const QPoint naJanela = controle->mapTo(controle->window(), ponto);
    QTest::mouseClick(janela, Qt::RightButton, Qt::NoModifier, naJanela);
    Esperar([&] { return clicado || !ha.isEmpty(); }, 3000);
    vigia.stop();
    // The message is built just when the check fails. In that case nivel was not advanced past the
    // failing entry, so it is a valid position in caminho; after success it equals the size.
    ASSERT_TRUE(ha.isEmpty()) << "\"" << caminho[nivel].toStdString() << "\" não está no menu de contexto: " << ha.toStdString();
    ASSERT_TRUE(clicado) << "o menu de contexto não abriu";
    QCoreApplication::processEvents();
}

// Opens a menu of the bar and clicks down the path to the last entry. If that entry opens a modal
// window, this returns after the window closes, so the answer must already be queued. With an
// empty path the menu is left open.
void Menu(QMainWindow &janela, const QString &menu, const QStringList &caminho)
{
    Ativar(&janela);
    QMenuBar *barra = janela.menuBar();
    QAction *topo = AcaoPorTexto(barra->actions(), menu);
    ASSERT_NE(topo, nullptr) << "menu \"" << menu.toStdString() << "\" não está na barra: " << Listar(barra->actions()).toStdString();
    ASSERT_TRUE(topo->isEnabled()) << "menu \"" << menu.toStdString() << "\" desabilitado";
    QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->actionGeometry(topo).center());
    QMenu *aberto = topo->menu();
    ASSERT_NE(aberto, nullptr);
    ASSERT_TRUE(Esperar([&] { return aberto->isVisible(); }, 3000)) << "o menu \"" << menu.toStdString() << "\" não abriu";
    for (int i = 0; i < caminho.size(); ++i) {
        QAction *a = AcaoPorTexto(aberto->actions(), caminho[i]);
        if (!a || !a->isEnabled()) {
            // The texts are gathered while the menus are still open; the popups are then closed so
            // that they do not catch the clicks of whatever runs next.
            const std::string ha = Listar(aberto->actions()).toStdString();
            const std::string tip = a ? a->toolTip().toStdString() : std::string();
            while (QWidget *p = QApplication::activePopupWidget())
                p->close();
            ASSERT_NE(a, nullptr) << "\"" << caminho[i].toStdString() << "\" não está em \"" << menu.toStdString() << "\": " << ha;
            FAIL() << "\"" << caminho[i].toStdString() << "\" está desabilitado: " << tip;
        }
        const QPoint centro = aberto->actionGeometry(a).center();
        QTest::mouseMove(aberto, centro);
        // An entry with a submenu is clicked and its submenu awaited before the next caption is
        // looked for. An entry without one is the item that runs, and is the one noted for the
        // route.
        if (QMenu *sub = a->menu()) {
            QTest::mouseClick(aberto, Qt::LeftButton, Qt::NoModifier, centro);
            ASSERT_TRUE(Esperar([&] { return sub->isVisible(); }, 3000)) << "o submenu \"" << caminho[i].toStdString() << "\" não abriu";
            aberto = sub;
            continue;
        }
        if (auto *p = qobject_cast<TMenuPrincipalBase *>(&janela))
            AnotarItemDaRota(p->ObterSistemaSelecionado(), a->objectName());
        QTest::mouseClick(aberto, Qt::LeftButton, Qt::NoModifier, centro);
    }
    QCoreApplication::processEvents();
}

// Finds an entry without opening menus, so a test can check whether it exists or is enabled. It
// sees the menus as they are filled now. Null if a step of the path is missing; with an empty
// path, the bar's own entry is returned.
QAction *ItemDoMenu(QMainWindow &janela, const QString &menu, const QStringList &caminho)
{
    QAction *a = AcaoPorTexto(janela.menuBar()->actions(), menu);
    for (const QString &passo : caminho) {
        if (!a || !a->menu())
            return nullptr;
        a = AcaoPorTexto(a->menu()->actions(), passo);
    }
    return a;
}

// Active window of the MDI area or, if none is active, the one on top: StackingOrder lists from
// the bottom up, hence last(). Null if there is no area or it is empty.
QMdiSubWindow *JanelaDaArea(TMenuPrincipalSF &principal)
{
    QMdiArea *area = principal.AreaMdi;
    if (!area)
        return nullptr;
    if (QMdiSubWindow *ativa = area->activeSubWindow())
        return ativa;
    const auto lista = area->subWindowList(QMdiArea::StackingOrder);
    return lista.isEmpty() ? nullptr : lista.last();
}

// Opens a window through the menu and waits up to 5 seconds for it in the MDI area. It returns the
// widget inside the subwindow, not the frame. The match is by exact title, so a window already
// open under that title is accepted too.
QWidget *AbrirNaArea(TMenuPrincipalSF &principal, const QString &menu, const QStringList &caminho, const QString &titulo)
{
    Menu(principal, menu, caminho);
    QWidget *aberta = nullptr;
    Esperar(
        [&] {
            for (QMdiSubWindow *s : principal.AreaMdi->subWindowList())
                if (s->widget() && s->widget()->windowTitle() == titulo && s->isVisible())
                    aberta = s->widget();
            return aberta != nullptr;
        },
        5000);
    if (!aberta) {
        QStringList ha;
        for (QMdiSubWindow *s : principal.AreaMdi->subWindowList())
            ha << (s->widget() ? s->widget()->windowTitle() : QString());
        ADD_FAILURE() << "não abriu \"" << titulo.toStdString() << "\" pelo menu; na área: " << ha.join(QStringLiteral(", ")).toStdString();
        return nullptr;
    }
    Ativar(aberta);
    return aberta;
}

// Visible window with that exact title, looked for in the MDI area first and then among the
// top-level windows. It does not wait: null means it is not open at this moment.
QWidget *JanelaAberta(TMenuPrincipalSF &principal, const QString &titulo)
{
    for (QMdiSubWindow *s : principal.AreaMdi->subWindowList())
        if (s->widget() && s->widget()->windowTitle() == titulo && s->isVisible())
            return s->widget();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titulo)
            return w;
    return nullptr;
}

// Like AbrirNaArea, but also accepts a window that opens outside the area. On failure the titles
// of both places are listed.
QWidget *Abrir(TMenuPrincipalSF &principal, const QString &menu, const QStringList &caminho, const QString &titulo)
{
    Menu(principal, menu, caminho);
    QWidget *aberta = nullptr;
    Esperar([&] { return (aberta = JanelaAberta(principal, titulo)) != nullptr; }, 5000);
    if (!aberta) {
        QStringList ha;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                ha << w->windowTitle();
        for (QMdiSubWindow *s : principal.AreaMdi->subWindowList())
            ha << (s->widget() ? s->widget()->windowTitle() : QString());
        ADD_FAILURE() << "não abriu \"" << titulo.toStdString() << "\" pelo menu; abertas: " << ha.join(QStringLiteral(", ")).toStdString();
        return nullptr;
    }
    Ativar(aberta);
    return aberta;
}

}

// Google Test calls this for each suite, while the application and its registrations belong to the
// whole process; the static flag keeps them to one run.
void SuiteDoOperador::SetUpTestSuite()
{
    static bool registrado = false;
    if (!registrado) {
        PrepararAplicacao();
        RegistrarPrograma();
        registrado = true;
    }
}

namespace {
// The server folder as the installation makes it: the tool, its questions answered on standard
// input. It runs once per program, into a model folder each test copies.
QString PastaModelo()
{
    // The static directory lives until the program ends, so the model is there for all the tests.
    // pasta is filled just on success, which means that after a failure the next call tries again.
    static QTemporaryDir modelo;
    static QString pasta;
    if (!pasta.isEmpty())
        return pasta;
    const QString destino = modelo.filePath(QStringLiteral("servidor"));
    QProcess ferramenta;
    ferramenta.start(QStringLiteral(TESSELA_CRIAR_SERVIDOR),
                     {QStringLiteral("--servidor"), destino, QStringLiteral("--empresa"), QStringLiteral("Empresa"),
                      QStringLiteral("--geral"), QStringLiteral("TabelasQVR"), QStringLiteral("--registrar-conexao"),
                      QStringLiteral("Tessela"), QStringLiteral("--arquivo-de-conexoes"), modelo.filePath(QStringLiteral("qvr.conexao.ini"))});
    if (!ferramenta.waitForStarted())
        return {};
    // The tool reads its answers in this order, one per line: administrator, password, company.
    // Closing the channel then gives it end of input, so a further question cannot leave it
    // waiting.
    ferramenta.write((SuiteDoOperador::kAdmin + u'\n' + SuiteDoOperador::kSenha + u'\n' + SuiteDoOperador::kEmpresa + u'\n').toUtf8());
    ferramenta.closeWriteChannel();
    // A crash, a non-zero exit and a run of over two minutes are treated alike: the tool's error
    // output goes into the failure and the caller gets an empty path.
    if (!ferramenta.waitForFinished(120000) || ferramenta.exitStatus() != QProcess::NormalExit || ferramenta.exitCode() != 0) {
        ADD_FAILURE() << "tessela-criar-servidor: " << ferramenta.readAllStandardError().toStdString();
        return {};
    }
    pasta = destino;
    return pasta;
}
}

void SuiteDoOperador::SetUp()
{
    // Each test works on its own copy, so what it writes to the databases is not seen by the next
    // one and the model stays as created.
    pasta = tmp.caminho(QStringLiteral("servidor"));
    const QString modelo = PastaModelo();
    ASSERT_FALSE(modelo.isEmpty());
    // the model's files copied, and the named connection stored for the login dialog as the
    // tool stores it
    testsupport::CopiarPastaDoServidor(modelo, pasta);
    // The stored connection must point to this test's copy, by absolute path so that it does not
    // depend on the current directory.
    const QString absoluta = QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath());
    const QString conexao = QStringLiteral("Provider=SQLite;") + db::ConnectionString::item(QStringLiteral("Data Source"), absoluta)
        + u';' + db::ConnectionString::item(QStringLiteral("Initial Catalog"), QStringLiteral("Empresa"));
    ASSERT_TRUE(settings::registerConnection(QStringLiteral("Tessela"), conexao, settings::connectionSettingsPath()));
    // While the test runs the program sees no command line arguments; TearDown takes the hook away
    // again.
    GanchosConexao().argumentos = [] { return QStringList(); };
}

void SuiteDoOperador::TearDown()
{
    // Whatever is still open goes without questions, so the next test starts clean.
    while (QWidget *m = QApplication::activeModalWidget())
        m->close();
    // The main window is destroyed before the dictionary is finished, so its destruction still
    // finds the dictionary in place.
    principal.reset();
    if (DicionarioIniciado())
        FinalizarDicionario();
    GanchosConexao().argumentos = nullptr;
    // Answers still queued at the end mean that expected windows never appeared: here they become
    // failures of this test.
    respostas.Concluir(0);
}

namespace {

// Each road's items, as the file beside the suite lists them: "Suite.Teste SISTEMA Item".
QList<std::pair<QString, QString>> ItensDaRota(const QString &rota)
{
    // The file is read once, on the first call. It is a multi-hash because a route has as many
    // entries as menu items. If the file cannot be opened the table is empty and a route gets no
    // items.
    static const QMultiHash<QString, std::pair<QString, QString>> itens = [] {
        QMultiHash<QString, std::pair<QString, QString>> h;
        QFile f(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/operador/itens-das-rotas.txt"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return h;
        while (!f.atEnd()) {
            const QStringList partes = QString::fromUtf8(f.readLine()).trimmed().split(u' ', Qt::SkipEmptyParts);
            // A line counts with exactly three fields: "Suite.Teste SISTEMA Item" is stored under
            // "Suite.Teste" as the pair (SISTEMA, Item). Blank lines and lines starting with "#"
            // are skipped.
            if (partes.size() == 3 && !partes[0].startsWith(u'#'))
                h.insert(partes[0], {partes[1], partes[2]});
        }
        return h;
    }();
    return itens.values(rota);
}

}

// Creates and shows the main window. It is apart from SetUp so that a test can prepare data first;
// the login and the other methods that use principal need it to have run.
void SuiteDoOperador::Iniciar()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
    principal = std::make_unique<TMenuPrincipalSF>();
    // A fixed size keeps the layout the same from one run to another, which matters to helpers
    // that choose controls and click points by geometry.
    principal->resize(1366, 768);
    principal->show();
    principal->activateWindow();
    QApplication::setActiveWindow(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
}

void SuiteDoOperador::Entrar(const QString &usuario, const QString &senha)
{
    // The answer is queued before the menu is used because the login window appears while the menu
    // click is still running.
    respostas.Quando(
        [usuario, senha](QWidget *login) {
            operador::Preencher(login, QStringLiteral("Seu nome"), usuario);
            operador::Preencher(login, QStringLiteral("Sua senha"), senha);
            operador::Clicar(login, QStringLiteral("OK"));
        },
        QStringLiteral("login de ") + usuario);
    operador::Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Conectar...")});
}

// Name of the operator EntrarNaSuite logs in: the common one just when the variable is exactly
// "1", otherwise the administrator.
QString SuiteDoOperador::OperadorDaSuite()
{
    return qEnvironmentVariable("TESSELA_OPERADOR_COMUM") == u"1" ? kComum : kAdmin;
}

// Logs in as the operator the run asks for. For the common operator, his account and permissions
// are written straight to the databases first, as the administrator, so the login already finds
// them.
void SuiteDoOperador::EntrarNaSuite()
{
    if (qEnvironmentVariable("TESSELA_OPERADOR_COMUM") != u"1") {
        Entrar();
        return;
    }
    // made as the operator window makes him: the login, a user in both databases, his row in
    // a group of his own; the group given, as the group window gives it, the items the road
    // takes and no other (unrestricted only while a run notes the roads' items)
    const bool anotando = !qEnvironmentVariableIsEmpty("TESSELA_ITENS_DAS_ROTAS");
    // The route is "Suite.Teste", the key of the items file. Outside a running test it stays
    // empty.
    const ::testing::TestInfo *teste = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString rota = teste ? QString::fromUtf8(teste->test_suite_name()) + u'.' + QString::fromUtf8(teste->name()) : QString();
    {
        // The two connections live in this block alone, so they are gone before the program opens
        // its own at the login.
        db::Connection empresa(QStringLiteral("EmpresaAdm")), geral(QStringLiteral("GeralAdm"));
        empresa.setConnectionString(Conexao(kAdmin, kSenha));
        empresa.open();
        // The second string differs from the first just in its catalogue, so both reach the same
        // folder with the same administrator.
        geral.setConnectionString(QString(Conexao(kAdmin, kSenha)).replace(QStringLiteral("Initial Catalog=Empresa"),
                                                                             QStringLiteral("Initial Catalog=TabelasQVR")));
        geral.open();
        // A test may log in more than once; the records are created the first time and kept after
        // that.
        if (Valor(QStringLiteral("SELECT count(*) FROM OPERADOR WHERE NOME = '%1'").arg(kComum)).toInt() == 0) {
            empresa.execute(QStringLiteral("EXEC sp_addlogin '%1', '%2'").arg(kComum, kSenhaComum));
            empresa.execute(QStringLiteral("EXEC sp_grantdbaccess '%1'").arg(kComum));
            geral.execute(QStringLiteral("EXEC sp_grantdbaccess '%1'").arg(kComum));
            empresa.execute(QStringLiteral("INSERT INTO GRPOPD (CODIGO, NOME, SUSPENSO) VALUES ('ROTA', 'Operadores da rota', 'N')"));
            // SUPER is 'S' while the routes are being noted, since the permissions are not known
            // yet, and 'N' otherwise, when the group's PERMISS rows decide.
            empresa.execute(QStringLiteral("INSERT INTO OPERADOR (Numero, NOME, GRUPO, SUSPENSO, SUPER, TrocarSenha) "
                                           "VALUES (2, '%1', 'ROTA', 'N', '%2', 'N')")
                                .arg(kComum, anotando ? QStringLiteral("S") : QStringLiteral("N")));
            // the administrator's login kept for the company, as the options window keeps it:
            // what only administrators write goes through it
            QByteArray principal = TextoParaAnsi(QStringLiteral("Administrador=%1\r\nSenha=%2").arg(kAdmin, kSenha)).leftJustified(250, ' ');
            EmbaralharTexto(principal);
            db::Params p;
            p.add(db::Param(QStringLiteral("p"), db::FieldType::String)).setValue(AnsiParaTexto(principal));
            // The table is emptied first, so the row inserted next is the one it holds.
            empresa.execute(QStringLiteral("DELETE FROM CONFIG"));
            empresa.execute(QStringLiteral("INSERT INTO CONFIG (PRINCIPAL) VALUES (:p)"), p);
            for (const auto &[sistema, item] : ItensDaRota(rota))
                empresa.execute(QStringLiteral("INSERT INTO PERMISS (Grupo, Sistema, Nome) VALUES ('ROTA', '%1', '%2')").arg(sistema, item));
        }
    }
    Entrar(kComum, kSenhaComum);
    if (anotando)
        return;
    // his menus are his group's: an item no road of his takes stays off
    respostas.Concluir(0);
    // Checks that the restriction is really in force: without it a route could pass with an item
    // missing from its list.
    for (QAction *a : principal->menuBar()->findChildren<QAction *>()) {
        if (a->objectName() == QLatin1String("EdicaoOperadores")) {
            EXPECT_FALSE(a->isEnabled()) << "o operador comum não é irrestrito";
        }
    }
}

// Selects a system by clicking it in the side list. The name must match exactly one entry. The
// check at the end catches a change of system that the program refused or undid.
void SuiteDoOperador::EscolherSistema(const QString &sistema)
{
    QListWidget *sistemas = principal->BarraDeControleListaSistemas;
    ASSERT_NE(sistemas, nullptr);
    const auto achados = sistemas->findItems(sistema, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << sistema.toStdString();
    operador::Ativar(sistemas);
    sistemas->scrollToItem(achados[0]);
    QTest::mouseClick(sistemas->viewport(), Qt::LeftButton, Qt::NoModifier, sistemas->visualItemRect(achados[0]).center());
    // Answers queued for windows this click should have opened must have been used by now; those
    // left over are failures.
    respostas.Concluir(0);
    ASSERT_EQ(sistemas->currentItem(), achados[0]);
}

// Registers categories through their own window, one (code, description) pair at a time. Answers
// the program will ask for must be queued before the call; after each Aplicar the queued ones get
// 300 ms to be used. The window is left open.
void SuiteDoOperador::DigitarCategorias(const QList<std::pair<QString, QString>> &categorias)
{
    QWidget *categoria = operador::AbrirNaArea(*principal, QStringLiteral("Tabela"),
                                               {QStringLiteral("Categoria"), QStringLiteral("Edição...")},
                                               QStringLiteral("Categoria: Edição"));
    ASSERT_NE(categoria, nullptr);
    for (const auto &[codigo, descricao] : categorias) {
        operador::Clicar(categoria, QStringLiteral("Nova"));
        operador::Preencher(categoria, QStringLiteral("Código"), codigo);
        operador::Preencher(categoria, QStringLiteral("Descrição"), descricao);
        operador::Clicar(categoria, QStringLiteral("Aplicar"));
        respostas.Concluir(300);
    }
}

// Connection string to this test's copy of the company database for the given user.
QString SuiteDoOperador::Conexao(const QString &usuario, const QString &senha) const
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=%2;Password=%3").arg(pasta, usuario, senha);
}

// Fills fields in the given order, leaving each one with Tab so that what the program does on
// exit, such as completing or refusing a value, happens before the next. Expected messages must be
// queued beforehand; the wait after each field reports any that did not come.
void SuiteDoOperador::PreencherEmOrdem(QWidget *janela, const QList<std::pair<QString, QString>> &campos)
{
    for (const auto &[rotulo, texto] : campos) {
        operador::Preencher(janela, rotulo, texto);
        operador::Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
}

// Runs SQL as the administrator on a connection of its own, so it does not depend on who is logged
// in to the program, or on whether anyone is.
void SuiteDoOperador::Executar(const QString &sql, const db::Params &parametros) const
{
    db::Connection c(QStringLiteral("preparo"));
    c.setConnectionString(Conexao(kAdmin, kSenha));
    c.open();
    c.execute(sql, parametros);
}

// First value of a query, also read as the administrator and apart from the program's connection,
// so it shows what was really stored.
QVariant SuiteDoOperador::Valor(const QString &sql) const
{
    return testsupport::PrimeiroValor(Conexao(kAdmin, kSenha), sql);
}

// Exports the report of a window to a PDF through its export tab, covering both kinds of window:
// those that choose the file with a "..." button and those that ask for it on export.
void SuiteDoOperador::ExportarEmPdf(QWidget *janela, const QString &arquivo)
{
    operador::Aba(janela, QString::fromUtf8("Exportação"));
    QAbstractButton *exportar = operador::Botao(janela, QString::fromUtf8("Exportar relatório"));
    ASSERT_NE(exportar, nullptr);
    // The button is a toggle: clicking it when it is already on would turn the export off.
    if (!exportar->isChecked())
        operador::Clicar(janela, QString::fromUtf8("Exportar relatório"));
    operador::Clicar(janela, QStringLiteral("PDF"));
    const auto responder = [this, arquivo] {
        respostas.Quando(
            [arquivo](QWidget *w) {
                auto *dialogo = qobject_cast<QFileDialog *>(w);
                ASSERT_NE(dialogo, nullptr) << w->windowTitle().toStdString();
                // "fileNameEdit" is the name box of Qt's own file dialog; a native system dialog
                // has no such child, and the check would fail there.
                auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(nome && nome->isVisible());
                operador::ClicarEm(nome);
                operador::Tecla(Qt::Key_A, Qt::ControlModifier);
                operador::Digitar(arquivo);
                operador::Tecla(Qt::Key_Return);
                // Return closes the dialog if the name is accepted. If it is still open, it is
                // rejected here so that it does not hold the test.
                if (dialogo->isVisible()) {
                    ADD_FAILURE() << "o diálogo não aceitou " << arquivo.toStdString();
                    dialogo->reject();
                }
            },
            QString::fromUtf8("diálogo para ") + arquivo);
    };
    // With a "..." button the dialog opens from it and must be finished before exporting. Without
    // one it opens from "Exportar...", so the answer is queued just ahead of that click.
    if (operador::Botao(janela, QStringLiteral("..."))) {
        responder();
        operador::Clicar(janela, QStringLiteral("..."));
        respostas.Concluir();
    } else {
        responder();
    }
    operador::Clicar(janela, QStringLiteral("Exportar..."));
    respostas.Concluir();
}
