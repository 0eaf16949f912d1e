/*
 * Lets the operator move classes between a registration's own list on the left and the available
 * ones on the right, and create, rename or remove classes in the database. New classes go through
 * the owner editor's qryClasse; renames and removals run as direct SQL in a transaction, after
 * which qryClasse is reopened to see them. The lists change only once the database step has
 * succeeded. Ajustar closes each path to keep the buttons in line with the selection.
 */
#include "masterdata/cadastro/ClassificacaoCadastro.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "masterdata/cadastro/ClasseEdicao.h"
#include "masterdata/cadastro/EdicaoCadastro.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kClasseDialogo = QStringLiteral("TClassificacaoCadastro");
}

TClassificacaoCadastro::TClassificacaoCadastro(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ClassificacaoCadastro"));
    setWindowTitle(QStringLiteral("Classificação"));
    auto *v = new QVBoxLayout(this);
    dlsClasses = new TDuplaLista(this);
    dlsClasses->setObjectName(QStringLiteral("dlsClasses"));
    dlsClasses->lblEsquerda->setText(QStringLiteral("Classes deste cadastro"));
    dlsClasses->lblDireita->setText(QStringLiteral("Classes disponíveis"));
    v->addWidget(dlsClasses, 1);
    auto *botoes = new QHBoxLayout;
    const auto botao = [&](QPushButton *&b, const char *nome, const QString &legenda) {
        b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Qt makes push buttons in a dialog auto-default, so Enter could press one of these three.
        // Turning that off leaves Enter to the list and to the default "Ok".
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(btnNova, "btnNova", QStringLiteral("Nova..."));
    botao(btnAlterar, "btnAlterar", QStringLiteral("Alterar..."));
    botao(btnRemover, "btnRemover", QStringLiteral("Remover"));
    botoes->addStretch();
    v->addLayout(botoes);
    resize(460, 300);

    // An empty result stands for a cancelled prompt, and callers then change nothing. The name is
    // trimmed here because the prompt trims only for its own test.
    PedirNome = [this](const QString &atual) {
        TClasseEdicao nome(this);
        nome.edtClasse->setText(atual);
        // setText emits no textChanged when the text stays the same, so the state of "Ok" is
        // refreshed by hand.
        nome.edtClasseChange();
        return ui::runModal(&nome) == QDialog::Accepted || ui::modalResult(&nome) == int(ui::ModalResult::Ok)
                   ? nome.edtClasse->text().trimmed()
                   : QString();
    };
    connect(btnNova, &QPushButton::clicked, this,
            Protegido(this, kClasseDialogo + QStringLiteral("::btnNovaClick"), [this] { btnNovaClick(); }));
    connect(btnAlterar, &QPushButton::clicked, this,
            Protegido(this, kClasseDialogo + QStringLiteral("::btnAlterarClick"), [this] { btnAlterarClick(); }));
    connect(btnRemover, &QPushButton::clicked, this,
            Protegido(this, kClasseDialogo + QStringLiteral("::btnRemoverClick"), [this] { btnRemoverClick(); }));
    for (QToolButton *b : {dlsClasses->btnDireita, dlsClasses->btnTodosDireita, dlsClasses->btnEsquerda, dlsClasses->btnTodosEsquerda})
        connect(b, &QToolButton::clicked, this, [this] { Ajustar(); });
    // The filter set on both lists lets eventFilter see their focus changes and, on the right one,
    // the Enter key.
    for (QListWidget *l : {dlsClasses->lbxEsquerda, dlsClasses->lbxDireita}) {
        connect(l, &QListWidget::itemSelectionChanged, this, [this] { Ajustar(); });
        l->installEventFilter(this);
    }
    Ajustar();
}

TEdicaoCadastro *TClassificacaoCadastro::Editor() const
{
    // Gives null when the dialog has no parent or one of another type, so each caller has to test
    // the result.
    return qobject_cast<TEdicaoCadastro *>(parent());
}

void TClassificacaoCadastro::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    FormShow();
}

void TClassificacaoCadastro::FormShow()
{
    // With no class assigned yet, the first Enter should pick a class instead of closing the
    // dialog. Focus goes to the available list with its first item selected, and "Ok" stops being
    // the default until eventFilter has moved something.
    if (dlsClasses->lbxEsquerda->count() == 0) {
        dlsClasses->lbxDireita->setFocus();
        if (dlsClasses->lbxDireita->count() > 0)
            dlsClasses->SelecionarItem(dlsClasses->lbxDireita, 0);
        okPadrao_ = false;
        dlsClasses->btnOk->setDefault(false);
    }
    dlsClasses->lbxEsquerda->setMinimumHeight(97);
    dlsClasses->lbxDireita->setMinimumHeight(97);
    Ajustar();
}

bool TClassificacaoCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dlsClasses->lbxDireita && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter moves the selection to the left only while "Ok" is not the default and the move
        // button is enabled. After that move "Ok" becomes the default, so a second Enter can
        // confirm the dialog.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && !okPadrao_
            && dlsClasses->btnEsquerda->isEnabled()) {
            dlsClasses->btnEsquerdaClick();
            Ajustar();
            okPadrao_ = true;
            dlsClasses->btnOk->setDefault(true);
            // Consuming the key keeps this same Enter from also reaching the dialog and pressing
            // the button just made default.
            return true;
        }
    }
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
        Ajustar();
    return QDialog::eventFilter(objeto, evento);
}

void TClassificacaoCadastro::Ajustar()
{
    dlsClasses->Ajustar();
    // Renaming and removing work on a single name, so selecting none or several available classes
    // disables both buttons.
    const bool um = dlsClasses->lbxDireita->selectedItems().size() == 1;
    btnAlterar->setEnabled(um);
    btnRemover->setEnabled(um);
}

QString TClassificacaoCadastro::NomeSelecionado() const
{
    const int i = TDuplaLista::ObterSelecionado(dlsClasses->lbxDireita);
    return i >= 0 ? dlsClasses->lbxDireita->item(i)->text() : QString();
}

void TClassificacaoCadastro::ReabrirClasses()
{
    // Closing and opening again makes the dataset read the rows that direct SQL changed behind it.
    // Without an editor there is nothing to refresh.
    if (TEdicaoCadastro *editor = Editor()) {
        editor->qryClasse.close();
        editor->qryClasse.open();
    }
}

void TClassificacaoCadastro::btnNovaClick()
{
    const QString nome = PedirNome(QString());
    if (!nome.isEmpty()) {
        TEdicaoCadastro *editor = Editor();
        // Thrown outside the try block, so it goes to the Protegido wrapper of the click, whereas
        // database errors below are shown here and undone.
        if (!editor)
            throw EErro(QStringLiteral("Classe EdicaoCadastro não encontrada"));
        try {
            editor->qryClasse.append();
            editor->qryClasse.fieldByName(QStringLiteral("Nome")).setValue(nome);
            editor->qryClasse.post();
            // The list gets the name only after post has succeeded, so a refused insert leaves no
            // entry behind.
            dlsClasses->AdicionarADireita(nome, false);
        } catch (const std::exception &erro) {
            MostrarException(this, erro, kClasseDialogo + QStringLiteral("::btnNovaClick"));
            // Drops the row still being inserted before the dataset is reopened.
            editor->qryClasse.cancel();
            ReabrirClasses();
        }
    }
    Ajustar();
}

void TClassificacaoCadastro::RenomearClasse(const QString &antigo, const QString &novo)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // Both tables hold the class name itself, so they must change together. The commit comes last,
    // and an exception in either update leaves before it.
    db::TransactionGuard transacao(ModuloDados->Geral);
    db::Params p;
    p.add(db::Param(QStringLiteral("NOVO"))).setValue(novo);
    p.add(db::Param(QStringLiteral("ANTIGO"))).setValue(antigo);
    // No affected row means the old name is gone from Classe, and the rename stops before ClassCad
    // is touched. The second update's count is not tested because a class may have no
    // registrations.
    if (ModuloDados->Geral.execute(QStringLiteral("update Classe set Nome = :NOVO where Nome = :ANTIGO"), p) == 0)
        throw EErro(QStringLiteral("Classe não encontrada na tabela de classes do cadastro"));
    ModuloDados->Geral.execute(QStringLiteral("update ClassCad set Classe = :NOVO where Classe = :ANTIGO"), p);
    transacao.commit();
}

void TClassificacaoCadastro::RemoverClasse(const QString &nome)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    db::TransactionGuard transacao(ModuloDados->Geral);
    db::Dataset uso;
    uso.setConnection(&ModuloDados->Geral);
    uso.setSql(QStringLiteral("select count(*) as N from ClassCad where Classe = :NOME"));
    uso.paramByName(QStringLiteral("NOME")).setValue(nome);
    uso.open();
    const int n = uso.fieldByName(QStringLiteral("N")).asInteger();
    uso.close();
    // A class still in use is refused: with 3 rows in ClassCad the message reports 3 and the
    // delete is never reached. The count is taken inside the same transaction as the delete.
    if (n > 0)
        throw EErro(QStringLiteral("A classe %1 está em %2 cadastro(s) e não pode ser removida").arg(nome).arg(n));
    db::Params p;
    p.add(db::Param(QStringLiteral("NOME"))).setValue(nome);
    if (ModuloDados->Geral.execute(QStringLiteral("delete from Classe where Nome = :NOME"), p) == 0)
        throw EErro(QStringLiteral("Classe não encontrada na tabela de classes do cadastro"));
    transacao.commit();
}

void TClassificacaoCadastro::btnAlterarClick()
{
    const QString atual = NomeSelecionado();
    TEdicaoCadastro *editor = Editor();
    // The selected name must still be in qryClasse, compared without regard to case, before the
    // operator is asked for a new one.
    if (atual.isEmpty() || !editor
        || !editor->qryClasse.locate(QStringLiteral("Nome"), atual, int(db::LocateOption::CaseInsensitive)))
        throw EErro(QStringLiteral("Classe não encontrada na tabela de classes do cadastro"));
    const QString novo = PedirNome(atual);
    // This comparison does respect case, so changing "Vip" to "VIP" counts as a rename, while
    // confirming the same text does nothing.
    if (!novo.isEmpty() && novo != atual) {
        try {
            RenomearClasse(atual, novo);
            ReabrirClasses();
            // The selection is looked up again and the item may be null, in which case the text is
            // left alone.
            if (QListWidgetItem *item = dlsClasses->lbxDireita->item(TDuplaLista::ObterSelecionado(dlsClasses->lbxDireita)))
                item->setText(novo);
        } catch (const std::exception &erro) {
            MostrarException(this, erro, kClasseDialogo + QStringLiteral("::btnAlterarClick"));
            ReabrirClasses();
        }
    }
    Ajustar();
}

void TClassificacaoCadastro::btnRemoverClick()
{
    const QString nome = NomeSelecionado();
    TEdicaoCadastro *editor = Editor();
    if (nome.isEmpty() || !editor
        || !editor->qryClasse.locate(QStringLiteral("Nome"), nome, int(db::LocateOption::CaseInsensitive)))
        throw EErro(QStringLiteral("Classe não encontrada na tabela de classes do cadastro"));
    // Any answer other than 6 leaves before the database or the list is touched.
    if (MensagemPergunta(QStringLiteral("Você confirma a remoção da classe %1 ?").arg(nome), 4 | 0x100) != 6)
        return;
    try {
        RemoverClasse(nome);
        ReabrirClasses();
        // takeItem hands ownership to the caller, so the item must be deleted here. With nothing
        // selected it returns null, and deleting null does nothing.
        delete dlsClasses->lbxDireita->takeItem(TDuplaLista::ObterSelecionado(dlsClasses->lbxDireita));
    } catch (const std::exception &erro) {
        MostrarException(this, erro, kClasseDialogo + QStringLiteral("::btnRemoverClick"));
        ReabrirClasses();
    }
    Ajustar();
}
