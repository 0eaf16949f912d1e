/*
 * A row that picks, edits, deletes or duplicates a statement title. The combo's text is the one
 * source of the title: Titulo() reads it trimmed, each handler starts from it, and a hidden line
 * edit follows it through editTextChanged. Handlers that change the stored statements then call
 * AtualizarTitulos to reload the list and DefinirTitulo to leave the right title showing, in that
 * order.
 */
#include "Cb/demonstrativos/TituloDoDemonstrativo.h"

#include "Cb/demonstrativos/DemonstrativoConfiguracao.h"
#include "Cb/demonstrativos/Definicoes.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

TTituloDoDemonstrativo::TTituloDoDemonstrativo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TituloDoDemonstrativo"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(QString::fromUtf8("Título da configuração"), this);
    edtTituloConfiguracao = new QComboBox(this);
    edtTituloConfiguracao->setObjectName(QStringLiteral("edtTituloConfiguracao"));
    // a title not in the list is a new statement
    edtTituloConfiguracao->setEditable(true);
    // Enter in the field adds nothing to the list, whose entries come only from AtualizarTitulos.
    edtTituloConfiguracao->setInsertPolicy(QComboBox::NoInsert);
    // Longer text is cut at 30 characters, also when it arrives through DefinirTitulo.
    edtTituloConfiguracao->lineEdit()->setMaxLength(30);
    edtTituloConfiguracao->setMinimumWidth(220);
    rotulo->setBuddy(edtTituloConfiguracao);
    edtTituloConfiguracaoAuxiliar = new QLineEdit(this);
    edtTituloConfiguracaoAuxiliar->setObjectName(QStringLiteral("edtTituloConfiguracaoAuxiliar"));
    edtTituloConfiguracaoAuxiliar->hide();
    btnEditarConfiguracao = new QPushButton(QStringLiteral("Editar"), this);
    btnEditarConfiguracao->setObjectName(QStringLiteral("btnEditarConfiguracao"));
    l->addWidget(rotulo);
    l->addWidget(edtTituloConfiguracao, 1);
    l->addWidget(btnEditarConfiguracao);
    connect(edtTituloConfiguracao, &QComboBox::editTextChanged, edtTituloConfiguracaoAuxiliar, &QLineEdit::setText);
    connect(btnEditarConfiguracao, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TTituloDoDemonstrativo::btnEditarConfiguracaoClick"), [this] { btnEditarConfiguracaoClick(); }));

    MenuDemonstrativo = new QMenu(this);
    MenuDemonstrativo->setObjectName(QStringLiteral("MenuDemonstrativo"));
    QAction *excluir = MenuDemonstrativo->addAction(QStringLiteral("Excluir este demonstrativo"));
    excluir->setObjectName(QStringLiteral("menuExcluirDemonstrativo"));
    QAction *duplicar = MenuDemonstrativo->addAction(QStringLiteral("Duplicar demonstrativo..."));
    duplicar->setObjectName(QStringLiteral("menuDuplicarDemonstrativo"));
    connect(excluir, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TTituloDoDemonstrativo::menuExcluirDemonstrativoClick"), [this] { menuExcluirDemonstrativoClick(); }));
    connect(duplicar, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TTituloDoDemonstrativo::menuDuplicarDemonstrativoClick"), [this] { menuDuplicarDemonstrativoClick(); }));
    AtualizarTitulos();
}

QString TTituloDoDemonstrativo::Titulo() const
{
    return edtTituloConfiguracao->currentText().trimmed();
}

// Changes the text only, not the combo's current index, so callers need Titulo() and not the
// index. The hidden copy follows when the text differs.
void TTituloDoDemonstrativo::DefinirTitulo(const QString &titulo)
{
    edtTituloConfiguracao->setEditText(titulo);
}

// Keeps what the user has typed, even a title not yet in the list.
void TTituloDoDemonstrativo::AtualizarTitulos()
{
    const QString atual = edtTituloConfiguracao->currentText();
    // Clearing and refilling change the edit text for a moment; without the blocker the hidden
    // copy would take those passing values.
    const QSignalBlocker bloqueio(edtTituloConfiguracao);
    edtTituloConfiguracao->clear();
    if (ModuloDados)
        edtTituloConfiguracao->addItems(demonstrativo::TitulosDosDemonstrativos(ModuloDados->Empresa));
    // Needed because clear() empties the text and the first item added to an empty combo becomes
    // current. In the constructor this leaves the field blank instead of showing the first title.
    edtTituloConfiguracao->setEditText(atual);
}

void TTituloDoDemonstrativo::OferecerMenu(bool oferecer)
{
    QWidget *alvo = edtTituloConfiguracao->lineEdit();
    alvo->setContextMenuPolicy(oferecer ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Drops the connection of an earlier call, so repeated calls with true still open the menu
    // once per click.
    disconnect(alvo, &QWidget::customContextMenuRequested, this, nullptr);
    if (oferecer)
        connect(alvo, &QWidget::customContextMenuRequested, this,
                [this, alvo](const QPoint &p) { MenuDemonstrativo->popup(alvo->mapToGlobal(p)); });
}

void TTituloDoDemonstrativo::btnEditarConfiguracaoClick()
{
    TAmpulheta ampulheta;
    const QString titulo = Titulo();
    if (titulo.isEmpty())
        throw EErro(QString::fromUtf8("Você deve definir o título da configuração"));
    // The dialog belongs to the window, which may destroy it during the modal loop; the QPointer
    // is then null and the delete below does nothing.
    QPointer<TDemonstrativoConfiguracao> editor = new TDemonstrativoConfiguracao(window());
    editor->Editar(titulo);
    ui::runModal(editor);
    delete editor.data();
    AtualizarTitulos();
    // Puts back the trimmed title: " DRE " typed before the edit shows as "DRE" after it, and the
    // hidden copy follows.
    DefinirTitulo(titulo);
}

void TTituloDoDemonstrativo::menuExcluirDemonstrativoClick()
{
    const QString titulo = Titulo();
    if (titulo.isEmpty())
        return;
    // every line of the statement goes: asked first
    if (Perguntar(QString::fromUtf8("Excluir o demonstrativo '%1' com todas as suas linhas?").arg(titulo), pbSimNao | pbSegundoBotaoPadrao)
        != rpSim)
        return;
    demonstrativo::ExcluirDemonstrativo(ModuloDados->Empresa, titulo);
    AtualizarTitulos();
    // The reload restored the deleted title's text, so it is cleared here, after it.
    DefinirTitulo(QString());
}

void TTituloDoDemonstrativo::menuDuplicarDemonstrativoClick()
{
    const QString titulo = Titulo();
    if (titulo.isEmpty())
        return;
    QPointer<TNomeNovoDemonstrativo> dialogo = new TNomeNovoDemonstrativo(window());
    const bool ok = ui::runModal(dialogo) == int(ui::ModalResult::Ok);
    // The name must be read before the dialog is deleted; a dialog already gone gives an empty
    // name, which ends the handler like a cancel.
    const QString novo = dialogo ? dialogo->edtNovoNome->text().trimmed() : QString();
    delete dialogo.data();
    if (!ok || novo.isEmpty())
        return;
    demonstrativo::DuplicarDemonstrativo(ModuloDados->Empresa, titulo, novo);
    AtualizarTitulos();
    // The copy becomes the chosen title, so the next Editar opens it and not the source.
    DefinirTitulo(novo);
}
