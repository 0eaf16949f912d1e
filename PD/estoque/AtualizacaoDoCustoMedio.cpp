/*
 * Runs the recomputation of the average costs in one transaction behind a progress window.
 * AtualizarCustoMedioDoEstoque opens the window, calls AtualizarCustoMedioComEvolucao and ends the
 * window whether the run finished, was cancelled or raised; the progress callback moves the bar
 * and carries a cancel back to the database code.
 */
#include "PD/estoque/AtualizacaoDoCustoMedio.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/procedures/CustoMedio.h"
#include "mainwindow/servicos/ComandosComRegras.h"
#include "platform/db/Connection.h"
#include "platform/ui/MdiHost.h"

#include <QProgressBar>
#include <QFont>
#include <QLabel>

TAtualizarCustoMedio::TAtualizarCustoMedio(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("AtualizarCustoMedio"));
    setWindowTitle(QString::fromUtf8("Atualizando custo médio..."));
    // no border icons: the run ends by itself or by "Cancelar"
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    DefinirFase(QStringLiteral("Aguarde..."));
    QFont negrito = lblFase->font();
    negrito.setBold(true);
    lblFase->setFont(negrito);
}

namespace pd {

bool AtualizarCustoMedioComEvolucao(db::Connection &conexao, TEvolucao &janela)
{
    conexao.beginTransaction();
    try {
        database::AtualizarCustoMedio(conexao, [&janela](int feitos, int total) {
            // The total comes with the first call, so the bar is set up here and not before the
            // run.
            if (feitos == 1)
                janela.Preparar(100, total, 1);
            ++janela.ItensProcessados;
            janela.pgbEvolucao->setValue(qMin(janela.pgbEvolucao->maximum(), janela.pgbEvolucao->value() + janela.Incremento));
            // the window answers while the database works; "Cancelar" is looked at after each product
            return !janela.Cancelado();
        });
        conexao.commit();
        return true;
    } catch (const database::CancelamentoDoCustoMedio &) {
        conexao.rollback();
        return false;
    } catch (...) {
        // An error may already have ended the transaction; another rollback could then hide the
        // error being raised.
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

void AtualizarCustoMedioDoEstoque()
{
    if (!ModuloDados)
        return;
    TAtualizarCustoMedio janela(ui::mainWindow());
    // The window lives on the stack, so closing it must not free it.
    janela.LiberarAoFechar = false;
    {
        // The block ends the hourglass before the run, during which "Cancelar" can be used.
        TAmpulheta ampulheta;
        janela.Iniciar();
    }
    try {
        AtualizarCustoMedioComEvolucao(ModuloDados->Empresa, janela);
    } catch (...) {
        janela.Terminar(false);
        throw;
    }
    // at the end, as after a cancel, the window goes and the other windows are usable again
    janela.Terminar(false);
}

void RegistrarAtualizacaoDoCustoMedio()
{
    database::RegistrarAtualizacaoDoCustoMedio();
    CriarAtualizarCustoMedio() = [] { AtualizarCustoMedioDoEstoque(); };
}

}
