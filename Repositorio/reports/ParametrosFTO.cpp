/*
 * Builds the options dialog of a text print and carries its values between the stored settings,
 * the controls and the report window. Each time the dialog is shown the storage is restored first,
 * and its afterRestore hook then takes the report window's values if no destination is selected.
 * The destination and the direct-print box decide which other controls are enabled. OK writes the
 * values into the report window and saves them, while a font or printer picked through its button
 * reaches the window at once and stays even after Cancel.
 */
#include "Repositorio/reports/ParametrosFTO.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/Impressao.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Called while the base class is being built, so a wrong owner raises before any widget exists.
// qobject_cast gives null both for a null owner and for one of another class.
TRelatorioFrp *relatorioDono(QObject *dono)
{
    auto *relatorio = qobject_cast<TRelatorioFrp *>(dono);
    if (!relatorio)
        throw EErro(QStringLiteral("Parâmetro Owner de TParametrosFTO deve ser da classe TRelatorioFrp"));
    return relatorio;
}

// QSpinBox clamps later values to this range: a stored 0 for edtLinhas shows as 1.
QSpinBox *numero(QWidget *pai, const char *nome, int minimo, int maximo)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(minimo, maximo);
    return s;
}

}

// The storage handlers registered at the end use the widgets, so every widget must exist before
// them.
TParametrosFTO::TParametrosFTO(QObject *dono)
    : QDialog(relatorioDono(dono), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Relatorio(qobject_cast<TRelatorioFrp *>(dono)),
      Memoria(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")),
              QStringLiteral("ParametrosFTO"))
{
    setObjectName(QStringLiteral("ParametrosFTO"));
    setWindowTitle(QStringLiteral("Impressão de documentos em formato texto: Opções"));
    // Closing only hides the dialog; the object lives on until its parent or its creator deletes
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    rgpDestino = new QGroupBox(QStringLiteral("Destino"), this);
    rgpDestino->setObjectName(QStringLiteral("rgpDestino"));
    auto *destinos = new QVBoxLayout(rgpDestino);
    rbtImpressora = new QRadioButton(QStringLiteral("Impressora"), rgpDestino);
    rbtTela = new QRadioButton(QStringLiteral("Tela"), rgpDestino);
    rbtArquivo = new QRadioButton(QStringLiteral("Arquivo"), rgpDestino);
    for (QRadioButton *b : {rbtImpressora, rbtTela, rbtArquivo}) {
        destinos->addWidget(b);
        // clicked comes from the operator's action and not from setChecked, so code that changes a
        // button must call HabilitarControles itself, as DefinirItemDoDestino does.
        connect(b, &QRadioButton::clicked, this, [this] { HabilitarControles(); });
    }
    rbtImpressora->setObjectName(QStringLiteral("rbtImpressora"));
    rbtTela->setObjectName(QStringLiteral("rbtTela"));
    rbtArquivo->setObjectName(QStringLiteral("rbtArquivo"));

    auto *papel = new QGroupBox(QStringLiteral("Papel"), this);
    auto *gradePapel = new QGridLayout(papel);
    edtLinhas = numero(papel, "edtLinhas", 1, 999);
    edtColunas = numero(papel, "edtColunas", 1, 9999);
    edtColPag = numero(papel, "edtColPag", 1, 9999);
    gradePapel->addWidget(new QLabel(QStringLiteral("Linhas:"), papel), 0, 0);
    gradePapel->addWidget(edtLinhas, 0, 1);
    gradePapel->addWidget(new QLabel(QStringLiteral("Colunas:"), papel), 1, 0);
    gradePapel->addWidget(edtColunas, 1, 1);
    gradePapel->addWidget(new QLabel(QStringLiteral("Colunas por página:"), papel), 2, 0);
    gradePapel->addWidget(edtColPag, 2, 1);

    cbxDireta = new QCheckBox(QStringLiteral("Impressão direta"), this);
    cbxDireta->setObjectName(QStringLiteral("cbxDireta"));
    connect(cbxDireta, &QCheckBox::clicked, this, [this] { HabilitarControles(); });
    rgpDireta = new QGroupBox(this);
    rgpDireta->setObjectName(QStringLiteral("rgpDireta"));
    auto *direta = new QGridLayout(rgpDireta);
    edtStrIni = new QLineEdit(rgpDireta);
    edtStrIni->setObjectName(QStringLiteral("edtStrIni"));
    cbxAvanco = new QCheckBox(QStringLiteral("Avanço"), rgpDireta);
    cbxAvanco->setObjectName(QStringLiteral("cbxAvanco"));
    direta->addWidget(new QLabel(QStringLiteral("Inicialização:"), rgpDireta), 0, 0);
    direta->addWidget(edtStrIni, 0, 1);
    direta->addWidget(cbxAvanco, 1, 0, 1, 2);

    edtMargemSuperior = numero(this, "edtMargemSuperior", 0, 998);
    edtVias = numero(this, "edtVias", 1, 9999);
    lblVias = new QLabel(QStringLiteral("Vias:"), this);
    lblVias->setObjectName(QStringLiteral("lblVias"));
    auto *outros = new QGridLayout;
    outros->addWidget(new QLabel(QStringLiteral("Margem superior:"), this), 0, 0);
    outros->addWidget(edtMargemSuperior, 0, 1);
    outros->addWidget(lblVias, 1, 0);
    outros->addWidget(edtVias, 1, 1);

    btnFonte = new QPushButton(QStringLiteral("Fonte..."), this);
    btnFonte->setObjectName(QStringLiteral("btnFonte"));
    btnImpressora = new QPushButton(QStringLiteral("Impressora..."), this);
    btnImpressora->setObjectName(QStringLiteral("btnImpressora"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnFonte, &QPushButton::clicked, this, [this] { btnFonteClick(); });
    connect(btnImpressora, &QPushButton::clicked, this, [this] { btnImpressoraClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(rgpDestino);
    esquerda->addWidget(papel);
    auto *direita = new QVBoxLayout;
    direita->addWidget(cbxDireta);
    direita->addWidget(rgpDireta);
    direita->addLayout(outros);
    direita->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnFonte);
    botoes->addWidget(btnImpressora);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(esquerda);
    corpo->addLayout(direita);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(corpo);
    tudo->addLayout(botoes);
    // The window follows the layout's size hint, so it shrinks when MemoriaRestorePlacement hides
    // the copies row.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Memoria.addBoolean(QStringLiteral("cbxAvanco.Checked"), [this] { return cbxAvanco->isChecked(); },
                       [this](bool v) { cbxAvanco->setChecked(v); });
    Memoria.addBoolean(QStringLiteral("cbxDireta.Checked"), [this] { return cbxDireta->isChecked(); },
                       [this](bool v) { cbxDireta->setChecked(v); });
    // The stored key is the object name plus ".Value". Renaming a spin box therefore cuts it off
    // from the value saved under the old name.
    for (QSpinBox *s : {edtColPag, edtColunas, edtLinhas, edtMargemSuperior, edtVias})
        Memoria.addInteger(s->objectName() + QStringLiteral(".Value"), [s] { return s->value(); },
                           [s](int v) { s->setValue(v); });
    Memoria.addText(QStringLiteral("edtStrIni.Text"), [this] { return edtStrIni->text(); },
                    [this](const QString &v) { edtStrIni->setText(v); });
    // The dialog's item is stored, not the job's code: Tela is kept as 1, although its job code is
    // 2.
    Memoria.addInteger(QStringLiteral("rgpDestino.ItemIndex"), [this] { return ItemDoDestino(); },
                       [this](int v) { DefinirItemDoDestino(v); });
    Memoria.afterRestore = [this] { MemoriaRestorePlacement(); };
    // Starts without a destination; -1 is what MemoriaRestorePlacement tests to see whether the
    // report window's values are needed.
    DefinirItemDoDestino(-1);
}

TParametrosFTO::~TParametrosFTO() = default;

int TParametrosFTO::ItemDoDestino() const
{
    if (rbtImpressora->isChecked())
        return 0;
    if (rbtTela->isChecked())
        return 1;
    if (rbtArquivo->isChecked())
        return 2;
    return -1;
}

void TParametrosFTO::DefinirItemDoDestino(int item)
{
    // The position in this array is the item number and must agree with ItemDoDestino. An item
    // outside 0 to 2, such as -1, leaves all three unchecked.
    QRadioButton *botoes[] = {rbtImpressora, rbtTela, rbtArquivo};
    // Radio buttons of one group leave none checked only with exclusivity off for a moment.
    for (QRadioButton *b : botoes)
        b->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i)
        botoes[i]->setChecked(i == item);
    for (QRadioButton *b : botoes)
        b->setAutoExclusive(true);
    HabilitarControles();
}

// Items 1 and 2 trade places: Tela (1) gives code 2 and Arquivo (2) gives code 1. Anything else,
// -1 included, gives 0, so OK without a chosen destination means the printer.
int TParametrosFTO::DestinoDoItem(int item)
{
    switch (item) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

// The exchange is its own inverse, so this mirrors DestinoDoItem. An unknown code selects
// Impressora, which means that the result is never -1.
int TParametrosFTO::ItemDoDestinoFTO(int destino)
{
    switch (destino) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

void TParametrosFTO::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous events come from the window system, for example when a minimised window returns.
    // Restoring then would overwrite what the operator has already changed.
    if (evento->spontaneous())
        return;
    Memoria.restore();
    // rect() starts at the dialog's own corner, so the subtraction turns the main window's centre
    // into the dialog's corner. With a main frame 1000 wide at x 0 and a dialog 400 wide, x is 499
    // - 199 = 300.
    if (QMainWindow *principal = ui::mainWindow(); principal && principal->isVisible())
        move(principal->frameGeometry().center() - rect().center());
}

void TParametrosFTO::MemoriaRestorePlacement()
{
    // A destination brought back by the storage means that the stored values stand; only without
    // one do the report window's current values fill the controls.
    if (ItemDoDestino() < 0) {
        edtLinhas->setValue(Relatorio->LinhasFTO);
        edtColunas->setValue(Relatorio->ColunasFTO);
        DefinirItemDoDestino(ItemDoDestinoFTO(Relatorio->DestinoFTO));
        cbxDireta->setChecked(Relatorio->ImpressaoDiretaFTO);
        edtColPag->setValue(Relatorio->ColunasPorPaginaFTO);
        cbxAvanco->setChecked(Relatorio->AvancoFTO);
        edtMargemSuperior->setValue(Relatorio->MargemSuperiorFTO);
        edtVias->setValue(Relatorio->ViasFTO);
    }
    lblVias->setVisible(Relatorio->PermiteViasFTO);
    edtVias->setVisible(Relatorio->PermiteViasFTO);
    // Export in the report window means a file, so this comes after both sources and overrides the
    // destination either of them gave.
    if (Relatorio->cbxExportar->isChecked())
        DefinirItemDoDestino(2);
    HabilitarControles();
}

void TParametrosFTO::HabilitarControles()
{
    const int item = ItemDoDestino();
    // Arquivo disables direct printing without unchecking it, so the setting returns when the
    // operator goes back to Impressora or Tela. The font can be chosen only for a printer without
    // direct printing.
    cbxDireta->setEnabled(item != 2);
    rgpDireta->setEnabled(item != 2 && cbxDireta->isChecked());
    btnImpressora->setEnabled(item == 0);
    btnFonte->setEnabled(item == 0 && !cbxDireta->isChecked());
}

void TParametrosFTO::btnFonteClick()
{
    QFontDialog dialogo(Relatorio->Fonte, this);
    if (ui::runModal(&dialogo) == QDialog::Accepted)
        Relatorio->Fonte = dialogo.selectedFont();
}

void TParametrosFTO::btnImpressoraClick()
{
    // The printer the text print goes to is the report window's printer choice.
    QInputDialog dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Impressora"));
    dialogo.setLabelText(QStringLiteral("Impressora:"));
    dialogo.setComboBoxItems(ImpressorasDisponiveis());
    dialogo.setComboBoxEditable(false);
    dialogo.setTextValue(Relatorio->cbxImpressora->currentText());
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    // The names offered were read afresh, so one may be missing from the report window's own list;
    // the window then keeps its current printer.
    const int indice = Relatorio->cbxImpressora->findText(dialogo.textValue(), Qt::MatchExactly);
    if (indice >= 0)
        Relatorio->cbxImpressora->setCurrentIndex(indice);
}

void TParametrosFTO::btnOkClick()
{
    {
        // The inner block destroys ampulheta before done closes the dialog.
        TAmpulheta ampulheta;
        Relatorio->ViasFTO = edtVias->value();
        Relatorio->LinhasFTO = edtLinhas->value();
        Relatorio->ColunasFTO = edtColunas->value();
        // Goes through DestinoDoItem because the report window holds job codes, not dialog items.
        Relatorio->DestinoFTO = DestinoDoItem(ItemDoDestino());
        Relatorio->ImpressaoDiretaFTO = cbxDireta->isChecked();
        Relatorio->StringInicialFTO = edtStrIni->text();
        Relatorio->ColunasPorPaginaFTO = edtColPag->value();
        Relatorio->AvancoFTO = cbxAvanco->isChecked();
        Relatorio->MargemSuperiorFTO = edtMargemSuperior->value();
        Memoria.save();
    }
    done(int(ui::ModalResult::Ok));
}
