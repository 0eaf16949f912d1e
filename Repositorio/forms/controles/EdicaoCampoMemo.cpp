/*
 * Edits a field's text in a modal dialog that remembers its placement. Iniciar() loads the memo
 * without marking it as changed; typing then sets Modificado and enables OK, and only in that case
 * does OK write to the field. OK and Cancel both end in done(), which saves the placement, while
 * showEvent() restores it or centres the window.
 */
#include "Repositorio/forms/controles/EdicaoCampoMemo.h"
#include "Repositorio/forms/janela/PainelOkCancelar.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/ValorTemporario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

namespace {
// Centred on the main window; on the screen when there is none.
void CentralizarNaJanelaPrincipal(QWidget *janela)
{
    // Subtracting the dialog's own centre makes the two centres meet: with the main window centred
    // at (500, 400), a 256 by 182 dialog, whose centre is (127, 90), moves to (373, 310).
    if (QMainWindow *principal = ui::mainWindow(); principal && principal->isVisible())
        janela->move(principal->frameGeometry().center() - janela->rect().center());
    else
        ui::centerOnScreen(janela);
}
}

TEdicaoCampoMemo::TEdicaoCampoMemo(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      Posicionamento(this, Memoria)
{
    setObjectName(QStringLiteral("EdicaoCampoMemo"));
    resize(256, 182);
    setMinimumSize(256, 150);

    edtMemo = new QPlainTextEdit(this);
    edtMemo->setObjectName(QStringLiteral("edtMemo"));
    edtMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    pnlInferior = CriarPainelOkCancelar(this, btnOk, btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(edtMemo, 1);
    layout->addWidget(pnlInferior);

    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    registro_ = std::make_shared<settings::RegistryStorage>();
    // The root follows the system and company database selected when the window opens.
    ConfigurarMemoriaRegistro(Memoria, registro_);
    // Configured again before a restore, so a selection made after construction is taken into
    // account.
    Posicionamento.beforeRestore = [this] { ConfigurarMemoriaRegistro(Memoria, registro_); };

    connect(edtMemo, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText() also emits textChanged; the flag keeps the loading from counting as a
        // change.
        if (iniciando_)
            return;
        Modificado = true;
        btnOk->setEnabled(true);
    });
    connect(btnOk, &QPushButton::clicked, this, &TEdicaoCampoMemo::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TEdicaoCampoMemo::reject);
}

TEdicaoCampoMemo::~TEdicaoCampoMemo() = default;

void TEdicaoCampoMemo::Iniciar(db::Field *campo, const QString &texto)
{
    Campo = campo;
    Modificado = false;
    {
        TValorTemporario iniciando(iniciando_, true, false);
        setWindowTitle(campo ? campo->displayLabel() : QString());
        // With neither a text nor a field, the memo starts empty.
        edtMemo->setPlainText(!texto.isEmpty() ? texto : campo ? campo->asString() : QString());
    }
    btnOk->setEnabled(Modificado);
}

void TEdicaoCampoMemo::btnOkClick()
{
    if (Modificado && Campo) {
        db::Dataset &dados = Campo->dataset();
        // A dataset already in edit or insert keeps its state; calling edit() on a row being
        // inserted is thus avoided.
        if (dados.state() != db::DatasetState::Edit && dados.state() != db::DatasetState::Insert)
            dados.edit();
        Campo->setValue(edtMemo->toPlainText());
    }
    done(int(ui::ModalResult::Ok));
}

// Esc and the window's close button arrive here too, so they give the same result as btnCancelar.
void TEdicaoCampoMemo::reject()
{
    done(int(ui::ModalResult::Cancel));
}

void TEdicaoCampoMemo::done(int resultado)
{
    // Must come before QDialog::done(), which hides the window.
    if (isVisible())
        Posicionamento.save();
    QDialog::done(resultado);
}

void TEdicaoCampoMemo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window returns; placing
    // it again would undo the user's move.
    if (event->spontaneous())
        return;
    if (!Posicionamento.restore())
        CentralizarNaJanelaPrincipal(this);
}

void EditarCampoMemo(db::Field *campo, const QString &texto)
{
    auto dialogo = std::make_unique<TEdicaoCampoMemo>();
    dialogo->Iniciar(campo, texto);
    ui::runModal(dialogo.get());
}
