/*
 * Starts a new class from an existing one: the base window supplies the choice of the current
 * class, and the constructor adds the new code and its description. The action button checks the
 * code, hands the copying to AbrirTurmaPorCopia and then reloads the list. A failure leaves as an
 * exception, so the reload and the success message are reached only once the copy has returned.
 */
#include "masterdata/treinamento/TurmaAbertura.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "masterdata/treinamento/AberturaDeTurma.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

TTurmaAbertura::TTurmaAbertura(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TSelecaoDeTurma(dono, std::move(solicitante), QStringLiteral("TurmaAbertura"), QStringLiteral("Abertura de turma"),
                      QStringLiteral("Abrir"))
{
    lblTurma->setText(QStringLiteral("Turma atual"));
    lblNovaTurma = new QLabel(QStringLiteral("Nova turma"), this);
    lblNovaTurma->setObjectName(QStringLiteral("lblNovaTurma"));
    edtNovaTurma = new QLineEdit(this);
    edtNovaTurma->setObjectName(QStringLiteral("edtNovaTurma"));
    edtNovaTurma->setMaxLength(10);
    edtNovaTurma->setMaximumWidth(90);
    lblDescricao = new QLabel(QStringLiteral("Descrição"), this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    edtDescricao = new QLineEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(60);
    Campos()->addWidget(lblNovaTurma, 1, 0);
    Campos()->addWidget(edtNovaTurma, 1, 1, Qt::AlignLeft);
    Campos()->addWidget(lblDescricao, 2, 0);
    Campos()->addWidget(edtDescricao, 2, 1);
    setTabOrder(cbxTurma, edtNovaTurma);
    setTabOrder(edtNovaTurma, edtDescricao);
    setTabOrder(edtDescricao, btnAbrir);
    // Has to follow the rows and the tab order: the customisation it starts would otherwise run
    // before these controls exist.
    Concluir();
}

void TTurmaAbertura::btnAbrirClick()
{
    // A class without a code could be neither found nor reversed.
    if (edtNovaTurma->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("Informe o código da nova turma"));
    const QString nova = edtNovaTurma->text();
    {
        // Lives only for the copy: the block ends it before the message appears, and also when the
        // copy throws.
        TAmpulheta ampulheta;
        AbrirTurmaPorCopia(ModuloDados->Empresa, edtTurma->text(), nova, edtDescricao->text());
    }
    // Closing and opening runs the query again, so the list loaded next can include the class just
    // created.
    qryTurmas.close();
    qryTurmas.open();
    cbxTurma->CarregarLista();
    MensagemInformacao(QStringLiteral("Turma ") + nova + QStringLiteral(" criada e copiada com sucesso"));
}

void AbrirTurmaAbertura(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TTurmaAbertura(ui::mainWindow(), std::move(solicitante)));
}
