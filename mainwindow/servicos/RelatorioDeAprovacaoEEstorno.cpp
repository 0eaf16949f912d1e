/*
 * Reports budget approvals and their reversals from the RegMov log. The options window holds two
 * check boxes and a period; PassarParametros turns them into a type condition and two date
 * parameters on the preview's qryRegMov. The details of each entry are extracted from the
 * Complemento text by dbo.ExtrairValor. The options are kept in MemoriaLocal, apart from what the
 * base class stores.
 */
#include "mainwindow/servicos/RelatorioDeAprovacaoEEstorno.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int kLinhaDoTipoDasAprovacoes = 7;

// Gives the same column names as the preview's query, and no rows.
const QString kCamposDasAprovacoes = QStringLiteral(
    "select * from(Select dbo.ExtrairValor('Obra',Complemento) as Obra,dbo.ExtrairValor('Nome',Complemento) as DescObra,"
    "dbo.ExtrairValor('Início',Complemento) as Início,dbo.ExtrairValor('Duração',Complemento) as Duração,"
    "Hora as Data,Operador,Tipo,Tabela,Complemento from RegMov where 1=0)t");

}

TRelatorioDeAprovacaoEEstornoVisualizacao::TRelatorioDeAprovacaoEEstornoVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("RelatorioDeAprovacaoEEstornoVisualizacao"), QString())
{
    if (ModuloDados)
        qryRegMov.setConnection(&ModuloDados->EmpresaAdm);
    qryRegMov.setLockType(db::LockType::ReadOnly);
    // DateDiff(Day) counts midnights crossed, so the hour of an entry does not matter. With a
    // period of the 10th to the 12th, an entry of the 12th at 23:50 gives 0 against Fim and is
    // listed; one of the 9th at 23:59 gives 1 against Inicio and is left out.
    qryRegMov.setSql(QStringList{
        QStringLiteral("Select "),
        QStringLiteral("  dbo.ExtrairValor('Obra',Complemento) as Obra,"),
        QStringLiteral("  dbo.ExtrairValor('Nome',Complemento) as DescObra,"),
        QStringLiteral("  dbo.ExtrairValor('Início',Complemento) as Início,"),
        QStringLiteral("  dbo.ExtrairValor('Duração',Complemento) as Duração,   Hora as Data, Operador, Tipo, Tabela, Complemento"),
        QStringLiteral("from  RegMov"),
        QStringLiteral("where DateDiff(Day, Hora, :Inicio)  <=0 and DateDiff(Day, Hora, :Fim) >=0"),
        QStringLiteral("/*Linha 7*/"),
        QString(),
    });
    Consultas << &qryRegMov;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryRegMov);
    PrepararRelatorio();
    CarregarModeloDoPrograma(QStringLiteral("RelatorioDeAprovacaoEEstorno"), Relatorio);
    modelos::RegistrarSemDominio(Relatorio);
}

TRelatorioDeAprovacaoEEstorno::TRelatorioDeAprovacaoEEstorno(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDeAprovacaoEEstorno"));
    setWindowTitle(QStringLiteral("Relatorio de Aprovação e Estorno"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    Campos.setSql(kCamposDasAprovacoes);
    Campos.open();
    // Creates the widgets; the four public pointers below are just shortcuts to them.
    opcoes_ = modelos::OpcoesDeSituacaoEPeriodo(pgnOpcoes, MemoriaLocal, QStringLiteral("grpSituacao"), QStringLiteral("Aprovados"),
                                                QStringLiteral("Estornados"));
    cbxAprovados = opcoes_.Primeiro;
    cbxEstornados = opcoes_.Segundo;
    edtDataInicial = opcoes_.Periodo.Inicio;
    edtDataFinal = opcoes_.Periodo.Fim;
    // The storage name is set just before reading, from the object name without its numeric
    // suffix. GravarMemorias derives it the same way, and the two must agree for saved options to
    // be found again.
    MemoriaLocal.beforeRestore = [this] { MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName())); };
    Inicializar();
    RestaurarMemorias();
    // Comes after the widgets exist and after the base class has restored its own values.
    MemoriaLocal.restore();
}

void TRelatorioDeAprovacaoEEstorno::GravarMemorias()
{
    TRelatorioFrp3::GravarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

QString TRelatorioDeAprovacaoEEstorno::CondicaoDoTipo() const
{
    // The two texts are compared with Tipo as logged, so they must match the wording in RegMov
    // exactly.
    return modelos::CondicaoDeSituacao(opcoes_, QStringLiteral("Tipo"), QString::fromUtf8("Aprovação de orçamento"), QString::fromUtf8("Estorno aprovação de orçamento"));
}

TVisualizacaoDeRelatorio *TRelatorioDeAprovacaoEEstorno::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeAprovacaoEEstornoVisualizacao(ui::mainWindow());
}

void TRelatorioDeAprovacaoEEstorno::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioDeAprovacaoEEstornoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Closed before its text changes; the parameters are set once the type line is in place.
    tela->qryRegMov.close();
    tela->qryRegMov.setSqlLine(kLinhaDoTipoDasAprovacoes, CondicaoDoTipo());
    tela->qryRegMov.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
    tela->qryRegMov.paramByName(QStringLiteral("Fim")).setValue(QDateTime(edtDataFinal->date(), QTime(0, 0)));
}

void AbrirRelatorioDeAprovacaoEEstorno(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeAprovacaoEEstorno(ui::mainWindow(), std::move(solicitante)));
}
