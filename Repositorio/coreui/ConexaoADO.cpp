#include "Repositorio/coreui/ConexaoADO.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Registro.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Storage.h"
#include "platform/ui/CapsLock.h"
#include "platform/ui/ConnectionDialog.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kConexaoAutomatica = QStringLiteral("ConexaoAutomatica");

QString NomeDe(const QString &entrada) { return entrada.section(QLatin1Char('='), 0, 0); }
QString ValorDe(const QString &entrada) { return entrada.section(QLatin1Char('='), 1); }

QString Valor(const QStringList &lista, const QString &nome)
{
    for (const QString &e : lista)
        if (NomeDe(e) == nome)
            return ValorDe(e);
    return {};
}

// As a string list's Values[]: replaced in place, appended when new, removed when empty.
void DefinirValor(QStringList &lista, const QString &nome, const QString &valor, Qt::CaseSensitivity caixa)
{
    for (int i = 0; i < lista.size(); ++i) {
        if (NomeDe(lista[i]).compare(nome, caixa) == 0) {
            if (valor.isEmpty())
                lista.removeAt(i);
            else
                lista[i] = NomeDe(lista[i]) + QLatin1Char('=') + valor;
            return;
        }
    }
    if (!valor.isEmpty())
        lista.append(nome + QLatin1Char('=') + valor);
}

// A stored connection string never carries a password.
QStringList SemSenhas(const QStringList &lista)
{
    QStringList r;
    for (const QString &e : lista)
        r.append(NomeDe(e) + QLatin1Char('=') + ui::withoutPassword(ValorDe(e)));
    return r;
}

template <class W>
W *Criar(QWidget *pai, const char *nome, int x, int y, int w, int h)
{
    auto *c = new W(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setGeometry(x, y, w, h);
    return c;
}
}

TConexaoADO::TConexaoADO(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ConexaoADO"));
    setWindowTitle(QStringLiteral("Conexão"));
    setFixedSize(225, 173);

    lblBanco = Criar<QLabel>(this, "lblBanco", 8, 4, 209, 15);
    lblBanco->setText(QStringLiteral("Identificação"));
    cbxBanco = Criar<QComboBox>(this, "cbxBanco", 8, 20, 209, 22);
    cbxBanco->setEditable(true);
    cbxBanco->setInsertPolicy(QComboBox::NoInsert);
    cbxBanco->setMaxVisibleItems(8);
    cbxBanco->setFocusPolicy(Qt::ClickFocus);
    chkAutomatico = Criar<QCheckBox>(this, "chkAutomatico", 8, 46, 209, 18);
    chkAutomatico->setText(QStringLiteral("Fazer conexão automaticamente"));
    lblNome = Criar<QLabel>(this, "lblNome", 8, 72, 62, 15);
    lblNome->setText(QStringLiteral("Seu nome:"));
    edtNome = Criar<QLineEdit>(this, "edtNome", 72, 68, 145, 22);
    lblSenha = Criar<QLabel>(this, "lblSenha", 8, 98, 62, 15);
    lblSenha->setText(QStringLiteral("Sua senha:"));
    edtSenha = Criar<QLineEdit>(this, "edtSenha", 72, 94, 145, 22);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    lblCapsLock = Criar<QLabel>(this, "lblCapsLock", 8, 119, 209, 14);
    lblCapsLock->setText(QStringLiteral("Caps Lock está ativo."));
    lblCapsLock->setAlignment(Qt::AlignCenter);
    lblCapsLock->setStyleSheet(QStringLiteral("color: red; font-family: Arial; font-size: 7pt; font-weight: bold;"));
    btnOK = Criar<QPushButton>(this, "btnOK", 8, 140, 65, 25);
    btnOK->setText(QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancelar = Criar<QPushButton>(this, "btnCancelar", 80, 140, 65, 25);
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnConfigurar = Criar<QPushButton>(this, "btnConfigurar", 152, 140, 65, 25);
    btnConfigurar->setText(QStringLiteral("Configurar..."));
    AjustarAosTextos();
    setTabOrder(chkAutomatico, edtNome);
    setTabOrder(edtNome, edtSenha);
    setTabOrder(edtSenha, btnOK);
    setTabOrder(btnOK, btnCancelar);
    setTabOrder(btnCancelar, btnConfigurar);

    // The handlers raise to show their message; the dialog stays open.
    auto protegido = [this](void (TConexaoADO::*acao)()) {
        return [this, acao] {
            try {
                (this->*acao)();
            } catch (const std::exception &e) {
                MostrarExcecaoPadrao(e);
            }
        };
    };
    connect(btnOK, &QPushButton::clicked, this, protegido(&TConexaoADO::btnOKClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(&TConexaoADO::btnCancelarClick));
    connect(btnConfigurar, &QPushButton::clicked, this, protegido(&TConexaoADO::btnConfigurarClick));

    MemoriaPastaExe.setFormName(objectName());
    MemoriaPastaExe.addStrings(QStringLiteral("Bancos.Strings"), [this] { return SemSenhas(Bancos); },
                               [this](const QStringList &v) { Bancos = v; });
    MemoriaPastaExe.addStrings(
        QStringLiteral("cbxBanco.Items"),
        [this] {
            QStringList itens;
            for (int i = 0; i < cbxBanco->count(); ++i)
                itens << cbxBanco->itemText(i);
            return itens;
        },
        [this](const QStringList &v) {
            cbxBanco->clear();
            cbxBanco->addItems(v);
        });
    MemoriaPastaExe.addInteger(QStringLiteral("cbxBanco.ItemIndex"), [this] { return cbxBanco->currentIndex(); },
                               [this](int v) { cbxBanco->setCurrentIndex(v); });
    MemoriaPastaExe.addStrings(QStringLiteral("InfoPastaExe.Strings"), [this] { return SemSenhas(InfoPastaExe); },
                               [this](const QStringList &v) { InfoPastaExe = v; });
    // The file's path is taken at every restore and save, so it follows the program's folder.
    MemoriaPastaExe.beforeRestore = [this] {
        MemoriaPastaExe.setStorage(std::make_shared<settings::IniStorage>(settings::connectionSettingsPath()));
    };
    MemoriaPastaExe.afterRestore = [this] { MemoriaPastaExeRestorePlacement(); };

    MemoriaRegistry.setFormName(objectName());
    MemoriaRegistry.addText(QStringLiteral("edtNome.Text"), [this] { return edtNome->text(); },
                            [this](const QString &v) { edtNome->setText(v); });
    MemoriaRegistry.addStrings(QStringLiteral("InfoRegistry.Strings"), [this] { return InfoRegistry; },
                               [this](const QStringList &v) { InfoRegistry = v; });
    MemoriaRegistry.beforeRestore = [this] {
        MemoriaRegistry.setStorage(
            std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\") + settings::productName()));
    };
    MemoriaRegistry.afterRestore = [this] { MemoriaRegistryRestorePlacement(); };

    chkAutomatico->setChecked(Registro.LerBooleano(kConexaoAutomatica));
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(edtNome),
                       static_cast<QWidget *>(edtSenha), static_cast<QWidget *>(cbxBanco)})
        w->installEventFilter(this);
    AtualizarCapsLock();
}

// The design's pixel sizes are those of a narrower font: the captions take what they need, and
// the dialog grows with them.
void TConexaoADO::AjustarAosTextos()
{
    const int margem = 8, espaco = 7;
    int botao = 65;
    for (QPushButton *b : {btnOK, btnCancelar, btnConfigurar})
        botao = std::max(botao, b->sizeHint().width());
    const int alturaBotao = std::max(25, btnOK->sizeHint().height());
    int rotulo = 62;
    for (QLabel *l : {lblNome, lblSenha})
        rotulo = std::max(rotulo, l->fontMetrics().horizontalAdvance(l->text()) + 2);
    const int linha = std::max(22, edtNome->sizeHint().height());
    const int largura = std::max({225, margem * 2 + botao * 3 + espaco * 2, margem * 2 + rotulo + 2 + 145,
                                  margem * 2 + chkAutomatico->sizeHint().width()});
    const int util = largura - margem * 2;
    int y = 4;
    const int alturaRotulo = std::max(15, lblBanco->sizeHint().height());
    lblBanco->setGeometry(margem, y, util, alturaRotulo);
    y += alturaRotulo + 1;
    const int alturaCombo = std::max(22, cbxBanco->sizeHint().height());
    cbxBanco->setGeometry(margem, y, util, alturaCombo);
    y += alturaCombo + 4;
    const int alturaCaixa = std::max(18, chkAutomatico->sizeHint().height());
    chkAutomatico->setGeometry(margem, y, util, alturaCaixa);
    y += alturaCaixa + 4;
    const int campo = margem + rotulo + 2;
    for (const auto &[l, e] : {std::pair{lblNome, edtNome}, std::pair{lblSenha, edtSenha}}) {
        l->setGeometry(margem, y, rotulo, linha);
        e->setGeometry(campo, y, largura - margem - campo, linha);
        y += linha + 4;
    }
    const int alturaAviso = std::max(14, lblCapsLock->sizeHint().height());
    lblCapsLock->setGeometry(margem, y, util, alturaAviso);
    y += alturaAviso + 4;
    int x = margem;
    for (QPushButton *b : {btnOK, btnCancelar, btnConfigurar}) {
        b->setGeometry(x, y, botao, alturaBotao);
        x += botao + espaco;
    }
    setFixedSize(largura, y + alturaBotao + margem);
}

TConexaoADO::~TConexaoADO() = default;

void TConexaoADO::RestaurarMemorias()
{
    MemoriaPastaExe.restore();
    MemoriaRegistry.restore();
}

void TConexaoADO::GravarMemorias()
{
    if (!MemoriaPastaExe.storage())
        MemoriaPastaExe.beforeRestore();
    if (!MemoriaRegistry.storage())
        MemoriaRegistry.beforeRestore();
    MemoriaPastaExe.save();
    MemoriaRegistry.save();
}

bool TConexaoADO::Automatico() const { return chkAutomatico->isChecked(); }

bool TConexaoADO::Executar() { return ui::runModal(this) == int(ui::ModalResult::Ok); }

QString TConexaoADO::Nome() const { return edtNome->text(); }
QString TConexaoADO::Senha() const { return edtSenha->text(); }

QString TConexaoADO::DatabaseConnect() const { return Valor(InfoPastaExe, QStringLiteral("DatabaseConnect")); }

void TConexaoADO::DefinirDatabaseConnect(const QString &c)
{
    DefinirValor(InfoPastaExe, QStringLiteral("DatabaseConnect"), c, Qt::CaseSensitive);
}

QString TConexaoADO::UltimoUsuario() const { return Valor(InfoRegistry, QStringLiteral("UltimoUsuario")); }

void TConexaoADO::DefinirUltimoUsuario(const QString &u)
{
    DefinirValor(InfoRegistry, QStringLiteral("UltimoUsuario"), u, Qt::CaseSensitive);
}

int TConexaoADO::IndiceDoBanco(const QString &nome) const
{
    const QString procurado = nome.toUpper();
    for (int i = 0; i < Bancos.size(); ++i)
        if (NomeDe(Bancos[i]).toUpper() == procurado)
            return i;
    return -1;
}

void TConexaoADO::MemoriaPastaExeRestorePlacement()
{
    PreencherCombo();
    cbxBanco->setCurrentIndex(cbxBanco->count() > 0 ? 0 : -1);
    bancosRestaurados_ = Bancos.size();
}

void TConexaoADO::MemoriaRegistryRestorePlacement()
{
    if (edtNome->text().trimmed().isEmpty())
        edtNome->setFocus();
    else
        edtSenha->setFocus();
}

void TConexaoADO::PreencherCombo()
{
    cbxBanco->clear();
    for (const QString &e : Bancos)
        cbxBanco->addItem(NomeDe(e));
}

void TConexaoADO::btnConfigurarClick()
{
    TAmpulheta ampulheta;
    const QString nome = cbxBanco->currentText();
    if (nome.isEmpty())
        throw EErro(QStringLiteral("Para configurar é necessário informar um nome em \"Banco de Dados\" para "
                                   "identificar a conexão"));
    const int indice = IndiceDoBanco(nome);
    const QString inicial = indice >= 0 ? ValorDe(Bancos[indice])
                                        : QStringLiteral("Provider=SQLite;Integrated Security=SSPI;"
                                                         "Persist Security Info=False");
    const QString escolhida = ui::withoutPassword(ui::promptConnectionString(this, inicial));
    DefinirValor(Bancos, nome, escolhida, Qt::CaseInsensitive);
    PreencherCombo();
    cbxBanco->setCurrentIndex(IndiceDoBanco(nome));
}

void TConexaoADO::btnOKClick()
{
    TAmpulheta ampulheta;
    const int indice = IndiceDoBanco(cbxBanco->currentText());
    if (indice < 0)
        throw EErro(QStringLiteral("Você precisa configurar a conexão. Informe um nome em \"Banco de Dados\" para "
                                   "identificar a conexão e clique em \"Configurar...\" para informar os parâmetros"));
    conexaoEscolhida_ = ValorDe(Bancos[indice]);
    Registro.GravarBooleano(kConexaoAutomatica, chkAutomatico->isChecked());
    // The entry found by name goes first, also when the name was typed in another case.
    Bancos.move(indice, 0);
    while (Bancos.size() > MaximoDeBancos)
        Bancos.removeLast();
    PreencherCombo();
    cbxBanco->setCurrentIndex(0);
    done(int(ui::ModalResult::Ok));
}

void TConexaoADO::btnCancelarClick()
{
    while (Bancos.size() > bancosRestaurados_)
        Bancos.removeLast();
    PreencherCombo();
    QDialog::done(int(ui::ModalResult::Cancel));
}

void TConexaoADO::reject() { btnCancelarClick(); }

void TConexaoADO::AtualizarCapsLock() { lblCapsLock->setVisible(ui::capsLockState().value_or(false)); }

bool TConexaoADO::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)
        AtualizarCapsLock();
    return QDialog::eventFilter(objeto, evento);
}
