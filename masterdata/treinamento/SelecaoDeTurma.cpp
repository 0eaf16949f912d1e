/*
 * Lets the user choose an active class, by typing its code or from a list, in a window whose name,
 * title and action button text come from the caller. The constructor builds the controls and
 * prepares the query without opening it; Concluir then opens it, fills the selector and installs
 * the key handling. Concluir must run after any further controls have been added, since it reaches
 * only widgets that exist at that moment. Enter in a field passes through eventFilter to
 * FormKeyPress, which moves the focus on.
 */
#include "masterdata/treinamento/SelecaoDeTurma.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "masterdata/treinamento/EdicaoAlunosDaTurma.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSelecaoDeTurma::TSelecaoDeTurma(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                                 const QString &titulo, const QString &acao)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);

    auto *layout = new QVBoxLayout(this);
    campos_ = new QGridLayout;
    lblTurma = new QLabel(QStringLiteral("Turma"), this);
    lblTurma->setObjectName(QStringLiteral("lblTurma"));
    edtTurma = new TEdicao(this);
    edtTurma->setObjectName(QStringLiteral("edtTurma"));
    edtTurma->setMaximumWidth(90);
    cbxTurma = new TDBEdicaoPesquisa(this);
    cbxTurma->setObjectName(QStringLiteral("cbxTurma"));
    // Both this name and the column names in Selected have to be columns of
    // ConsultaDasTurmasAtivas.
    cbxTurma->LookupField = QStringLiteral("Código da turma");
    cbxTurma->Selected = {QStringLiteral("Turma\t50\tTurma"), QStringLiteral("Código da turma\t10\tCódigo")};
    // The link is made in both directions, so that the edit knows its list and the list its edit.
    cbxTurma->DefinirLinkEdit(edtTurma);
    edtTurma->DefinirLinkCombo(cbxTurma);
    for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edtTurma), static_cast<TControleComPesquisa *>(cbxTurma)}) {
        c->MenuLookup = QStringLiteral("imtTurmaConsulta");
        c->MenuInsert = QStringLiteral("imtEdicaoTurma");
    }
    auto *linhaTurma = new QHBoxLayout;
    linhaTurma->addWidget(edtTurma);
    linhaTurma->addWidget(cbxTurma, 1);
    campos_->addWidget(lblTurma, 0, 0);
    campos_->addLayout(linhaTurma, 0, 1);
    layout->addLayout(campos_);
    layout->addStretch();

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnAbrir = new QPushButton(acao, this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnAbrir);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    resize(470, 150);

    // The name handed to Protegido follows the window: with nome "Exemplo" it is
    // "TExemplo::btnAbrirClick", while the cancel button uses a fixed one.
    connect(btnAbrir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("T") + nome + QStringLiteral("::btnAbrirClick"),
                      [this] { btnAbrirClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TSelecaoDeTurma::btnCancelarClick"), [this] { btnCancelarClick(); }));

    qryTurmas.setConnection(&ModuloDados->Empresa);
    qryTurmas.setLockType(db::LockType::ReadOnly);
    qryTurmas.setSql(ConsultaDasTurmasAtivas);
    // The handlers are set before Concluir opens the query, so its first opening already passes
    // through them.
    qryTurmas.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryTurmas.afterOpen.set([](db::Dataset &d) {
        if (ModuloDados)
            ModuloDados->DoAfterOpen(d);
    });
}

void TSelecaoDeTurma::Concluir()
{
    // The search is recursive and includes the buttons; eventFilter leaves those out itself.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    qryTurmas.open();
    edtTurma->Loaded();
    cbxTurma->Loaded();
    cbxTurma->DefinirLookupTable(&qryTurmas);
    InicializarCustomizacao();
}

void TSelecaoDeTurma::btnCancelarClick()
{
    close();
}

void TSelecaoDeTurma::DoBeforeOpen(db::Dataset &dataset)
{
    if (ModuloDados)
        ModuloDados->DoBeforeOpen(dataset);
}

// The key is passed by reference, and 0 on return means it was used up; any key but 13 comes back
// unchanged.
void TSelecaoDeTurma::FormKeyPress(int &tecla)
{
    if (tecla != 13)
        return;
    tecla = 0;
    focusNextChild();
}

bool TSelecaoDeTurma::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter moves on from the fields; a button takes it as a press.
    if (evento->type() == QEvent::KeyPress && !qobject_cast<QAbstractButton *>(objeto)) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        // Both the main and the keypad Enter become 13. FormKeyPress sets it to 0, so true is
        // returned and the field never sees the key; all other events go on to the base class.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            int tecla = 13;
            FormKeyPress(tecla);
            if (tecla == 0)
                return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}
