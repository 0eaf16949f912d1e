/*
 * Removes a class chosen in the base window, adding no fields of its own. The action button first
 * checks that the class exists, then asks for confirmation, and only then calls
 * EstornarAberturaDeTurma and reloads the list. An unknown class leaves as an exception and a
 * refusal as a plain return, both before anything is removed.
 */
#include "masterdata/treinamento/TurmaEstornoAbertura.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "masterdata/treinamento/AberturaDeTurma.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>
#include <QPushButton>

namespace {
constexpr int kSimNaoComNaoPadrao = 0x4 | 0x100;
// The one answer that lets the removal go on; whatever else MensagemPergunta returns ends the
// click.
constexpr int kRespostaSim = 6;
}

TTurmaEstornoAbertura::TTurmaEstornoAbertura(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TSelecaoDeTurma(dono, std::move(solicitante), QStringLiteral("TurmaEstornoAbertura"),
                      QStringLiteral("Estorno de abertura de turma"), QStringLiteral("Estornar"))
{
    setTabOrder(cbxTurma, btnAbrir);
    Concluir();
}

void TTurmaEstornoAbertura::btnAbrirClick()
{
    // Kept in a local because the field is cleared before the final message names the class.
    const QString turma = edtTurma->text();
    {
        // Ends with its block, before the question waits for the operator; the removal gets
        // another one.
        TAmpulheta ampulheta;
        if (!TurmaExiste(ModuloDados->Empresa, turma))
            throw EErro(QStringLiteral("Turma não encontrada"));
    }
    // Everything of the class goes, its students and their scholarships with it.
    if (MensagemPergunta(QStringLiteral("Confirma o estorno da abertura da turma %1?\n\nA turma, seus alunos e as "
                                        "bolsas deles serão removidos.")
                             .arg(turma),
                         kSimNaoComNaoPadrao)
        != kRespostaSim)
        return;
    {
        TAmpulheta ampulheta;
        EstornarAberturaDeTurma(ModuloDados->Empresa, turma);
    }
    qryTurmas.close();
    qryTurmas.open();
    cbxTurma->CarregarLista();
    // The code typed here no longer names a class once the removal is done.
    edtTurma->clear();
    MensagemInformacao(QStringLiteral("Turma ") + turma + QStringLiteral(" removida com sucesso"));
}

void AbrirTurmaEstornoAbertura(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TTurmaEstornoAbertura(ui::mainWindow(), std::move(solicitante)));
}
