#pragma once
// The operator's hands on the real program: keys typed into the focused control, clicks on
// buttons and menu entries found by their visible text, and modal windows answered as they
// come up. Nothing here calls a handler or sets a control's text.
#include "mainwindow/MenuPrincipalSF.h"
#include "support/TestSupport.h"
#include "platform/db/Param.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;
class TVisualizacaoDeRelatorio;

namespace operador {

// Strips the "&" of a keyboard shortcut, keeping "&&" as "&".
QString SemAtalho(QString texto);

// Processes events until `condicao` holds or `ms` pass; false on time-out.
bool Esperar(const std::function<bool()> &condicao, int ms = 10000);

// What a modal window showed when it came up: its title, its text (a message box's text and
// informative text) and the buttons it offered.
struct Modal {
    QString titulo;
    QString texto;
    QStringList botoes;
};

// The answers to the modal windows a step opens, in the order they come up. A step queues its
// answers before the click that opens them, since the click returns only when they close. A
// modal nobody expected is recorded, closed with Esc and fails the test, also one that comes
// up while an answer runs (an error box over a grid being typed into).
class Respostas : public QObject {
public:
    Respostas();
    ~Respostas() override;

    // Runs `acao` on the next modal window that comes up (inside its event loop).
    void Quando(std::function<void(QWidget *)> acao, QString descricao = {});
    // The next modal is a message box whose text contains `trecho`: it is answered by the
    // button with that caption.
    void Mensagem(const QString &trecho, const QString &botao = QStringLiteral("OK"));
    // Modal windows titled `titulo` are let be: they close by themselves when their run ends
    // (a progress window over a short run), seen or not.
    void Deixar(const QString &titulo) { deixados_ << titulo; }
    // Fails when answers are left over; `ms` is how long to wait for them to come up.
    void Concluir(int ms = 5000);

    // Every modal shown so far, and the message boxes' texts alone.
    const std::vector<Modal> &Mostrados() const { return mostrados_; }
    QStringList TextosMostrados() const;
    int Pendentes() const { return int(fila_.size()); }

private:
    void Verificar();

    struct Passo {
        std::function<void(QWidget *)> acao;
        QString descricao;
    };
    std::vector<Passo> fila_;
    QStringList deixados_;
    std::vector<QPointer<QWidget>> atendidos_;
    std::vector<QPointer<QWidget>> emCurso_;
    std::vector<Modal> mostrados_;
    QTimer timer_;
    QElapsedTimer parada_;
    int inesperados_ = 0;
};

// The window the keys go to: the active modal, the active popup or the active window.
QWidget *JanelaAtiva();
QWidget *Foco();

// Makes the window of `w` the active one, as the window manager does under a click.
void Ativar(QWidget *w);

// Keys into the focused control, as typed.
void Digitar(const QString &texto);
void Tecla(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
// Selects what the focused control holds and types over it.
void DigitarSobre(const QString &texto);

// The visible, enabled button of `janela` whose caption (without "&") is `texto`; nullptr
// when none. The click is a real mouse click, so it returns only when what it opened closes.
QAbstractButton *Botao(QWidget *janela, const QString &texto);
void Clicar(QWidget *janela, const QString &texto);
// Clicks into a control, which takes the focus as under the mouse.
void ClicarEm(QWidget *controle);

// The visible control of `janela` right of or below the label whose caption is `rotulo`: the
// label's buddy, or the nearest editable control after it.
QWidget *Campo(QWidget *janela, const QString &rotulo);
// The visible labels' captions, for a failure's message.
QStringList Rotulos(QWidget *janela);
// Clicks the control of the label `rotulo` and types `texto` over what it held.
void Preencher(QWidget *janela, const QString &rotulo, const QString &texto);

// The `indice`-th visible grid of `janela`, and a click on the cell of `linha` under the column
// headed `coluna`, which the grid's keys then edit.
QAbstractItemView *Grade(QWidget *janela, int indice = 0);
void ClicarNaCelula(QAbstractItemView *grade, int linha, const QString &coluna);
QString TextoDaCelula(QAbstractItemView *grade, int linha, const QString &coluna);
// Whether the box of that cell (a column shown as a box to tick) is ticked.
bool CelulaMarcada(QAbstractItemView *grade, int linha, const QString &coluna);
// In the filter dialog ("Filtros"), the value typed into the line of the field captioned
// `campo`, then its OK.
void FiltrarPor(QWidget *dialogo, const QString &campo, const QString &valor);
// A click on the title of the column captioned `coluna` of a table grid, brought into view first.
void ClicarNoTitulo(QAbstractItemView *grade, const QString &coluna);
// The colour the grid's model gives the title of `coluna` (invalid: the header's own).
QColor CorDoTitulo(QAbstractItemView *grade, const QString &coluna);
// A click on the expand button of a row of a grid (its row header), which opens the row's
// detail under it or closes it again.
void ClicarNoExpansor(QAbstractItemView *grade, int linha);
// A date typed into the date field named `nome` of `janela` as the operator types it: a click,
// Home, the day selected, the digits typed over it (day, month, year), then Tab.
void DigitarData(QWidget *janela, const QString &nome, const QString &texto);
// The report preview that comes up with its pages, once it shows; nullptr when none did in `ms`.
TVisualizacaoDeRelatorio *PreviaMostrada(int ms = 10000);
// A new line of a grid: Insert, a click on its cell under `coluna`, then each value followed by
// Tab, as the keys move along the line.
void NovaLinha(QAbstractItemView *grade, const QString &coluna, const QStringList &valores);

// A right click on `controle` at `ponto` (its centre when null), through the window as the mouse
// gives it, and a click on the entry `item` of the context menu that opens.
void MenuDeContexto(QWidget *controle, const QString &item, QPoint ponto = {});
// The same through submenus: each entry of `caminho` on the popup the one before opened.
void MenuDeContexto(QWidget *controle, const QStringList &caminho, QPoint ponto = {});

// Clicks the tab captioned `texto` of the first visible tab bar of `janela` that has one.
void Aba(QWidget *janela, const QString &texto);
// Clicks, in a tree or a list, the item of each level of `caminho` in turn, opening each one
// that has children with the Right key before going down. An item is found by its caption, or
// by the caption's part before " - " where the caption carries a hint.
void ClicarNoItem(QAbstractItemView *vista, const QStringList &caminho);

// The text of a PDF file as pdftotext lays it out (empty when it cannot be read).
QString TextoDoPdf(const QString &arquivo);

// Clicks the menu bar's `menu`, then each entry of `caminho` in turn, as the mouse does.
void Menu(QMainWindow &janela, const QString &menu, const QStringList &caminho);

// The entry of the menu bar's `menu` reached through the captions of `caminho`, as the
// operator would see it there, without opening anything; nullptr when it is not shown.
QAction *ItemDoMenu(QMainWindow &janela, const QString &menu, const QStringList &caminho);

// The main area's windows, the active first.
QMdiSubWindow *JanelaDaArea(TMenuPrincipalSF &principal);
// Runs the menu entry and returns the window it opened in the main area, titled `titulo`.
QWidget *AbrirNaArea(TMenuPrincipalSF &principal, const QString &menu, const QStringList &caminho, const QString &titulo);
// The visible window titled `titulo`, in the main area or of its own; nullptr when none.
QWidget *JanelaAberta(TMenuPrincipalSF &principal, const QString &titulo);
// Runs the menu entry and returns the window it opened, titled `titulo`, wherever it shows.
QWidget *Abrir(TMenuPrincipalSF &principal, const QString &menu, const QStringList &caminho, const QString &titulo);

}

// A real main window of the program, on a server folder made by the program's installation
// tool, as the program starts it.
class SuiteDoOperador : public ::testing::Test {
protected:
    public:
    static inline const QString kAdmin = QStringLiteral("admin");
    static inline const QString kSenha = QStringLiteral("s3nha-Secreta");
    static inline const QString kEmpresa = QStringLiteral("Construtora Exemplo Ltda");

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the main window as the program does.
    void Iniciar();
    // "Banco de Dados" > "Conectar..." with the stored connection, then the login.
    void Entrar(const QString &usuario = kAdmin, const QString &senha = kSenha);
    // The login the connected roads start with: the administrator, or with
    // TESSELA_OPERADOR_COMUM=1 an ordinary operator the administrator made beforehand: no
    // administrator's login, not unrestricted, his group given only the menu items
    // tests/operador/itens-das-rotas.txt lists for the road (a run with
    // TESSELA_ITENS_DAS_ROTAS=<file> notes them, the operator then unrestricted).
    void EntrarNaSuite();
    static inline const QString kComum = QStringLiteral("comum");
    static inline const QString kSenhaComum = QStringLiteral("Senha-Comum-1");
    // The login, and the operator's name, EntrarNaSuite connects with.
    static QString OperadorDaSuite();

    // A click on the system's entry of the control bar, whose menus then show.
    void EscolherSistema(const QString &sistema);

    // "Tabela" > "Categoria" > "Edição...": each code and description typed under "Nova" and
    // applied, the window left open.
    void DigitarCategorias(const QList<std::pair<QString, QString>> &categorias);

    // Statements run before or between the steps, on a connection of their own, as the
    // administrator: the data an operator finds already there.
    void Executar(const QString &sql, const db::Params &parametros = {}) const;
    // Each labelled control of `campos` in turn: typed over, left with Tab, and what its exit
    // asks answered before the next.
    void PreencherEmOrdem(QWidget *janela, const QList<std::pair<QString, QString>> &campos);
    // A value read afterwards, on a connection of its own.
    QVariant Valor(const QString &sql) const;
    // A report window's export page: PDF, the file typed in its dialog, "Exportar...".
    void ExportarEmPdf(QWidget *janela, const QString &arquivo);
    QString Conexao(const QString &usuario, const QString &senha) const;

    testsupport::PastaTemporaria tmp;
    QString pasta;
    operador::Respostas respostas;
    std::unique_ptr<TMenuPrincipalSF> principal;
};

// The suite's main window already connected as the administrator (or, with
// TESSELA_OPERADOR_COMUM=1, as the ordinary operator).
class SuiteConectada : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
};

// A road only administrators take: connected as the administrator in both modes.
class SuiteDoAdministrador : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        Entrar();
        respostas.Concluir();
    }
};
